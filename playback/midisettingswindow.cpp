/*
 * Builds and runs the MIDI settings window: instruments, device and jazz tabs plus a side panel of
 * parts, whose controls write straight into the player or into m_setup. open() loads the controls
 * from the player, calls m_setup.remember() and raises the window. cancel() restores, ok() saves
 * through the filer, and both end in finish(), which copies the part boxes to the player and hides
 * the window. m_loading keeps handlers from writing back while loadFromPlayer fills the controls.
 * m_open keeps applyCheckBoxes and the closing calls idle outside an open window.
 */
#include "midisettingswindow.h"

#include "mciclass.h"
#include "midifiler.h"
#include "midioutput.h"
#include "stringtable.h"
#include "tbxplaybutton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// String-table entries.
constexpr int kCaption = 1028;
// The string-table text shown in each set cell of the rhythm grid.
constexpr int kGridMark = 1030;
constexpr int kTabs[3] = {446, 462, 445};
constexpr int kHelpTopics[3] = {140, 100, 170};
// These two arrays follow the radio buttons Option1(0..2), whose index is the part that
// partInstrument takes: 0 guitar, 1 jazz, 2 melody.
constexpr int kPartNames[3] = {280, 461, 672}; // Guitar, Jazz, Melody
constexpr int kPartTips[3] = {265, 457, 673};
// These two arrays follow the box index of Check1, which kJazzBox, kMelodyBox and kGuitarBox name;
// the panel shows the boxes in row order guitar, jazz, melody.
constexpr int kBoxNames[3] = {461, 672, 280}; // the boxes: jazz, melody, guitar
constexpr int kBoxTips[3] = {450, 447, 414};

constexpr int kJazzBox = 0;
constexpr int kMelodyBox = 1;
constexpr int kGuitarBox = 2;
constexpr int kOctaves = 2; // the octave sliders move the jazz and melody this many octaves up or down

// Object names of the seven tone boxes; in the layout a gap follows the third and the sixth box,
// giving groups of three, three and one.
const char *const kToneBoxes[7] = {"chk3(0)", "chk3(1)", "chk3(2)", "chk5(0)", "chk5(1)", "chk5(2)", "chk7"};

QSlider *slider(Qt::Orientation orientation, int low, int high, const QString &name, QWidget *parent)
{
    auto *s = new QSlider(orientation, parent);
    s->setObjectName(name);
    s->setRange(low, high);
    return s;
}

// A play button whose Tag property is "D" does not start or silence the player from its ePlay and
// eStop signals.
bool driven(const QObject *button)
{
    return button->property("Tag").toString() == QLatin1String("D");
}

} // namespace

MIDI::MIDI(MCIClass &player, MIDIFiler &filer, InstrumentListClass &instruments, const StringTable &strings,
           MidiSettingsHost &host, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_player(player), m_filer(filer),
      m_instruments(instruments), m_strings(strings), m_setup(player), m_host(host)
{
    setObjectName(QStringLiteral("MIDI"));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(10, 10, 10, 10);
    top->setSpacing(8);

    auto *middle = new QHBoxLayout;
    m_ssTab1 = new QTabWidget(this);
    m_ssTab1->setObjectName(QStringLiteral("SSTab1"));
    m_ssTab1->tabBar()->setUsesScrollButtons(false); // every tab's caption in full
    m_ssTab1->addTab(buildInstrumentsTab(), QString());
    m_ssTab1->addTab(buildDeviceTab(), QString());
    m_ssTab1->addTab(buildJazzTab(), QString());
    middle->addWidget(m_ssTab1, 1);
    middle->addWidget(buildPartsPanel());
    top->addLayout(middle, 1);

    auto *buttons = new QHBoxLayout;
    m_playButton = new TbnPlayer::tbxPlayButton(this);
    m_playButton->setObjectName(QStringLiteral("tbxPlayButton1"));
    m_playButton->setFixedSize(110, m_playButton->heightForWidth(110));
    m_ssCommand3 = new QPushButton(this);
    m_ssCommand3->setObjectName(QStringLiteral("ssCommand3"));
    m_ssCommand3->setDefault(true);
    m_ssCommand2 = new QPushButton(this);
    m_ssCommand2->setObjectName(QStringLiteral("ssCommand2"));
    buttons->addWidget(m_playButton);
    buttons->addStretch(1);
    buttons->addWidget(m_ssCommand3);
    buttons->addWidget(m_ssCommand2);
    top->addLayout(buttons);
    // setTexts touches widgets of every tab and of the parts panel, so it runs only after all of
    // them are built.
    setTexts();

    // Changing tab reapplies the part boxes, because applyParts takes the current tab, and points
    // help at that tab's topic.
    connect(m_ssTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        applyCheckBoxes();
        if (tab >= 0 && tab < 3)
            m_host.setHelpTopic(kHelpTopics[tab]);
    });
    connect(m_playButton, &TbnPlayer::tbxPlayButton::ePlay, this, [this] {
        if (!driven(m_playButton))
            m_player.Play();
    });
    // Pause goes to the player whether or not the button is driven.
    connect(m_playButton, &TbnPlayer::tbxPlayButton::ePause, this, [this] { m_player.Pause(); });
    connect(m_playButton, &TbnPlayer::tbxPlayButton::eStop, this, [this] {
        if (!driven(m_playButton))
            m_player.SilenceOutput();
    });
    connect(m_ssCommand3, &QPushButton::clicked, this, &MIDI::ok);
    connect(m_ssCommand2, &QPushButton::clicked, this, &MIDI::cancel);
}

MIDI::~MIDI() = default;

// ---- Building ---------------------------------------------------------------------------------

QWidget *MIDI::buildInstrumentsTab()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    m_outline1 = new QTreeWidget(page);
    m_outline1->setObjectName(QStringLiteral("Outline1"));
    m_outline1->setHeaderHidden(true);
    m_outline1->setColumnCount(1);
    m_outline1->setMinimumWidth(220);
    layout->addWidget(m_outline1, 1);
    auto *parts = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_option1[size_t(i)] = new QRadioButton(page);
        m_option1[size_t(i)]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        parts->addWidget(m_option1[size_t(i)]);
        // toggled fires for the button being cleared as well as for the one being set; only the
        // one being set moves the outline to its part's instrument.
        connect(m_option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                showInstrument(i);
        });
    }
    parts->addStretch(1);
    layout->addLayout(parts);
    connect(m_outline1, &QTreeWidget::itemPressed, this, &MIDI::instrumentPressed);
    return page;
}

QWidget *MIDI::buildDeviceTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_list1 = new QListWidget(page);
    m_list1->setObjectName(QStringLiteral("List1"));
    layout->addWidget(m_list1, 1);
    auto *volume = new QHBoxLayout;
    m_label1 = new QLabel(page);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_hScroll1 = slider(Qt::Horizontal, 0, 255, QStringLiteral("HScroll1"), page);
    volume->addWidget(m_label1);
    volume->addWidget(m_hScroll1, 1);
    layout->addLayout(volume);
    connect(m_list1, &QListWidget::currentRowChanged, this, &MIDI::deviceChosen);
    connect(m_hScroll1, &QSlider::valueChanged, this, [this](int value) {
        // The slider acts on the device only while AdjustActive is on; open() sets it after
        // placing the slider, and finish() clears it.
        if (!m_filer.AdjustActive)
            return;
        // The slider value is scaled by 256: value 255 gives MidiVolumeL 65280 before SetVolume is
        // called.
        m_player.MidiVolumeL = value * 256;
        m_player.SetVolume();
    });
    return page;
}

QWidget *MIDI::buildJazzTab()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    auto *notes = new QHBoxLayout;
    m_label3 = new QLabel(page);
    m_label3->setObjectName(QStringLiteral("Label3"));
    notes->addWidget(m_label3);
    for (int i = 0; i < 2; ++i) {
        // The first button chooses six notes a bar and the second eight; loadFromPlayer checks the
        // first exactly when numberNotes is 6.
        const int count = i == 0 ? 6 : 8;
        m_optJazzNotes[size_t(i)] = new QRadioButton(QString::number(count), page);
        m_optJazzNotes[size_t(i)]->setObjectName(QStringLiteral("OptJazzNotes(%1)").arg(i));
        notes->addWidget(m_optJazzNotes[size_t(i)]);
        connect(m_optJazzNotes[size_t(i)], &QRadioButton::toggled, this, [this, count](bool on) {
            if (on && !m_loading)
                notesPerBarChosen(count);
        });
    }
    notes->addStretch(1);
    m_label5 = new QLabel(page);
    m_label5->setObjectName(QStringLiteral("Label5"));
    notes->addWidget(m_label5);
    layout->addLayout(notes, 0, 0, 1, 2);

    // The grid starts with eight columns; drawGrid sets the count to the player's notes a bar.
    m_grid1 = new QTableWidget(MidiSetup::kPatterns, 8, page);
    m_grid1->setObjectName(QStringLiteral("Grid1"));
    m_grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid1->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid1->setFocusPolicy(Qt::NoFocus);
    m_grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid1->horizontalHeader()->setMinimumSectionSize(18);
    layout->addWidget(m_grid1, 1, 0, 4, 1);
    // A click flips one rhythm cell in m_setup, and the grid is then redrawn from m_setup, so it
    // shows what m_setup keeps.
    connect(m_grid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        m_setup.toggleRhythmCell(row, column);
        drawGrid();
    });
    for (int i = 0; i < MidiSetup::kPatterns; ++i) {
        m_hSlider1[size_t(i)] = slider(Qt::Horizontal, 0, 100, QStringLiteral("HSlider1(%1)").arg(i), page);
        m_hSlider1[size_t(i)]->setMinimumWidth(110);
        layout->addWidget(m_hSlider1[size_t(i)], 1 + i, 1);
        connect(m_hSlider1[size_t(i)], &QSlider::valueChanged, this, [this, i](int value) {
            if (m_loading)
                return;
            // setWeight returns the weight it took, which may differ from the one asked for. The
            // slider is set back to that weight with its signals blocked, so this handler does not
            // run again.
            const int taken = m_setup.setWeight(i, value);
            if (taken != value) {
                const QSignalBlocker blocker(m_hSlider1[size_t(i)]);
                m_hSlider1[size_t(i)]->setValue(taken);
            }
        });
    }

    auto *chance = new QHBoxLayout;
    m_label4 = new QLabel(page);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_hSlider2 = slider(Qt::Horizontal, 0, 100, QStringLiteral("HSlider2"), page);
    m_label2 = new QLabel(page);
    m_label2->setObjectName(QStringLiteral("Label2"));
    chance->addWidget(m_label4);
    chance->addWidget(m_hSlider2, 1);
    chance->addWidget(m_label2);
    layout->addLayout(chance, 5, 0, 1, 2);
    connect(m_hSlider2, &QSlider::valueChanged, this, [this](int value) {
        // The slider's percent becomes a fraction: 25 gives ScaleChance 0.25.
        if (!m_loading)
            m_player.ScaleChance = float(value / 100.0);
    });

    auto *tones = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        m_tones[size_t(i)] = new QCheckBox(page);
        m_tones[size_t(i)]->setObjectName(QLatin1String(kToneBoxes[i]));
        tones->addWidget(m_tones[size_t(i)]);
        if (i == 2 || i == 5)
            tones->addSpacing(14);
        connect(m_tones[size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            if (!m_loading)
                toneChanged(i, on);
        });
    }
    tones->addStretch(1);
    layout->addLayout(tones, 6, 0, 1, 2);
    m_lblNotes = new QLabel(page);
    m_lblNotes->setObjectName(QStringLiteral("lblNotes"));
    layout->addWidget(m_lblNotes, 7, 0, 1, 2);
    return page;
}

QWidget *MIDI::buildPartsPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PartsPanel"));
    auto *layout = new QGridLayout(panel);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(6);
    m_label7 = new QLabel(panel);
    m_label7->setObjectName(QStringLiteral("Label7"));
    m_label7->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label7, 0, 1, 1, 2);
    // A row for each part: its box, its volume and (jazz, melody) its octave. A control hidden
    // while its part is off keeps its place, so that the rows do not move.
    const int boxOfRow[3] = {kGuitarBox, kJazzBox, kMelodyBox};
    auto keepPlace = [](QWidget *widget) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    };
    for (int row = 0; row < 3; ++row) {
        const int box = boxOfRow[row];
        // m_check1 is indexed by box, while m_hslVolume is indexed by row (0 guitar, 1 jazz, 2
        // melody) and m_vSlider1 by row - 1.
        m_check1[size_t(box)] = new QCheckBox(panel);
        m_check1[size_t(box)]->setObjectName(QStringLiteral("Check1(%1)").arg(box));
        layout->addWidget(m_check1[size_t(box)], 1 + row, 0);
        connect(m_check1[size_t(box)], &QCheckBox::toggled, this, [this] {
            if (!m_loading)
                applyCheckBoxes();
        });
        m_hslVolume[size_t(row)] = slider(Qt::Horizontal, 0, 127, QStringLiteral("hslVolume(%1)").arg(row), panel);
        m_hslVolume[size_t(row)]->setMinimumWidth(120);
        keepPlace(m_hslVolume[size_t(row)]);
        layout->addWidget(m_hslVolume[size_t(row)], 1 + row, 1);
        connect(m_hslVolume[size_t(row)], &QSlider::valueChanged, this, [this, row](int value) {
            if (m_loading)
                return;
            // The reference picks the player's volume for this row; 0..127 is the slider's range.
            uint8_t &volume = row == 0 ? m_player.GuitarVol : row == 1 ? m_player.JazzVol : m_player.MelodyVol;
            volume = uint8_t(value);
        });
        if (row > 0) {
            QSlider *octave =
                slider(Qt::Vertical, -kOctaves, kOctaves, QStringLiteral("VSlider1(%1)").arg(row - 1), panel);
            octave->setTickPosition(QSlider::TicksBothSides);
            octave->setFixedHeight(56);
            keepPlace(octave);
            m_vSlider1[size_t(row - 1)] = octave;
            layout->addWidget(octave, 1 + row, 2);
            connect(octave, &QSlider::valueChanged, this, [this, row](int value) {
                if (m_loading)
                    return;
                // One slider step is one octave: -2 sets twice vOneOctave downwards, and
                // loadFromPlayer divides by vOneOctave to get the step back.
                if (row == 1)
                    m_player.setJazzOctave(int16_t(value * m_player.vOneOctave));
                else
                    m_player.setMelodyOctave(int16_t(value * m_player.vOneOctave));
            });
        }
        layout->setRowMinimumHeight(1 + row, 60);
    }
    // Row 4, below the three part rows, takes the spare height, so the part rows stay at the top.
    layout->setRowStretch(4, 1);
    return panel;
}

void MIDI::setTexts()
{
    const StringTable &t = m_strings;
    setWindowTitle(t.text(kCaption));
    for (int i = 0; i < 3; ++i) {
        m_ssTab1->setTabText(i, t.text(kTabs[i]));
        m_option1[size_t(i)]->setText(t.text(kPartNames[i]));
        m_option1[size_t(i)]->setToolTip(t.text(kPartTips[i]));
        // Here i is a box index, so Check1(i) gets the name and tip of kBoxNames[i].
        m_check1[size_t(i)]->setText(t.text(kBoxNames[i]));
        m_check1[size_t(i)]->setToolTip(t.text(kBoxTips[i]));
        m_hslVolume[size_t(i)]->setToolTip(t.text(453));
    }
    // m_vSlider1[0] is the jazz octave slider and m_vSlider1[1] the melody one.
    m_vSlider1[0]->setToolTip(t.text(674));
    m_vSlider1[1]->setToolTip(t.text(675));
    m_label7->setText(t.text(353));
    m_outline1->setToolTip(t.text(76));
    m_list1->setToolTip(t.text(70));
    m_hScroll1->setToolTip(t.text(71));
    m_label1->setText(t.text(204));
    m_label3->setText(t.text(456));
    m_label5->setText(t.text(442));
    m_label4->setText(t.text(443));
    m_label2->setText(t.text(444));
    for (int i = 0; i < 7; ++i) {
        m_tones[size_t(i)]->setText(t.text(MidiSetup::kToneCaptions + i));
        m_tones[size_t(i)]->setToolTip(MidiSetup::toneTip(t, i));
    }
    m_ssCommand3->setText(t.text(200));
    m_ssCommand3->setToolTip(t.text(80));
    m_ssCommand2->setText(t.text(201));
    m_ssCommand2->setToolTip(t.text(79));
}

// ---- Opening ----------------------------------------------------------------------------------

void MIDI::open()
{
    m_host.disableMainWindow();
    m_host.placeWindow(this);
    m_host.prepareTestChord();
    // The controls are filled before remember(), so the state that cancel() restores is the one
    // the window opened with; m_loading inside loadFromPlayer keeps the handlers from writing the
    // values back.
    loadFromPlayer();
    m_setup.remember();

    m_player.HideMidiError = false;
    m_host.switchMidiOn();
    m_player.SilenceOutput();
    m_host.setCurrentPlayButton(m_playButton);
    fillInstruments();
    fillDevices();
    // setChecked emits no toggled signal when Option1(0) is already checked, so the outline is
    // moved to the guitar instrument explicitly as well.
    m_option1[0]->setChecked(true);
    showInstrument(0);
    {
        const QSignalBlocker blocker(m_hScroll1);
        // The blocker keeps this value from reaching the player; MidiVolumeL 65535 gives
        // lround(255.996 - 1) = 255.
        m_hScroll1->setValue(int(std::lround(m_player.MidiVolumeL / 256.0 - 1)));
    }
    m_hScroll1->setEnabled(m_player.control().volumeSupported());
    // From here on, the volume slider and the device list act on the device.
    m_filer.AdjustActive = true;
    drawGrid();
    m_player.setupActive = true;
    // m_open is set before applyCheckBoxes, which does nothing while it is false.
    m_open = true;
    applyCheckBoxes();
    m_host.setHelpTopic(kHelpTopics[m_ssTab1->currentIndex()]);
    show();
    raise();
    activateWindow();
}

void MIDI::loadFromPlayer()
{
    m_loading = true;
    MCIClass &p = m_player;
    m_hslVolume[0]->setValue(p.GuitarVol);
    m_hslVolume[1]->setValue(p.JazzVol);
    m_hslVolume[2]->setValue(p.MelodyVol);
    // Any notes-a-bar count other than 6 checks the eight-note button.
    m_optJazzNotes[p.numberNotes == 6 ? 0 : 1]->setChecked(true);
    m_vSlider1[0]->setValue(p.JazzOctave() / p.vOneOctave);
    m_vSlider1[1]->setValue(p.MelodyOctave() / p.vOneOctave);
    m_hSlider2->setValue(int(std::lround(p.ScaleChance * 100.0)));
    for (int i = 0; i < MidiSetup::kPatterns; ++i)
        m_hSlider1[size_t(i)]->setValue(p.NoteMaskProb(i));
    m_check1[kJazzBox]->setChecked(p.JazzSequence);
    m_check1[kMelodyBox]->setChecked(p.MelodySequence);
    // The guitar box always opens checked, whatever JazzOnly was.
    m_check1[kGuitarBox]->setChecked(true);
    for (int i = 0; i < 7; ++i)
        m_tones[size_t(i)]->setChecked(m_setup.toneAllowed(MidiSetup::kToneBits[size_t(i)]));
    m_lblNotes->setText(m_setup.tonesLine(m_strings));
    m_loading = false;
}

void MIDI::fillInstruments()
{
    m_outline1->clear();
    QTreeWidgetItem *heading = nullptr;
    for (const InstrumentListClass::Item &entry : m_instruments.FillInstrumentCombo()) {
        auto *item = new QTreeWidgetItem(QStringList(entry.text));
        // The program number is kept in UserRole, which showInstrument matches and
        // instrumentPressed reads.
        item->setData(0, Qt::UserRole, entry.program);
        // An item of indent 1, or an indented item that comes before any heading, becomes a
        // top-level heading; later indented items go under the latest heading.
        if (entry.indent <= 1 || !heading) {
            m_outline1->addTopLevelItem(item);
            heading = item;
        } else {
            heading->addChild(item);
        }
    }
}

void MIDI::fillDevices()
{
    // The blocker covers the refill and the setCurrentRow at the end, so filling the list never
    // calls deviceChosen and never reopens the device.
    const QSignalBlocker blocker(m_list1);
    m_list1->clear();
    for (const MIDIFiler::DeviceEntry &device : m_filer.AssignDevices()) {
        auto *item = new QListWidgetItem(device.text, m_list1);
        item->setData(Qt::UserRole, device.itemData);
    }
    // DeviceIndex is -2 when the device in use was not listed, which is not a row of the list.
    m_list1->setCurrentRow(m_filer.DeviceIndex());
}

// ---- Reactions --------------------------------------------------------------------------------

void MIDI::applyCheckBoxes()
{
    if (!m_open)
        return;
    // The visibility below follows the player's JazzSequence, MelodySequence and JazzOnly flags as
    // they stand after applyParts, not the boxes themselves.
    m_setup.applyParts(m_ssTab1->currentIndex(), m_check1[kJazzBox]->isChecked(), m_check1[kMelodyBox]->isChecked(),
                       m_check1[kGuitarBox]->isChecked());
    m_hslVolume[2]->setVisible(m_player.MelodySequence);
    m_vSlider1[1]->setVisible(m_player.MelodySequence);
    m_hslVolume[1]->setVisible(m_player.JazzSequence);
    m_vSlider1[0]->setVisible(m_player.JazzSequence);
    // The guitar volume hides when only the jazz part plays; the guitar row has no octave slider.
    m_hslVolume[0]->setVisible(!m_player.JazzOnly);
}

int MIDI::partInstrument(int part) const
{
    return part == 0 ? m_player.InstrumentType : part == 1 ? m_player.JazzInstrType : m_player.MelodyInstrType;
}

void MIDI::showInstrument(int part)
{
    const int program = partInstrument(part);
    // The first item in the iterator's depth-first order whose program matches is selected after
    // every ancestor is expanded; with no match, the selection stays as it was.
    for (QTreeWidgetItemIterator it(m_outline1); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() != program)
            continue;
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            up->setExpanded(true);
        m_outline1->setCurrentItem(*it);
        m_outline1->scrollToItem(*it);
        return;
    }
}

void MIDI::instrumentPressed(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const auto program = uint8_t(std::clamp(item->data(0, Qt::UserRole).toInt(), 0, 127));
    // The part radio button decides which instrument takes the program; the guitar takes it when
    // neither jazz nor melody is checked.
    if (m_option1[1]->isChecked())
        m_player.JazzInstrType = program;
    else if (m_option1[2]->isChecked())
        m_player.MelodyInstrType = program;
    else
        m_player.InstrumentType = program;
    m_player.InitialiseChannels();
    m_player.PlayOnce();
}

void MIDI::deviceChosen(int row)
{
    QListWidgetItem *item = m_list1->item(row);
    if (!item)
        return;
    // The device is reopened only while AdjustActive is on; with it off, a row change only updates
    // the volume slider.
    if (m_filer.AdjustActive)
        m_filer.setDeviceID(item->data(Qt::UserRole).toInt());
    const QSignalBlocker blocker(m_hScroll1);
    m_hScroll1->setValue(m_player.MidiVolumeL / 256);
    // The slider is enabled only when the device now open supports a volume.
    m_hScroll1->setEnabled(m_player.control().volumeSupported());
}

void MIDI::drawGrid()
{
    // Room for the heading and the four patterns in the window's text size, without scrolling.
    m_grid1->ensurePolished();
    // With a 13-pixel font a row is 21 pixels; the height holds the header row and every pattern
    // row, plus the frame on both sides.
    const int row = m_grid1->fontMetrics().height() + 8;
    m_grid1->setMinimumHeight(row * (MidiSetup::kPatterns + 1) + 2 * m_grid1->frameWidth());
    const int columns = m_player.numberNotes;
    // Cells are created once and kept; going from 8 to 6 notes removes the last two columns and
    // their items with them.
    m_grid1->setColumnCount(columns);
    const QString mark = m_strings.text(kGridMark);
    for (int row = 0; row < MidiSetup::kPatterns; ++row) {
        for (int slot = 0; slot < columns; ++slot) {
            QTableWidgetItem *cell = m_grid1->item(row, slot);
            if (!cell) {
                cell = new QTableWidgetItem;
                cell->setTextAlignment(Qt::AlignCenter);
                cell->setFlags(Qt::ItemIsEnabled);
                m_grid1->setItem(row, slot, cell);
            }
            cell->setText(m_setup.rhythmCell(row, slot) ? mark : QString());
        }
    }
}

void MIDI::notesPerBarChosen(int notes)
{
    // While the sequencer is shown its song keeps the notes a bar it has.
    if (!m_host.sequencerShown())
        m_setup.setNotesPerBar(notes);
    drawGrid();
    const QSignalBlocker blocker0(m_optJazzNotes[0]);
    const QSignalBlocker blocker1(m_optJazzNotes[1]);
    // The buttons are set back to the player's count with signals blocked. With the sequencer
    // shown and numberNotes 6, clicking 8 redraws the grid and leaves the 6 button checked.
    m_optJazzNotes[m_player.numberNotes == 6 ? 0 : 1]->setChecked(true);
}

void MIDI::toneChanged(int box, bool allowed)
{
    m_setup.setTone(MidiSetup::kToneBits[size_t(box)], allowed);
    m_playButton->setFocus();
    m_lblNotes->setText(m_setup.tonesLine(m_strings));
}

// ---- Closing ----------------------------------------------------------------------------------

void MIDI::ok()
{
    if (!m_open)
        return;
    m_player.MelodyVol = uint8_t(m_hslVolume[2]->value());
    // SetValues saves the device and the three instruments; the part volumes, octaves and jazz
    // settings are not among what it writes.
    m_filer.SetValues();
    finish();
}

void MIDI::cancel()
{
    if (!m_open)
        return;
    // restore goes back to what remember() kept when the window opened.
    m_setup.restore();
    finish();
}

void MIDI::closeEvent(QCloseEvent *event)
{
    // The title-bar close acts as Cancel while the window is open; the event is accepted either
    // way, so the window closes.
    if (m_open)
        cancel();
    event->accept();
}

void MIDI::finish()
{
    // m_open goes false first, so toggles raised while closing no longer reach applyCheckBoxes,
    // and a second ok or cancel returns at once.
    m_open = false;
    // With AdjustActive off, the volume slider and the device list stop acting on the device until
    // the next open().
    m_filer.AdjustActive = false;
    m_player.MelodyVol = uint8_t(m_hslVolume[2]->value());
    m_player.SilenceOutput();
    // The part boxes become the player's flags: an unchecked guitar box means jazz only.
    m_player.JazzOnly = !m_check1[kGuitarBox]->isChecked();
    m_player.JazzSequence = m_check1[kJazzBox]->isChecked();
    m_player.MelodySequence = m_check1[kMelodyBox]->isChecked();
    m_host.setCurrentPlayButton(nullptr);
    m_player.setupActive = false;
    m_host.resetCurrentTool();
    hide();
    // closed is emitted only after the window is hidden and the host's play button and tool are
    // reset.
    emit closed();
}
