#pragma once

#include "chordgraphics.h"

#include <QHash>

#include <optional>

namespace shapeDeck {
class chdPics;
}

// ChordGraphics' view of a chdPics control (the main window's chdPics, the melody editor's
// chdPics1).
class ChdPicsChooser : public ChordChooser
{
public:
    explicit ChdPicsChooser(shapeDeck::chdPics &control) : m_control(control) {}

    int Max() const override;
    void setMax(int value) override;
    int Value() const override;
    void setValue(int value) override;
    int TickCount() const override;
    void setTickCount(int value) override;
    QString Caption() const override;
    void setCaption(const QString &caption) override;
    void Refresh() override;
    QSize pictureSize() const override;
    void showPicture(int index, const QImage &picture, const ChordDiagram &diagram) override;
    void hidePicture(int index) override;
    void setPictureFrame(int index, bool framed) override;

    shapeDeck::chdPics &control() const { return m_control; }
    // What StdImage(index) shows (none before it was first drawn).
    std::optional<ChordDiagram> diagram(int index) const;

private:
    shapeDeck::chdPics &m_control;
    QHash<int, ChordDiagram> m_diagrams;
};
