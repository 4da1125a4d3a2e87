#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;
class ShapeControl;
class StringTable;

// The twelve root buttons GroupPush3D1(0..11) (notes A, Bb, ... Ab), the Root and Transpose
// menus, the note-colour swatches Shape1(0..6) and the chord-name panel Panel3D3, all on the top
// panel. Holds the selected root and the transposition until the chord model takes them over
// through rootChosen.
class RootPanel : public QObject
{
    Q_OBJECT
public:
    // The swatch colours as the window system stores them (&H00BBGGRR).
    static constexpr std::array<quint32, 7> SwatchColours = {0x0000FFFF, 0x0000FF00, 0x000000FF, 0x00FFFFFF,
                                                             0x00FF00FF, 0x00FFFF00, 0x00FF8080};

    RootPanel(QWidget *topPanel, const StringTable &strings, QObject *parent = nullptr);

    // Fills the Root (key(0..11)) and Transpose (Trans(0..11)) menus.
    void attachMenus(QMenu *rootMenu, QMenu *transposeMenu);
    // Root names on the buttons and menu items; the Transpose menu's caption.
    void setCaptions();

    // Note names 1..12; by default the string table's (501, 511 ... 611). The chord model
    // replaces it so that the chosen spellings show.
    std::function<QString(int)> noteName;

    QToolButton *button(int i) const { return m_buttons.at(size_t(i)); }
    ShapeControl *swatch(int i) const { return m_swatches.at(size_t(i)); }
    QLabel *chordNamePanel() const { return m_panel; }
    QAction *keyItem(int i) const { return m_keys.at(size_t(i)); }
    QAction *transItem(int i) const { return m_trans.at(size_t(i)); }
    QMenu *transposeMenu() const { return m_transposeMenu; }

    int16_t SelectedRoot() const { return m_selectedRoot; }
    int16_t Transposition() const { return m_transposition; }
    int16_t Root() const { return m_root; }

    // Takes over the chord model's selected root and transposition without pressing anything.
    void setSelection(int16_t selectedRoot, int16_t transposition);
    // A press of root button i (0..11), as a click does.
    void press(int i);
    // Transpose menu item i.
    void transpose(int i);
    // Presses the selected root's button again so that the current tool rebuilds its chord.
    void actionRoot();
    // Releases every button (no check, no highlight) and removes the menu check marks.
    void releaseAll();
    // Hides the seven swatches.
    void hideSwatches();

    // Shows the chord label on Panel3D3 and places swatch i - 1 above the root button of the
    // note of chord role i (roleNotes[i - 1], 1..12; 0 or less hides the swatch).
    void WriteNotes(const QString &label, const std::array<int16_t, 7> &roleNotes);
    // Where swatch k goes above button b: b's left + half the first button's width - half the swatch's width.
    int swatchLeft(int buttonIndex, int swatchWidth) const;

    QString transposeCaption() const;

signals:
    // A root was pressed: the main window sends action code 4 to the current tool.
    void rootChosen(int16_t selectedRoot, int16_t root, int16_t transposition);
    // A right-click on a black key's button asks to switch its spelling.
    void spellingSwitchRequested(int16_t note);
    // The pointer came over root button i (0..11): its tooltip is to be worked out afresh.
    void rootHovered(int i);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString name(int note) const;
    void uncheckMenus();

    const StringTable &m_strings;
    std::array<QToolButton *, 12> m_buttons{};
    std::array<ShapeControl *, 7> m_swatches{};
    std::array<QAction *, 12> m_keys{};
    std::array<QAction *, 12> m_trans{};
    QLabel *m_panel = nullptr;
    QMenu *m_transposeMenu = nullptr;
    int16_t m_selectedRoot = 0; // 1..12, 0 before the first press
    int16_t m_transposition = 12;
    int16_t m_root = 0;
    bool m_pressing = false;
};
