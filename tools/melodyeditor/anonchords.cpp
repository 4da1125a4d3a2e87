/*
 * Shows an AnonChordsModel in a tool window and passes every user action back to it. The
 * constructor builds a naming panel (open-string list, root combo, name field, a placeholder chord
 * box) and a two-tab area (chord pictures; a melody time line with four grid labels), then wires
 * the model's signals to the sync methods. Those methods copy model state into the widgets while
 * m_syncing is set, so that widget change signals raised by the copying are not sent back to the
 * model. ShowForm must run before the window is used; the model's closeRequested leads to finish,
 * which unloads the model and hides the window.
 */
#include "anonchords.h"

#include "chdpics.h"
#include "stringtable.h"
#include "tbxplaybutton.h"
#include "timeline.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The naming panel's picture: an empty chord box with a question mark.
QPixmap unknownChordPicture()
{
    // The box is laid out in a 72 x 88 transparent pixmap: a nut line at y 14, then four frets 17
    // px apart, so the grid ends at y 82.
    QPixmap pixmap(72, 88);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(70, 60, 50);
    const double left = 10, right = 62, top = 14, fret = 17;
    p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(left, top), QPointF(right, top));
    p.setPen(QPen(ink, 1.2));
    for (int f = 1; f <= 4; ++f)
        p.drawLine(QPointF(left, top + f * fret), QPointF(right, top + f * fret));
    // Six strings spread evenly across the box: (62 - 10) / 5 = 10.4 px apart, with string 0 at x
    // 10 and string 5 at x 62.
    for (int s = 0; s < 6; ++s) {
        const double x = left + s * (right - left) / 5;
        p.drawLine(QPointF(x, top), QPointF(x, top + 4 * fret));
    }
    QFont font = p.font();
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(205, 45, 45));
    // The text rectangle spans the full width and only the fret rows, which centres the question
    // mark on the grid and not on the whole pixmap.
    p.drawText(QRectF(0, top, 72, 4 * fret), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

// Gives the four grid labels a filled, bordered look; QColor::name yields the #rrggbb form that
// the style sheet accepts.
void setLabelColour(QLabel *label, const QColor &colour)
{
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid #8a8a8a; border-radius: 3px; "
                                        "padding: 1px 6px; }")
                             .arg(colour.name()));
}
} // namespace

AnonChords::AnonChords(AnonChordsModel &model, const StringTable &strings, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_model(model), m_strings(strings)
{
    setObjectName(QStringLiteral("AnonChords"));
    // Records the font size at construction so that fitToFont can scale the fixed sizes by how
    // much the font has grown since.
    m_designPoints = font().pointSizeF();
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(10, 10, 10, 10);
    top->setSpacing(8);

    // Both panels must exist before the connections, the event filters and syncAll below, because
    // all of them use the widgets these calls create.
    buildNamingPanel();
    buildTabs();
    top->addWidget(m_frame1);
    top->addWidget(m_ssTab1, 1);

    auto *buttons = new QHBoxLayout;
    m_playButton = new TbnPlayer::tbxPlayButton(this);
    m_playButton->setObjectName(QStringLiteral("tbxPlayButton1"));
    // The height comes from heightForWidth so the play button keeps its own proportions at a width
    // of 110.
    m_playButton->setFixedSize(110, m_playButton->heightForWidth(110));
    m_ssCommand1 = new QPushButton(strings.text(200), this);
    m_ssCommand1->setObjectName(QStringLiteral("ssCommand1"));
    m_ssCommand1->setDefault(true);
    m_ssCommand2 = new QPushButton(strings.text(201), this);
    m_ssCommand2->setObjectName(QStringLiteral("ssCommand2"));
    for (QPushButton *b : {m_ssCommand1, m_ssCommand2})
        b->setMinimumWidth(88);
    buttons->addWidget(m_playButton);
    buttons->addStretch(1);
    buttons->addWidget(m_ssCommand1);
    buttons->addWidget(m_ssCommand2);
    top->addLayout(buttons);

    connect(m_playButton, &TbnPlayer::tbxPlayButton::ePlay, this, [this] {
        emit playRequested();
        m_ssTab1->setFocus();
    });
    connect(m_playButton, &TbnPlayer::tbxPlayButton::ePause, this, [this] {
        emit pauseRequested();
        m_ssTab1->setFocus();
    });
    // A stop sends no silence request when the button's "Tag" property is "D"; that property is
    // set outside this class.
    connect(m_playButton, &TbnPlayer::tbxPlayButton::eStop, this, [this] {
        if (m_playButton->property("Tag").toString() != QLatin1String("D"))
            emit silenceRequested();
    });
    // ok() shows its own warning when the name is empty and returns NameMissing; the window then
    // stays open and focus goes to the name field. On success, the model emits closeRequested,
    // which runs finish.
    connect(m_ssCommand1, &QPushButton::clicked, this, [this] {
        if (m_model.ok() == AnonChordsModel::OkResult::NameMissing)
            m_txtName->setFocus();
    });
    connect(m_ssCommand2, &QPushButton::clicked, this, [this] { m_model.cancel(); });

    connect(&m_model, &AnonChordsModel::namingChanged, this, &AnonChords::syncNaming);
    connect(&m_model, &AnonChordsModel::barsChanged, m_timeLine, &TimeLine::syncBars);
    connect(&m_model, &AnonChordsModel::selectedBarChanged, m_timeLine, &TimeLine::syncSelection);
    connect(&m_model, &AnonChordsModel::gridChanged, this, &AnonChords::syncGrid);
    // The guard stops the tab widget's currentChanged handler from calling setCurrentTab again,
    // which would emit this signal once more.
    connect(&m_model, &AnonChordsModel::currentTabChanged, this, [this](int tab) {
        m_syncing = true;
        m_ssTab1->setCurrentIndex(tab);
        m_syncing = false;
        if (tab == 1)
            m_timeLine->setFocus();
    });
    connect(&m_model, &AnonChordsModel::closeRequested, this, &AnonChords::finish);

    // Arrow keys edit the selected bar wherever the focus is while the melody tab is shown.
    const auto children = findChildren<QWidget *>();
    // Only the children that exist at this point get the filter, which is why both panels are
    // built before this loop.
    for (QWidget *w : children)
        w->installEventFilter(this);

    // The play button starts disabled and stays so until the host reports an attached player.
    setPlayerAttached(false);
    syncAll();
}

AnonChords::~AnonChords() = default;

void AnonChords::buildNamingPanel()
{
    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setFrameShape(QFrame::StyledPanel);
    // Grid: the heading spans row 0; the list fills column 0 of rows 1 to 3; the combo and name
    // field share column 1; the picture fills column 2. Row 3 stretches so the items stay at the
    // top.
    auto *grid = new QGridLayout(m_frame1);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(8);

    m_label1 = new QLabel(m_strings.text(270), m_frame1);
    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_label1->font();
    bold.setBold(true);
    m_label1->setFont(bold);
    m_list1 = new QListWidget(m_frame1);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_cmbRoot = new QComboBox(m_frame1);
    m_cmbRoot->setObjectName(QStringLiteral("CmbRoot"));
    m_txtName = new QLineEdit(m_frame1);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    // The same limit as the model's cut in setTxtName, so the field and the model's name cannot
    // disagree in length.
    m_txtName->setMaxLength(AnonChordsModel::MaxNameLength);
    m_image1 = new QLabel(m_frame1);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setPixmap(unknownChordPicture());
    m_image1->setAlignment(Qt::AlignCenter);

    m_list1->setFixedWidth(170);
    // Tall enough for six rows, one per guitar string, plus 14 px of frame.
    m_list1->setFixedHeight(m_list1->fontMetrics().height() * 6 + 14);
    m_cmbRoot->setMinimumWidth(120);
    grid->addWidget(m_label1, 0, 0, 1, 3);
    grid->addWidget(m_list1, 1, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(m_cmbRoot, 1, 1, Qt::AlignTop);
    grid->addWidget(m_txtName, 2, 1, Qt::AlignTop);
    grid->addWidget(m_image1, 1, 2, 3, 1, Qt::AlignCenter);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);

    // currentRowChanged also fires for clear and setCurrentRow in syncNaming, hence the guard; the
    // combo's activated and the field's textEdited fire only on user actions and need none.
    connect(m_list1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_syncing)
            m_model.clickList1(row);
    });
    connect(m_cmbRoot, &QComboBox::activated, this, [this](int index) { m_model.setCmbRootIndex(index); });
    connect(m_txtName, &QLineEdit::textEdited, this, [this](const QString &text) { m_model.setTxtName(text); });
}

void AnonChords::buildTabs()
{
    m_ssTab1 = new QTabWidget(this);
    m_ssTab1->setObjectName(QStringLiteral("SSTab1"));

    m_frame2 = new QWidget;
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    auto *pictures = new QVBoxLayout(m_frame2);
    pictures->setContentsMargins(6, 6, 6, 6);
    m_chdPics1 = new shapeDeck::chdPics(m_frame2);
    m_chdPics1->setObjectName(QStringLiteral("chdPics1"));
    // The picture widget's size is fixed at once; fitToFont later replaces it with a scaled size.
    m_chdPics1->setImageFraction(0.175f);
    // A size of its own from the start: the pictures are drawn before the window is first shown
    // and laid out, at the size they will be shown.
    m_chdPics1->setFixedSize(540, 230);
    pictures->addWidget(m_chdPics1);
    connect(m_chdPics1, &shapeDeck::chdPics::stdClick, this, [this](qint16 index) { m_model.pictureClicked(index); });
    connect(m_chdPics1, &shapeDeck::chdPics::Change, this, [this] { m_model.picturesScrolled(); });

    m_melodyPage = new QWidget;
    auto *melody = new QVBoxLayout(m_melodyPage);
    melody->setContentsMargins(8, 8, 8, 8);
    melody->setSpacing(8);
    m_timeLine = new TimeLine(m_model, m_melodyPage);
    m_timeLine->Label2()->setText(m_strings.text(1025));
    melody->addWidget(m_timeLine, 1);
    auto *quantize = new QHBoxLayout;
    m_label3 = new QLabel(m_strings.text(1020), m_melodyPage);
    m_label3->setObjectName(QStringLiteral("Label3"));
    quantize->addWidget(m_label3);
    // The label index 0 to 3 is the model's grid-label index. QLabel has no click signal, so
    // clicks on these labels are caught in eventFilter.
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(m_strings.text(1021 + i), m_melodyPage);
        label->setObjectName(QStringLiteral("lblQuant(%1)").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(34);
        label->setCursor(Qt::PointingHandCursor);
        m_lblQuant[size_t(i)] = label;
        quantize->addWidget(label);
    }
    quantize->addStretch(1);
    melody->addLayout(quantize);

    // Tab 0 gets its caption from the model in syncFace.
    m_ssTab1->addTab(m_frame2, QString());
    m_ssTab1->addTab(m_melodyPage, m_strings.text(126));
    connect(m_ssTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (!m_syncing)
            m_model.setCurrentTab(tab);
    });
}

// The model is loaded only when it is not loaded already, so a second ShowForm before finish keeps
// its saved state. Focus then goes to the name field on the naming face, or to the time line when
// tab 1 is current.
void AnonChords::ShowForm(bool pValidChord, bool pEditMelody, bool pChordOnly)
{
    if (!m_model.isLoaded())
        m_model.Load();
    m_model.ShowForm(pValidChord, pEditMelody, pChordOnly);
    syncAll();
    if (parentWidget())
        move(placement(parentWidget()->window()->geometry(), size()));
    show();
    raise();
    if (m_model.face() == AnonChordsModel::Face::Naming)
        m_txtName->setFocus();
    else if (m_model.currentTab() == 1)
        m_timeLine->setFocus();
}

// Example: a main window at (100, 50) of size 1000 x 800 and a window of 580 x 370 give x = 100 +
// 420 / 2 = 310 and y = 50 + 430 / 10 = 93. std::max keeps the window from rising above the main
// window's top when it is taller.
QPoint AnonChords::placement(const QRect &mainWindow, const QSize &size)
{
    return {mainWindow.left() + (mainWindow.width() - size.width()) / 2,
            mainWindow.top() + std::max(0, mainWindow.height() - size.height()) / 10};
}

void AnonChords::syncAll()
{
    syncFace();
    syncNaming();
    syncGrid();
    m_timeLine->syncBars();
}

// Exactly one of the naming panel and the tab area is visible; the tab captions, the visibility of
// tab 1 and the current tab are set under the guard.
void AnonChords::syncFace()
{
    const bool naming = m_model.face() == AnonChordsModel::Face::Naming;
    m_frame1->setVisible(naming);
    m_ssTab1->setVisible(!naming);
    m_syncing = true;
    m_ssTab1->setTabText(0, m_model.tab0Caption());
    m_ssTab1->setTabText(1, m_model.tab1Caption());
    m_ssTab1->setTabVisible(1, m_model.tab1Visible());
    m_ssTab1->setCurrentIndex(m_model.currentTab());
    m_syncing = false;
    setWindowTitle(naming ? m_strings.text(270) : m_model.tab0Caption());
    // Resized last, since the size depends on which face is now shown.
    fitToFont();
}

void AnonChords::fitToFont()
{
    // The sizes were designed for the font the window was made with and grow with it (the
    // program scales its windows' fonts with the screen).
    const double k = m_designPoints > 0 && font().pointSizeF() > 0 ? font().pointSizeF() / m_designPoints : 1.0;
    auto grown = [k](int w, int h) { return QSize(qRound(w * k), qRound(h * k)); };
    // Only the list width is scaled; its height already follows the font through its metrics.
    m_list1->setFixedSize(grown(170, 0).width(), m_list1->fontMetrics().height() * 6 + 14);
    m_chdPics1->setFixedSize(grown(540, 230));
    // The naming panel needs less room than the editor.
    const bool naming = m_model.face() == AnonChordsModel::Face::Naming;
    setFixedSize(naming ? grown(440, 215) : grown(580, 370));
}

void AnonChords::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The null check skips resizing until buildTabs has created the widgets that fitToFont
    // resizes.
    if (event->type() == QEvent::FontChange && m_chdPics1)
        fitToFont();
}

void AnonChords::syncNaming()
{
    m_syncing = true;
    const auto &lines = m_model.List1();
    // The list is rebuilt only when its length or its first row's note differs from the model;
    // otherwise only the current row is moved.
    if (m_list1->count() != lines.size() ||
        (lines.size() > 0 && m_list1->item(0)->data(Qt::UserRole).toInt() != lines[0].note)) {
        m_list1->clear();
        for (const auto &line : lines) {
            auto *item = new QListWidgetItem(line.text, m_list1);
            item->setData(Qt::UserRole, int(line.note));
        }
    }
    m_list1->setCurrentRow(m_model.List1Index());
    // The combo is filled once with the twelve note names; combo index 0 to 11 is the model's root
    // index, and each item's data holds the note 1 to 12.
    if (m_cmbRoot->count() == 0) {
        const QStringList names = m_model.CmbRootItems();
        for (int i = 0; i < names.size(); ++i)
            m_cmbRoot->addItem(names[i], i + 1);
    }
    m_cmbRoot->setCurrentIndex(m_model.CmbRootIndex());
    // Writing only when different keeps the cursor where the user is typing, since setText moves
    // it to the end.
    if (m_txtName->text() != m_model.txtName())
        m_txtName->setText(m_model.txtName());
    m_syncing = false;
}

void AnonChords::syncGrid()
{
    // The chosen grid label is shown in yellow and the others in white; repainting the time line
    // then draws the new grid.
    for (int i = 0; i < 4; ++i)
        setLabelColour(m_lblQuant[size_t(i)], i == m_model.gridLabel() ? QColor(250, 220, 50) : QColor(Qt::white));
    m_timeLine->update();
}

void AnonChords::noteSounding(int index)
{
    m_timeLine->setSounding(index);
}

void AnonChords::finish()
{
    // Clears any lit bar before Unload; Unload does nothing when the model is already unloaded.
    m_timeLine->setSounding(-1);
    m_model.Unload();
    hide();
}

void AnonChords::closeEvent(QCloseEvent *event)
{
    // The close box leaves everything as it was, like Cancel.
    if (m_model.isLoaded())
        m_model.cancel();
    event->accept();
}

bool AnonChords::eventFilter(QObject *watched, QEvent *event)
{
    // Arrow keys are taken only on the editor face with tab 1 current; other keys, and all keys on
    // other faces, go on as usual.
    if (event->type() == QEvent::KeyPress && m_model.face() == AnonChordsModel::Face::Editor &&
        m_model.currentTab() == 1) {
        using K = AnonChordsModel::ArrowKey;
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Left: m_model.arrowKey(K::Left); return true;
        case Qt::Key_Right: m_model.arrowKey(K::Right); return true;
        case Qt::Key_Up: m_model.arrowKey(K::Up); return true;
        case Qt::Key_Down: m_model.arrowKey(K::Down); return true;
        default: break;
        }
    }
    // A press on one of the grid labels picks that grid and is consumed, so no other handler sees
    // it.
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 4; ++i) {
            if (watched == m_lblQuant[size_t(i)]) {
                m_model.setGridLabel(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AnonChords::setPlayerAttached(bool attached)
{
    // The check allows this call before the play button is created.
    if (m_playButton)
        m_playButton->setEnabled(attached);
}
