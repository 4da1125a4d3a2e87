/*
 * Adapts a chdPics control to the ChordChooser interface that ChordGraphics drives. The scroll and
 * caption members pass straight through, with the integer setters clamped to 16 bits. Each picture
 * shown is recorded with its ChordDiagram so that it can be drawn again at another resolution. The
 * three picture methods do nothing for an index the control has no slot for.
 */
#include "chdpicschooser.h"

#include "chdpics.h"

#include <QPixmap>

#include <algorithm>
#include <cstdint>

namespace {
// Saturates rather than wraps: 70000 becomes 32767 and -70000 becomes -32768, so an oversized
// count never turns negative in the control.
qint16 clamp16(int v)
{
    return qint16(std::clamp(v, int(INT16_MIN), int(INT16_MAX)));
}
} // namespace

int ChdPicsChooser::Max() const
{
    return m_control.Max();
}

void ChdPicsChooser::setMax(int value)
{
    m_control.setMax(clamp16(value));
}

int ChdPicsChooser::Value() const
{
    return m_control.Value();
}

void ChdPicsChooser::setValue(int value)
{
    m_control.setValue(clamp16(value));
}

int ChdPicsChooser::TickCount() const
{
    return m_control.TickCount();
}

void ChdPicsChooser::setTickCount(int value)
{
    m_control.setTickCount(clamp16(value));
}

QString ChdPicsChooser::Caption() const
{
    return m_control.Caption();
}

void ChdPicsChooser::setCaption(const QString &caption)
{
    m_control.setCaption(caption);
}

void ChdPicsChooser::Refresh()
{
    m_control.Refresh();
}

QSize ChdPicsChooser::pictureSize() const
{
    // The size the picture will have once the chooser is shown, not the size of a slot that
    // has not been placed yet: a picture drawn smaller would be stretched and blurred.
    return m_control.pictureGeometry(0).size();
}

std::optional<ChordDiagram> ChdPicsChooser::diagram(int index) const
{
    const auto found = m_diagrams.constFind(index);
    return found == m_diagrams.cend() ? std::nullopt : std::optional(*found);
}

void ChdPicsChooser::showPicture(int index, const QImage &picture, const ChordDiagram &diagram)
{
    if (shapeDeck::PictureSlot *slot = m_control.StdImage(index)) {
        // The diagram is recorded only when the slot exists, and a later call for the same index
        // replaces it; hidePicture leaves it in place.
        m_diagrams.insert(index, diagram);
        slot->setBorderStyle(shapeDeck::PictureSlot::NoBorder);
        slot->setPicture(QPixmap::fromImage(picture));
        slot->setVisible(true);
    }
}

void ChdPicsChooser::hidePicture(int index)
{
    if (shapeDeck::PictureSlot *slot = m_control.StdImage(index))
        slot->setVisible(false);
}

void ChdPicsChooser::setPictureFrame(int index, bool framed)
{
    if (shapeDeck::PictureSlot *slot = m_control.StdImage(index))
        slot->setBorderStyle(framed ? shapeDeck::PictureSlot::FixedSingle : shapeDeck::PictureSlot::NoBorder);
}
