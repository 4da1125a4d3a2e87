/*
 * The export window keeps its controls in step with the player and with a RealTimeMIDIClass that
 * builds the MIDI file in memory. open() stores the player's state, fills the lists, sets the
 * default timing and builds the file once. After that, each user change goes through changed(),
 * which marks the settings dirty, passes choices() to the builder and refreshes the length label.
 * The file itself is rebuilt only when play or save finds the dirty mark. m_adjusting marks the
 * window's own writes to its controls, so that the signals they raise are not taken as the user's.
 * Save and cancel both end in closeExport(), which restores the player and emits closed().
 */
#include "midiform.h"

#include "dialogueservice.h"
#include "errorclass.h"
#include "exporttiming.h"
#include "mciclass.h"
#include "sequencesource.h"
#include "stringtable.h"
#include "tbxplaybutton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace ExportTiming;

namespace {

// String-table entries.
constexpr int kCaption = 1084;
// In the order the constructor adds the tabs: timing, channels, target.
constexpr int kTabs[3] = {389, 390, 391};
constexpr int kTicksPerQuarterFrame = 382;
constexpr int kTicksPerFrameFrame = 394;
constexpr int kTicksTipUpper = 405;
constexpr int kTicksTipLower = 412;
constexpr int kLengthLabel = 384;
constexpr int kWriting = 421;
constexpr int kPickMenuPlay = 302;
constexpr int kPickMenuStop = 305;
// Indexed by part: 0 guitar, 1 jazz, 2 melody, as kChannelNames is and as the channel handler
// picks the player's Channel, JChannel and MChannel.
constexpr int kChannelFrames[3] = {386, 385, 679};
constexpr int kChannelTips[3] = {404, 403, 664};
constexpr int kHelpTopic = 10;
// Each channel box lists "1" to "16", so its index 0..15 is the value stored in the player.
constexpr int kChannels = 16;

const char *const kChannelNames[3] = {"cmbGuitarChan", "cmbJazzChan", "cmbMelody"};

// True only while release() is running; the play handler and stop() test it to tell the window's
// own button moves from the user's.
bool driven(const QObject *button)
{
    return button->property("Tag").toString() == QLatin1String("D");
}

// Puts the play button up without its stop being taken as the user's.
void release(TbnPlayer::tbxPlayButton *button)
{
    // The tag is set around setValue, so any play or stop signal the button raises meanwhile finds
    // driven() true. play() is then not called, and stop() leaves the output alone.
    button->setProperty("Tag", QStringLiteral("D"));
    button->setValue(false);
    button->setProperty("Tag", QString());
}

// Text that is not a whole number gives 0, and values outside int are clamped: "abc" gives 0,
// "99999999999" gives 2147483647. A 0 for ticks or tempo makes applyChoices keep its previous
// value.
int number(const QString &text)
{
    long long value = 0;
    return wholeNumber(text, &value)
               ? int(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
               : 0;
}

} // namespace

// The tabs are built before setTexts(), which writes into every widget they create; a new widget
// needs its text added there.
MidiForm::MidiForm(MCIClass &player, const SequenceSource &song, const StringTable &strings, DialogueService &dialogues,
                   const QString &patchFile, MidiExportHost &host, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_player(player), m_song(song), m_strings(strings),
      m_dialogues(dialogues), m_host(host), m_midi(player, song, strings, patchFile)
{
    setObjectName(QStringLiteral("MidiForm"));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(10, 10, 10, 10);
    top->setSpacing(8);
    m_ssTab1 = new QTabWidget(this);
    m_ssTab1->setObjectName(QStringLiteral("SSTab1"));
    m_ssTab1->tabBar()->setUsesScrollButtons(false); // every tab's caption in full
    m_ssTab1->addTab(buildTimingTab(), QString());
    m_ssTab1->addTab(buildChannelsTab(), QString());
    m_ssTab1->addTab(buildTargetTab(), QString());
    top->addWidget(m_ssTab1, 1);

    auto *buttons = new QHBoxLayout;
    m_musicControl = new TbnPlayer::tbxPlayButton(this);
    m_musicControl->setObjectName(QStringLiteral("musicControl"));
    // The width is fixed at 110 and the height is whatever the button asks for at that width.
    m_musicControl->setFixedSize(110, m_musicControl->heightForWidth(110));
    // ssCommand4 saves the file (OK) and ssCommand6 cancels; both are wired below.
    m_ssCommand4 = new QPushButton(this);
    m_ssCommand4->setObjectName(QStringLiteral("ssCommand4"));
    m_ssCommand4->setDefault(true);
    m_ssCommand6 = new QPushButton(this);
    m_ssCommand6->setObjectName(QStringLiteral("ssCommand6"));
    buttons->addWidget(m_musicControl);
    buttons->addStretch(1);
    buttons->addWidget(m_ssCommand4);
    buttons->addWidget(m_ssCommand6);
    top->addLayout(buttons);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // Polls the preview's progress every 500 ms; play() starts it, and stop(), cancel() and
    // closeExport() stop it.
    m_timer1->setInterval(500);
    connect(m_timer1, &QTimer::timeout, this, &MidiForm::progress);

    // The length label sits on the timing tab, so it is refreshed each time that tab comes up.
    connect(m_ssTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 0)
            recomputeLength();
    });
    connect(m_musicControl, &TbnPlayer::tbxPlayButton::ePlay, this, [this] {
        if (!driven(m_musicControl))
            play();
    });
    // Pause goes straight to the player; the progress timer keeps running.
    connect(m_musicControl, &TbnPlayer::tbxPlayButton::ePause, this, [this] { m_player.Pause(); });
    connect(m_musicControl, &TbnPlayer::tbxPlayButton::eStop, this, &MidiForm::stop);
    connect(m_ssCommand4, &QPushButton::clicked, this, &MidiForm::save);
    connect(m_ssCommand6, &QPushButton::clicked, this, &MidiForm::cancel);
    setTexts();
}

MidiForm::~MidiForm() = default;

// ---- Building ---------------------------------------------------------------------------------

QWidget *MidiForm::buildTimingTab()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);

    m_frame2 = new QGroupBox(page);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    // eventFilter() shows one of two tooltips, depending on which half of this frame the pointer
    // is over.
    m_frame2->installEventFilter(this);
    auto *timing = new QVBoxLayout(m_frame2);
    m_combo1 = new QComboBox(m_frame2);
    m_combo1->setObjectName(QStringLiteral("combo1"));
    m_combo2 = new QComboBox(m_frame2);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->setEditable(true);
    // Typed values are not added to the list; choices() reads the ticks from the current text.
    m_combo2->setInsertPolicy(QComboBox::NoInsert);
    timing->addWidget(m_combo1);
    timing->addWidget(m_combo2);
    layout->addWidget(m_frame2, 0, 0);

    m_frame1 = new QGroupBox(page);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    auto *tempo = new QVBoxLayout(m_frame1);
    m_text1 = new QLineEdit(m_frame1);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setMaxLength(kTempoTextLength);
    m_label3 = new QLabel(m_frame1);
    m_label3->setObjectName(QStringLiteral("Label3"));
    tempo->addWidget(m_text1);
    tempo->addWidget(m_label3);
    layout->addWidget(m_frame1, 0, 1);

    m_check1 = new QCheckBox(page);
    m_check1->setObjectName(QStringLiteral("Check1"));
    layout->addWidget(m_check1, 1, 0);
    m_label4 = new QLabel(page);
    m_label4->setObjectName(QStringLiteral("Label4"));
    layout->addWidget(m_label4, 1, 1);
    layout->setRowStretch(2, 1);

    // The timing format fills the ticks list; timingFormatChosen() runs on every index change,
    // including the ones fillLists() causes.
    connect(m_combo1, &QComboBox::currentIndexChanged, this, &MidiForm::timingFormatChosen);
    // editTextChanged also fires when the window sets the text itself, so ticksEdited checks
    // m_adjusting.
    connect(m_combo2, &QComboBox::editTextChanged, this, &MidiForm::ticksEdited);
    connect(m_combo2->lineEdit(), &QLineEdit::editingFinished, this, &MidiForm::ticksLeft);
    connect(m_text1, &QLineEdit::textChanged, this, &MidiForm::tempoEdited);
    connect(m_text1, &QLineEdit::editingFinished, this, &MidiForm::tempoLeft);
    // clicked, not toggled: only the user's ticking restores the defaults. The window's own
    // setChecked calls raise no clicked, and unticking does nothing.
    connect(m_check1, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked)
            defaultTiming();
    });
    return page;
}

QWidget *MidiForm::buildChannelsTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    for (int part = 0; part < 3; ++part) {
        auto *frame = new QGroupBox(page);
        frame->setObjectName(QStringLiteral("FrameChannel(%1)").arg(part));
        auto *row = new QHBoxLayout(frame);
        auto *channel = new QComboBox(frame);
        channel->setObjectName(QLatin1String(kChannelNames[part]));
        // Item index = channel number - 1.
        for (int c = 1; c <= kChannels; ++c)
            channel->addItem(QString::number(c));
        auto *pan = new QSlider(Qt::Horizontal, frame);
        pan->setObjectName(QStringLiteral("hslPan(%1)").arg(part));
        // Pan runs from 0 to 127, centred on 64; ticks every 64 mark left, centre and right.
        pan->setRange(0, 127);
        // Set before the connect below, so this first value raises no change.
        pan->setValue(64);
        pan->setTickPosition(QSlider::TicksBelow);
        pan->setTickInterval(64);
        row->addWidget(channel);
        row->addWidget(pan, 1);
        layout->addWidget(frame);
        m_channelFrames[size_t(part)] = frame;
        m_channels[size_t(part)] = channel;
        m_hslPan[size_t(part)] = pan;
        connect(channel, &QComboBox::currentIndexChanged, this, [this, part](int index) {
            // Index -1 comes from an emptied box; during fillLists m_adjusting keeps the copy from
            // the player from writing back or counting as a change.
            if (m_adjusting || index < 0)
                return;
            // A reference into the player, so the chosen channel is written straight into the
            // player's field for this part.
            int16_t &playerChannel = part == 0 ? m_player.Channel : part == 1 ? m_player.JChannel : m_player.MChannel;
            playerChannel = int16_t(index);
            changed();
        });
        connect(pan, &QSlider::valueChanged, this, [this, part](int value) {
            // Pan goes straight into the builder, because choices() carries no pan.
            m_midi.Pan[size_t(part)] = value;
            changed();
        });
    }
    layout->addStretch(1);
    return page;
}

QWidget *MidiForm::buildTargetTab()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    m_frame3 = new QGroupBox(page);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    outer->addWidget(m_frame3, 1);
    auto *layout = new QGridLayout(m_frame3);

    m_frame4 = new QGroupBox(m_frame3);
    m_frame4->setObjectName(QStringLiteral("Frame4"));
    auto *signature = new QVBoxLayout(m_frame4);
    m_combo3 = new QComboBox(m_frame4);
    m_combo3->setObjectName(QStringLiteral("Combo3"));
    signature->addWidget(m_combo3);
    layout->addWidget(m_frame4, 0, 0);

    auto *range = new QVBoxLayout;
    m_option2 = new QRadioButton(m_frame3);
    m_option2->setObjectName(QStringLiteral("Option2"));
    m_option1 = new QRadioButton(m_frame3);
    m_option1->setObjectName(QStringLiteral("Option1"));
    range->addWidget(m_option2);
    range->addWidget(m_option1);
    m_check2 = new QCheckBox(m_frame3);
    m_check2->setObjectName(QStringLiteral("Check2"));
    range->addWidget(m_check2);
    layout->addLayout(range, 0, 1);

    auto *tracks = new QVBoxLayout;
    m_chkGuitar = new QCheckBox(m_frame3);
    m_chkGuitar->setObjectName(QStringLiteral("chkGuitar"));
    m_chkJazz = new QCheckBox(m_frame3);
    m_chkJazz->setObjectName(QStringLiteral("chkJazz"));
    m_chkMelody = new QCheckBox(m_frame3);
    m_chkMelody->setObjectName(QStringLiteral("chkMelody"));
    // clicked, so that tracksClicked() forcing the guitar back on does not run it again.
    for (QCheckBox *box : {m_chkGuitar, m_chkJazz, m_chkMelody}) {
        tracks->addWidget(box);
        connect(box, &QCheckBox::clicked, this, &MidiForm::tracksClicked);
    }
    layout->addLayout(tracks, 0, 2);

    m_sspProgress = new QProgressBar(m_frame3);
    m_sspProgress->setObjectName(QStringLiteral("sspProgress"));
    // The bar shows percent of the preview played.
    m_sspProgress->setRange(0, 100);
    m_sspProgress->setValue(0);
    layout->addWidget(m_sspProgress, 1, 0, 1, 3);
    layout->setRowStretch(2, 1);

    connect(m_combo3, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    // Switching radios raises toggled on both; only the one turning on acts.
    connect(m_option2, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_midi.selectWholeSong();
        changed();
    });
    connect(m_option1, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        // The song's own selection becomes the player's range.
        m_midi.selectRange(m_song.Start(), m_song.finish());
        changed();
    });
    connect(m_check2, &QCheckBox::toggled, this, [this] { changed(); });
    return page;
}

void MidiForm::setTexts()
{
    const StringTable &t = m_strings;
    setWindowTitle(t.text(kCaption));
    // One caption per tab, from kTabs.
    for (int i = 0; i < 3; ++i)
        m_ssTab1->setTabText(i, t.text(kTabs[i]));
    m_frame2->setTitle(t.text(kTicksPerQuarterFrame));
    m_combo1->setToolTip(t.text(406));
    m_frame1->setTitle(t.text(383));
    m_frame1->setToolTip(t.text(409));
    m_text1->setToolTip(t.text(410));
    m_label3->setText(t.text(378));
    m_check1->setText(t.text(392));
    m_check1->setToolTip(t.text(411));
    for (int part = 0; part < 3; ++part) {
        m_channelFrames[size_t(part)]->setTitle(t.text(kChannelFrames[part]));
        m_channels[size_t(part)]->setToolTip(t.text(kChannelTips[part]));
        m_hslPan[size_t(part)]->setToolTip(t.text(397));
    }
    m_frame4->setTitle(t.text(381));
    m_frame4->setToolTip(t.text(396));
    m_combo3->setToolTip(t.text(407));
    m_option2->setText(t.text(387));
    m_option2->setToolTip(t.text(663));
    m_option1->setText(t.text(388));
    m_option1->setToolTip(t.text(398));
    m_check2->setText(t.text(393));
    m_check2->setToolTip(t.text(400));
    m_chkGuitar->setText(t.text(661));
    m_chkGuitar->setToolTip(t.text(653));
    m_chkJazz->setText(t.text(662));
    m_chkJazz->setToolTip(t.text(480));
    m_chkMelody->setText(t.text(408));
    m_chkMelody->setToolTip(t.text(677));
    m_musicControl->setToolTip(t.text(399));
    m_ssCommand4->setText(t.text(200));
    m_ssCommand4->setToolTip(t.text(402));
    m_ssCommand6->setText(t.text(201));
    m_ssCommand6->setToolTip(t.text(401));
}

bool MidiForm::eventFilter(QObject *watched, QEvent *event)
{
    // The timing frame explains the ticks in its upper half and the tempo in its lower half.
    if (watched == m_frame2 && event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // Upper half when the pointer is above the middle: in a frame 120 high, y 59 is upper and
        // y 60 lower.
        const bool upper = help->pos().y() < m_frame2->height() / 2;
        QToolTip::showText(help->globalPos(), m_strings.text(upper ? kTicksTipUpper : kTicksTipLower), m_frame2);
        // Returning true consumes the event, so the frame shows no tooltip of its own.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Opening ----------------------------------------------------------------------------------

void MidiForm::open()
{
    // Store() pairs with Restore() in closeExport(); the export changes the player's state in
    // between.
    m_player.Store();
    m_beatsPerMinute = m_player.BeatsPerMinute;
    // The BPM relative to 120, times 1000: 90 BPM gives 750 and 120 gives 1000. previewSpeed uses
    // it for SMPTE timing.
    m_reference = int(std::lround(m_beatsPerMinute / 120.0 * 1000.0));
    m_midi.InitMidi();
    m_host.setExportRunning(true);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_host.disableMainWindow();
    m_host.placeWindow(this);
    fillLists();
    m_host.setCurrentPlayButton(m_musicControl);
    show();

    // Under m_adjusting the radio's handler still selects the range but skips changed().
    m_adjusting = true;
    // Selection is offered only when the song's selection is not the whole song, that is, not from
    // cell 1 to the last cell.
    m_option1->setEnabled(m_song.Start() != 1 || m_song.finish() != m_song.lastCell());
    m_option2->setChecked(true);
    // Called directly as well: if All was already checked, setChecked raises no toggled.
    m_midi.selectWholeSong();
    m_ssTab1->setCurrentIndex(2);
    m_adjusting = false;
    // defaultTiming() ends in changed(), which marks the settings dirty; that mark is cleared
    // below, once the first build is done.
    defaultTiming();
    // Read after defaultTiming() has written the BPM's tempo into the box; previewSpeed compares
    // later tempos with it.
    m_tempoAtOpening = number(m_text1->text());
    // setChecked raises no clicked and changed() is not reached, so the choices are applied
    // explicitly next.
    m_chkGuitar->setChecked(true);
    m_midi.applyChoices(choices());
    // The first build of the file, so the length label and a preview have something to work from.
    m_midi.ApplyChanges();
    m_settingsChanged = false;
    recomputeLength();
    m_host.setHelpTopic(kHelpTopic);
    // Set last: save() and cancel() do nothing until the export is fully prepared.
    m_open = true;
    QGuiApplication::restoreOverrideCursor();
    raise();
    activateWindow();
}

void MidiForm::fillLists()
{
    // Filling the boxes raises index signals; m_adjusting keeps them from counting as changes or
    // writing back to the player.
    m_adjusting = true;
    m_combo1->clear();
    // Adding the first format makes the index 0, so timingFormatChosen(0) already fills the ticks
    // list here.
    for (const TimingFormat &format : kTimingFormats)
        m_combo1->addItem(m_strings.text(format.text), format.itemData);
    m_combo3->clear();
    for (const TimeSignature &signature : kTimeSignatures)
        m_combo3->addItem(m_strings.text(signature.text), signature.itemData());
    // 4/4 is chosen at first.
    m_combo3->setCurrentIndex(kDefaultTimeSignature);
    const int16_t channels[3] = {m_player.Channel, m_player.JChannel, m_player.MChannel};
    for (int part = 0; part < 3; ++part)
        m_channels[size_t(part)]->setCurrentIndex(std::clamp<int>(channels[part], 0, kChannels - 1));
    // The jazz and melody boxes are enabled only when the player has those sequences.
    m_chkJazz->setEnabled(m_player.JazzSequence);
    m_chkMelody->setEnabled(m_player.MelodySequence);
    m_adjusting = false;
}

// ---- Timing -----------------------------------------------------------------------------------

void MidiForm::timingFormatChosen(int index)
{
    // -1 comes from an emptied box.
    if (index < 0)
        return;
    const TimingFormat &format = kTimingFormats[size_t(std::min<int>(index, kTimingFormats.size() - 1))];
    // Called from defaultTiming() and fillLists() with m_adjusting already set, so the caller's
    // value is restored rather than cleared.
    const bool adjusting = m_adjusting;
    m_adjusting = true;
    m_combo2->clear();
    // SMPTE lists ticks per frame with 40 chosen; otherwise ticks per quarter note with 500
    // chosen.
    if (format.smpte()) {
        for (int ticks : kTicksPerFrame)
            m_combo2->addItem(QString::number(ticks));
        m_combo2->setCurrentText(QString::number(kDefaultTicksPerFrame));
    } else {
        for (int ticks : kTicksPerQuarterNote)
            m_combo2->addItem(QString::number(ticks));
        m_combo2->setCurrentText(QString::number(kDefaultTicksPerQuarterNote));
    }
    // Selects the list item whose text the default matches.
    m_combo2->setCurrentIndex(m_combo2->findText(m_combo2->currentText()));
    m_frame2->setTitle(m_strings.text(format.smpte() ? kTicksPerFrameFrame : kTicksPerQuarterFrame));
    m_text1->setEnabled(!format.smpte());
    m_adjusting = adjusting;
    // A format the user chooses unticks Default; from defaultTiming() this does nothing, because
    // m_adjusting is set.
    leaveDefaultTiming();
    changed();
}

void MidiForm::ticksEdited(const QString &text)
{
    if (!m_adjusting)
        typed(m_combo2->lineEdit(), text, ticksWhileTyping(text));
}

void MidiForm::ticksLeft()
{
    const QString text = m_combo2->currentText();
    // A current index of -1 counts as the first format. On leaving, "0" becomes "1"; in SMPTE
    // timing "300" becomes "255".
    left(m_combo2->lineEdit(), text,
         ticksOnLeave(text, kTimingFormats[size_t(std::max(0, m_combo1->currentIndex()))].smpte()));
}

void MidiForm::tempoEdited(const QString &text)
{
    if (!m_adjusting)
        typed(m_text1, text, tempoWhileTyping(text));
}

void MidiForm::tempoLeft()
{
    const QString text = m_text1->text();
    // On leaving, "0" becomes "240000" and "9000000" becomes "2000000".
    left(m_text1, text, tempoOnLeave(text));
}

void MidiForm::typed(QLineEdit *box, const QString &text, const QString &kept)
{
    // Any keystroke leaves the default timing and counts as a change, even when the text stands as
    // typed.
    if (kept != text)
        replaceText(box, kept);
    leaveDefaultTiming();
    changed();
}

void MidiForm::left(QLineEdit *box, const QString &text, const QString &kept)
{
    // An unchanged text was already reported while typing, so nothing is done.
    if (kept == text)
        return;
    replaceText(box, kept);
    changed();
}

void MidiForm::replaceText(QLineEdit *box, const QString &kept)
{
    // Under m_adjusting, the text signals this setText raises are ignored by ticksEdited and
    // tempoEdited, so the correction neither runs through them again nor unticks Default.
    m_adjusting = true;
    box->setText(kept);
    m_adjusting = false;
}

void MidiForm::defaultTiming()
{
    // Every control set here raises its signal under m_adjusting, so Default stays ticked and one
    // changed() at the end applies the result.
    m_adjusting = true;
    m_combo1->setCurrentIndex(0);
    // setCurrentIndex(0) raises no signal when 0 is already chosen, so the ticks list is refilled
    // explicitly.
    timingFormatChosen(0);
    m_combo2->setEditText(QString::number(kDefaultTicksPerQuarterNote));
    m_text1->setText(QString::number(tempoForBeatsPerMinute(m_beatsPerMinute)));
    m_check1->setChecked(true);
    m_adjusting = false;
    changed();
}

void MidiForm::leaveDefaultTiming()
{
    if (!m_adjusting)
        m_check1->setChecked(false);
}

// ---- What goes into the file --------------------------------------------------------------------

void MidiForm::tracksClicked()
{
    // The file always has the guitar or the jazz.
    if (!m_chkJazz->isEnabled() || (!m_chkGuitar->isChecked() && !m_chkJazz->isChecked()))
        m_chkGuitar->setChecked(true);
    changed();
}

MidiExportChoices MidiForm::choices() const
{
    MidiExportChoices c;
    c.guitar = m_chkGuitar->isChecked();
    // A tick left on a disabled box does not count.
    c.jazz = m_chkJazz->isChecked() && m_chkJazz->isEnabled();
    c.melody = m_chkMelody->isChecked() && m_chkMelody->isEnabled();
    c.timingFormat = std::max(0, m_combo1->currentIndex());
    // 0 when the box holds no whole number.
    c.ticks = number(m_combo2->currentText());
    c.timeSignature = std::max(0, m_combo3->currentIndex());
    c.sustainLastBar = m_check2->isChecked();
    c.tempo = number(m_text1->text());
    return c;
}

void MidiForm::changed()
{
    if (m_adjusting)
        return;
    // The file is not rebuilt here; play() and save() rebuild it when this mark is set.
    m_settingsChanged = true;
    m_midi.applyChoices(choices());
    recomputeLength();
}

void MidiForm::recomputeLength()
{
    m_label4->setText(m_strings.text(kLengthLabel) + QLatin1Char(' ') + QString::number(m_midi.targetLength()));
}

void MidiForm::rebuild()
{
    m_midi.applyChoices(choices());
    // The preview sounds as the file will in other software.
    m_player.setPracticeTempo(float(m_midi.previewSpeed(m_tempoAtOpening, m_reference)));
    // The title names the file while the build runs; repaint() draws it now, because the build
    // runs without returning to the event loop.
    m_frame3->setTitle(m_strings.text(kWriting) + Filename);
    m_frame3->repaint();
    m_midi.ApplyChanges();
    m_frame3->setTitle(QString());
    m_settingsChanged = false;
    recomputeLength();
}

// ---- Preview ----------------------------------------------------------------------------------

void MidiForm::play()
{
    if (m_settingsChanged)
        rebuild();
    // The preview starts at stage 0.
    m_player.Stage = 0;
    m_player.HideMidiError = false;
    m_host.setPickMenuCaption(m_strings.text(kPickMenuStop));
    // After an earlier error the output device is reopened once; if the error stays, nothing is
    // played.
    if (!m_player.MIDIError.isEmpty()) {
        m_player.CloseOutputDevice();
        m_player.OpenOutputDevice();
    }
    if (!m_player.MIDIError.isEmpty()) {
        // Nothing can sound (MIDI is off, or the device failed and said so): the preview is over.
        release(m_musicControl);
        return;
    }
    m_sspProgress->setValue(0);
    // Queues the built file's events on the player's output; the timer then follows the progress.
    m_midi.PlayMIDIFile();
    m_timer1->start();
}

void MidiForm::progress()
{
    const double total = m_player.TotalTime;
    if (total > 0)
        m_sspProgress->setValue(int(std::min(100.0, std::abs(double(m_player.Stage)) / total * 100.0)));
    // At Stage 8 the button is put up through release().
    if (m_player.Stage == 8)
        release(m_musicControl);
}

void MidiForm::stop()
{
    m_timer1->stop();
    m_host.setPickMenuCaption(m_strings.text(kPickMenuPlay));
    // Only a stop from the user silences the output; a stop the window drives leaves it alone.
    if (!driven(m_musicControl))
        m_player.SilenceOutput();
    m_sspProgress->setValue(0);
}

// ---- Closing ----------------------------------------------------------------------------------

void MidiForm::save()
{
    // Does nothing before open() has finished or after the window has closed.
    if (!m_open)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Pending changes are built before the file is written.
    if (m_settingsChanged)
        rebuild();
    const bool saved = m_midi.MidiFileSave(Filename);
    QGuiApplication::restoreOverrideCursor();
    if (!saved) {
        // The user hears why; the window stays, so that the export can be cancelled or tried again.
        ErrorClass(m_dialogues, m_strings).ErrorMessage(&*m_midi.lastError());
        return;
    }
    closeExport();
}

void MidiForm::cancel()
{
    // Nothing is written: the file exists only in memory until save().
    if (!m_open)
        return;
    m_timer1->stop();
    m_player.SilenceOutput();
    closeExport();
}

void MidiForm::closeEvent(QCloseEvent *event)
{
    // Closing the window cancels the export; when it is already closed, cancel() does nothing.
    cancel();
    event->accept();
}

void MidiForm::closeExport()
{
    // Cleared first, so a save or cancel arriving during the close does nothing.
    m_open = false;
    m_timer1->stop();
    // Undoes what the export changed since Store() in open().
    m_player.Restore();
    // The player walks the song's own selection again.
    m_player.Start = m_song.Start();
    m_player.finish = m_song.finish();
    // Pending events are handled before the window hides.
    QCoreApplication::processEvents();
    hide();
    m_host.resetCurrentTool();
    m_host.setExportRunning(false);
    m_player.SilenceOutput();
    // The main window's play button is driven again.
    m_host.setCurrentPlayButton(nullptr);
    // Emitted last, once the player and host are back in their usual state.
    emit closed();
}
