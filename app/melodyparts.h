#pragma once

#include "anonchordsmodel.h"
#include "playerinterfaces.h"

#include <QObject>

#include <functional>
#include <memory>

struct AppContext;
class AnonChords;
class ChdPicsChooser;
class ChordGraphics;
class MDIForm1;
class SoundParts;
struct ChooserState;

// The melody and unknown-chord editor AnonChords as the chord tools open it: the main window's
// side of the editor (its chord pictures through the chord graphics, storing, the player with the
// editor's play button as the current one, the main window's choices off while it is open). The
// window is made when first shown and kept for later uses.
class MelodyEditorParts : public QObject, public AnonChordsHost
{
    Q_OBJECT
public:
    MelodyEditorParts(AppContext &context, MDIForm1 &window, ChordGraphics &graphics, ChooserState &chooserState,
                      SoundParts &sound);
    ~MelodyEditorParts() override;

    // Loads the editor, prepares it (ShowForm) and brings it to the front.
    void showAnonChords(bool pValidChord, bool pEditMelody, bool pChordOnly);
    // Hides and unloads it when it is open (leaving a task).
    void unload();
    AnonChords *window() const { return m_window.get(); }
    AnonChordsModel *model() const { return m_model.get(); }

    // The main window's chord caption.
    std::function<void(bool known)> writeNotes;

    // AnonChordsHost
    bool lstMainHasSelection() const override;
    int16_t storedChordPointer() const override;
    bool RemoteScroll() const override;
    void SelectAllChordButtons(bool all, int clickedPicture) override;
    void ShowExperts(int extra) override;
    void SaveSequenceChord(bool known, int16_t editPointer) override;
    void WriteNotes(bool known) override;
    bool StrumPracticeActive() const override;
    void setStrumPracticeActive(bool active) override;
    void setAnonChordsActive(bool active) override;
    void setMelodySequence(bool melody) override;
    void PlayOnce() override;
    void SilenceOutput() override;
    void editorOpened() override;
    void editorClosed() override;
    void resetCurrentTool() override;

private:
    class NotePictures;
    void make();

    AppContext &m_context;
    MDIForm1 &m_main;
    ChordGraphics &m_graphics;
    ChooserState &m_chooserState;
    SoundParts &m_sound;
    std::unique_ptr<AnonChordsModel> m_model;
    std::unique_ptr<AnonChords> m_window;
    std::unique_ptr<ChdPicsChooser> m_chooser;
    std::unique_ptr<NotePictures> m_pictures;
};
