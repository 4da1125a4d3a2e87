#pragma once

#include <QObject>

#include <functional>
#include <memory>

struct AppContext;
struct CapoMarker;
struct TuningLabelTexts;
class CapoBar;
class Guitar;
class GuitarTuning;
class GuitarView;
class MDIForm1;

// The tuning list combo1, the capo slider HSliderCapo, the fretboard's pegs and capo bar and the
// tuning part of the main window's caption, over the one GuitarTuning of the program (made on
// first use, released after a song has been opened or a new one started).
class TuningParts : public QObject
{
    Q_OBJECT
public:
    TuningParts(AppContext &context, MDIForm1 &window, Guitar &guitar);
    ~TuningParts() override;

    GuitarTuning &tuning();
    bool hasTuning() const { return m_tuning != nullptr; }
    void releaseTuning();

    // The fretboard view is in place: its pegs and its capo bar follow the tuning.
    void setGuitarView(GuitarView *view);
    CapoBar *capoBar() const { return m_capo.get(); }

    // Start-up: the first entry of the tuning list is selected and applied.
    void selectFirstTuning();
    // A song was read into the finder: the entry of its tuning (OpenString(7)) is selected and
    // applied, the capo marker placed and the tuning object released.
    void selectSongTuning();
    // A click on entry `index` of combo1.
    void listClicked(int index);

    // Whether the guitar is seen as in a mirror; the song's name for the caption.
    std::function<bool()> mirrored;
    std::function<QString()> songName;
    // The current chord played once (after a click on the list in the tuner).
    std::function<void()> playOnce;

private:
    void wire(GuitarTuning &t);
    void showLabels(const TuningLabelTexts &labels);
    void placeCapo(const CapoMarker &marker);
    void reinitialiseTool();

    AppContext &m_context;
    MDIForm1 &m_window;
    Guitar &m_guitar;
    std::unique_ptr<GuitarTuning> m_tuning;
    std::unique_ptr<CapoBar> m_capo;
    GuitarView *m_view = nullptr;
    bool m_capoMoved = false;
};
