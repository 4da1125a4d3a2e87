#pragma once

#include "clschordselect.h"
#include "systemlists.h"
#include "toolscreen.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class ChordPlayer;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class clsChordScale;

// What the chord selector asks of the main window.
class ChordSelectorHost
{
public:
    virtual ~ChordSelectorHost() = default;
    // Presses the root button of note `root` (1..12) so that the current tool rebuilds its chord.
    virtual void pressRootButton(int16_t root) = 0;
    virtual void setMainWindowEnabled(bool on) = 0;
    // The chord-name panel's raised look (pressed while the selector is open).
    virtual void setChordPanelRaised(bool raised) = 0;
    // Where the selector opens (global position): beside the chord picture chooser.
    virtual QPoint selectorHome() const = 0;
    // A short hint in the tutorial panel.
    virtual void showHint(const QString &text) = 0;
    virtual void enableFileChoice(bool on) = 0;
};

// One note marker Shape1(k) of the chord selector.
class SelectorMarkerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SelectorMarkerWidget(QWidget *parent = nullptr);
    void setLook(const SelectorMarker &look);
    const SelectorMarker &look() const { return m_look; }

signals:
    void pressed(bool down);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    SelectorMarker m_look;
};

// The "Scales / Chords Selector" window. In chord mode (no scale chosen) its list offers the
// chord types; a click makes the type current and the current tool shows it. In scale mode the
// list offers every chord of the chosen scale and root; the markers show the chord over the
// scale, and Store keeps one fingering of every listed chord. Closing only hides it.
class ChordSelector : public QWidget
{
    Q_OBJECT
public:
    // chordTypesFile: the chord-type table's file, whose scale lists the window offers.
    ChordSelector(ToolModels models, QString chordTypesFile, ChordSelectorHost &host, ChordPlayer *player,
                  QWidget *parent = nullptr);
    ~ChordSelector() override;

    // Load: lists, captions and the remembered choices. False with *error when the scale list
    // cannot be read (the window stays usable in chord mode).
    bool Load(QString *error = nullptr);
    bool loaded() const { return m_loaded; }

    // Window activation and deactivation (also run by the window system's events).
    void Activate();
    void Deactivate();

    // True only when the window is really to be unloaded; otherwise closing hides it.
    bool UnloadChoice = false;

    // ---- Handlers (public for the main window and for tests) ------------------------------------
    void Combo1Click();
    void Combo2Click();
    void Outline1Click();
    void cmdStoreClick();
    void SelectRoot();
    void DrawChord(int32_t chordInt);
    // Stores one fingering of every chord listed in scale mode.
    void StoreChords();

    bool scaleMode() const;
    QTreeWidget *outline() const { return m_outline; }
    QComboBox *scaleCombo() const { return m_combo1; }
    QComboBox *rootCombo() const { return m_combo2; }
    SelectorMarkerWidget *marker(int k) const { return m_markers[size_t(k)]; }
    QTimer *dragTimer() const { return m_timer1; }
    // Every line of the list in order (walking headings and their nested lines).
    QList<QTreeWidgetItem *> lines() const;

    void setPlayer(ChordPlayer *player) { m_player = player; }

signals:
    // The user closed the window (it is only hidden).
    void closedByUser();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillOutline(const QList<OutlineLine> &lines);
    void layoutList();
    void applyMode();
    void ExpandList(int32_t match);
    int32_t scaleItemData() const;
    void setScaleMelody();
    void playMarker(int k, bool down);
    void scaleChordClick(QTreeWidgetItem *item);

    ToolModels m;
    QString m_chordTypesFile;
    ChordSelectorHost &m_host;
    ChordPlayer *m_player;
    clsChordSelect m_select;
    std::unique_ptr<clsChordScale> m_scale;
    ScaleList m_scales;

    QLabel *m_image1 = nullptr;
    QTreeWidget *m_outline = nullptr;
    QComboBox *m_combo1 = nullptr;
    QComboBox *m_combo2 = nullptr;
    QCheckBox *m_chkChord = nullptr;
    QCheckBox *m_chkJazz = nullptr;
    QPushButton *m_cmdStore = nullptr;
    QTimer *m_timer1 = nullptr;
    std::array<SelectorMarkerWidget *, 12> m_markers{};

    int16_t m_shownType = -1;
    int16_t m_shownRoot = -1;
    bool m_keysHeld = false;
    bool m_keyboard = false;
    bool m_handling = false;
    bool m_loaded = false;
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_position;
    bool m_positioned = false;
    int m_playingNote = -1;
};
