/*
 * Plays the program around the Sequencer window for tests. Each call the window makes lands in
 * public fields: hashes keyed by control name, vectors of codes, cells and points, counters and
 * flags. A test reads these afterwards, or sets them beforehand to steer the window's queries. The
 * song comes from a function given at construction, so the test decides which sequence the window
 * sees. Stored-chord pictures are drawn on first request and cached by index.
 */
#pragma once

#include "sequenceclass.h"
#include "sequencerhost.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// The program around the Sequencer window as a test sees it: an inner area widget, controls kept
// by name, a pick list, the stored-chord pictures and a record of what the window asked for.
class FakeSequencerHost : public SequencerHost
{
public:
    // One pick list row: the name shown and the key the window uses to find picks.
    struct Pick
    {
        QString name;
        int32_t key;
    };

    // The area is resized and shown at once, so a window laid out inside it gets a visible widget
    // of that size.
    explicit FakeSequencerHost(std::function<SequenceClass *()> song, QSize area = {1000, 400})
        : m_song(std::move(song))
    {
        area_.resize(area);
        area_.show();
    }

    // ---- what the window did ----
    QHash<QString, bool> enabled;
    QHash<QString, bool> shown;
    QHash<QString, QString> captions;
    QHash<QString, QString> tips;
    std::vector<int16_t> actions;
    std::vector<int> quickDisplays;
    std::vector<int16_t> cellChords;
    std::vector<QPoint> popUps;
    QStringList messages; // main messages, "roll" for a roll, "notes:" + notes
    QString tipList;
    int storedTip = 0;
    int pictureRequests = 0;
    int guitarOffset = -1; // -1: hidden
    bool sequencerVisible = false;
    bool seqDisp = false;
    bool coloured = false;
    bool stringControls = true;
    bool stringButtons = true;
    bool wholeSong = false;
    bool practiceEnabled = true;
    bool practicePressed = false;
    bool loading = false;
    bool strummer = false;
    bool practice = false;
    int fretboardClears = 0;
    int silenced = 0;
    Qt::CheckState mute = Qt::Unchecked;
    bool muteMenu = false;
    std::vector<Pick> pickList;
    // fillPickList copies this list into pickList, so a test can change it first.
    std::vector<Pick> songPicks{{"Strum", 1}, {"Slow", 2}, {"Waltz", 3}};
    // -1 means no row is selected.
    int pickSelected = -1;
    QWidget area_;

    // ---- SequencerHost ----
    SequenceClass *song() override { return m_song(); }
    bool fileLoading() const override { return loading; }
    bool strummerOpen() const override { return strummer; }
    bool practiceActive() const override { return practice; }
    void setSequencerVisible(bool visible) override { sequencerVisible = visible; }
    QWidget *innerArea() override { return &area_; }
    void enableControl(const QString &name, bool on) override { enabled[name] = on; }
    // QHash::value gives false for a name never set, so a control counts as disabled until the
    // window enables it.
    bool controlEnabled(const QString &name) const override { return enabled.value(name); }
    void showControl(const QString &name, bool on) override { shown[name] = on; }
    void setControlCaption(const QString &name, const QString &text) override { captions[name] = text; }
    void setControlToolTip(const QString &name, const QString &text) override { tips[name] = text; }
    // Shows the six named controls and hides List1.
    void applySequencerScreen() override
    {
        for (const char *n : {"DeleteAll", "Deleter", "Backer", "Saver", "lstMain", "chkMute"}) {
            shown[QLatin1String(n)] = true;
        }
        shown[QStringLiteral("List1")] = false;
    }
    void setLayoutControlsShown(bool on) override { shown[QStringLiteral("SeqDisp")] = on; }
    bool seqDispPressed() const override { return seqDisp; }
    void setSeqDisp(bool pressed) override { seqDisp = pressed; }
    void setSequencerColours(bool on, const QColor &) override { coloured = on; }
    void sendAction(int16_t code) override { actions.push_back(code); }
    void popUpEditMenu(const QPoint &at) override { popUps.push_back(at); }
    void setMuteBox(Qt::CheckState state) override { mute = state; }
    Qt::CheckState muteBox() const override { return mute; }
    void setMuteMenuChecked(bool checked) override { muteMenu = checked; }
    void fillPickList() override { pickList = songPicks; }
    void clearPickList() override
    {
        pickList.clear();
        pickSelected = -1;
    }
    int pickCount() const override { return int(pickList.size()); }
    int32_t pickKey(int row) const override { return pickList.at(size_t(row)).key; }
    // Gives the key of the selected row, or -1 when no row is selected.
    int32_t selectedPick() const override { return pickSelected >= 0 ? pickKey(pickSelected) : -1; }
    // Gives the first row holding the key. A key not in the list gives the last row, or -1 when
    // the list is empty.
    int pickRow(int32_t key) const override
    {
        for (size_t i = 0; i < pickList.size(); ++i) {
            if (pickList[i].key == key) {
                return int(i);
            }
        }
        return int(pickList.size()) - 1;
    }
    void selectPickQuietly(int row) override { pickSelected = row; }
    QSize storedPictureSize() const override { return {47, 78}; }
    QPixmap storedPicture(int index) const override
    {
        // The method is const but counts every request, cached or not, so it casts away const.
        ++const_cast<FakeSequencerHost *>(this)->pictureRequests;
        auto it = m_pictures.find(index);
        if (it == m_pictures.end()) {
            QImage image(47, 78, QImage::Format_RGB32);
            // The hue is index × 37 modulo 360 and the label is index + 1, so index 2 gets hue 74
            // and "3".
            image.fill(QColor::fromHsv((index * 37) % 360, 120, 230));
            QPainter(&image).drawText(image.rect(), Qt::AlignCenter, QString::number(index + 1));
            it = m_pictures.insert(index, QPixmap::fromImage(image));
        }
        // Later requests for the same index return the cached pixmap instead of drawing again.
        return *it;
    }
    void setStoredPictureTips(int entry) override { storedTip = entry; }
    void showGuitar(int offset) override { guitarOffset = offset; }
    void hideGuitar() override { guitarOffset = -1; }
    void setStringControls(bool on) override { stringControls = on; }
    void enableStringButtons(bool on) override { stringButtons = on; }
    void clearFretboard() override { ++fretboardClears; }
    void loadStoredChord(int16_t) override {}
    void showCellChord(int16_t chord) override { cellChords.push_back(chord); }
    void quickDisplay(int cell) override { quickDisplays.push_back(cell); }
    // Only the first flag is kept.
    void setPracticeButton(bool on, bool) override { practiceEnabled = on; }
    void pressPractice() override { practicePressed = true; }
    void practisePick(int32_t) override {}
    void setWholeSongSelected(bool whole) override { wholeSong = whole; }
    void silenceOutput() override { ++silenced; }
    void setTips(const QString &list, int) override { tipList = list; }
    // A roll message gets "+roll" added, so "Play" sent with roll is recorded as "Play+roll".
    void mainMessage(const QString &text, bool roll) override { messages << (roll ? text + "+roll" : text); }
    void rollHelp(int from) override { messages << QStringLiteral("roll from %1").arg(from); }
    void showNotes(const QString &notes) override { messages << "notes:" + notes; }

private:
    std::function<SequenceClass *()> m_song;
    // Mutable so that the const storedPicture can fill the cache.
    mutable QHash<int, QPixmap> m_pictures;
};
