/*
 * A tool window for picking the guitar picture, its size, the playing hand and the view. Open
 * loads the current choices from GuitarGraphics and sets m_ready last, so that signals fired while
 * filling the controls neither preview nor take the hand. showPreview draws the selected guitar on
 * the first tab, or one of four hidden labels chosen by m_orientation and m_mirror on the second.
 * OK writes the choices back to GuitarGraphics and then calls finish, which hides the window and
 * emits closed at most once per Open; Cancel and closing go straight to finish.
 */
#include "backdrop.h"

#include "dialogueservice.h"
#include "errorclass.h"
#include "guitargraphics.h"
#include "guitarview.h"
#include "stringtable.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>
#include <utility>

namespace {

// Preview label size at scale 1. scaleTo multiplies it.
constexpr QSize kPreviewSize(380, 160);

// The preview pictures of the hand and view choices, by control name.
struct ViewPreview
{
    // Object name of the hidden QLabel holding the picture. showPreview finds it with findChild.
    const char *name;
    int orientation;
    int mirror;
    const char *file;
};
// One entry for each combination of the two ±1 values, so the second tab matches exactly one.
constexpr ViewPreview kViewPreviews[] = {
    {"R", 1, 1, "preview_right_lap.png"},
    {"RM", 1, -1, "preview_right_mirror.png"},
    {"L", -1, 1, "preview_left_lap.png"},
    {"LM", -1, -1, "preview_left_mirror.png"},
};

namespace Text {
// Indices passed to StringTable::text for captions and tooltips.
constexpr int TipCancel = 79;
constexpr int TipSize = 82;
constexpr int TipRight = 84;
constexpr int TipOk = 85;
constexpr int TipGuitarList = 86;
constexpr int TipLeft = 88;
constexpr int TipMirror = 51;
constexpr int TipLap = 52;
constexpr int RightHanded = 131;
constexpr int LeftHanded = 132;
constexpr int Ok = 200;
constexpr int Cancel = 201;
constexpr int WindowCaption = 239;
constexpr int LapView = 440;
constexpr int MirrorView = 441;
constexpr int HandFrame = 1013;
constexpr int ViewFrame = 1014;
constexpr int GuitarTab = 1203;
constexpr int HandAndViewTab = 1204;
constexpr int Size = 1205;
} // namespace Text

} // namespace

Backdrop::Backdrop(GuitarGraphics &graphics, const StringTable &strings, DialogueService &dialogues,
                   const QString &previewFolder, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_graphics(graphics), m_strings(strings), m_dialogues(dialogues)
{
    setObjectName(QStringLiteral("Backdrop"));
    // Closing only hides the window, so the object and its widgets survive for the next Open.
    setAttribute(Qt::WA_DeleteOnClose, false);
    build(previewFolder);
    // Texts are set after build because they need the widgets.
    setTexts();
}

Backdrop::~Backdrop() = default;

void Backdrop::build(const QString &previewFolder)
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(12, 12, 12, 12);
    top->setSpacing(10);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(12);
    top->addLayout(middle, 1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    middle->addWidget(m_tabs);

    // First tab: the guitars and their size.
    auto *pictureTab = new QWidget(m_tabs);
    auto *pictureTabLayout = new QVBoxLayout(pictureTab);
    m_pictureFrame = new QWidget(pictureTab);
    m_pictureFrame->setObjectName(QStringLiteral("FramePicture"));
    auto *frame = new QVBoxLayout(m_pictureFrame);
    frame->setContentsMargins(0, 0, 0, 0);
    m_file1 = new QListWidget(m_pictureFrame);
    m_file1->setObjectName(QStringLiteral("File1"));
    m_file1->setMinimumWidth(180);
    frame->addWidget(m_file1, 1);
    m_sizeLabel = new QLabel(m_pictureFrame);
    frame->addWidget(m_sizeLabel);
    m_hScroll1 = new QSlider(Qt::Horizontal, m_pictureFrame);
    m_hScroll1->setObjectName(QStringLiteral("HScroll1"));
    // Open sets it to ScaleSize()*100, and ok passes the value to Consolidate.
    m_hScroll1->setRange(100, 400); // the picture's size times 100
    m_hScroll1->setSingleStep(10);
    m_hScroll1->setPageStep(50);
    frame->addWidget(m_hScroll1);
    pictureTabLayout->addWidget(m_pictureFrame);
    m_tabs->addTab(pictureTab, QString());

    // Second tab: the hand and the view.
    auto *viewTab = new QWidget(m_tabs);
    auto *viewTabLayout = new QVBoxLayout(viewTab);
    // The box must already have a layout, which is why each setLayout call comes before option.
    auto option = [](QGroupBox *box, const char *name) {
        auto *b = new QRadioButton(box);
        b->setObjectName(QLatin1String(name));
        box->layout()->addWidget(b);
        return b;
    };
    m_frameHand = new QGroupBox(viewTab);
    m_frameHand->setObjectName(QStringLiteral("FrameHand"));
    m_frameHand->setLayout(new QVBoxLayout);
    m_option7 = option(m_frameHand, "Option7");
    m_option8 = option(m_frameHand, "Option8");
    m_frameMirror = new QGroupBox(viewTab);
    m_frameMirror->setObjectName(QStringLiteral("FrameMirror"));
    m_frameMirror->setLayout(new QVBoxLayout);
    m_option1 = option(m_frameMirror, "Option1");
    m_option2 = option(m_frameMirror, "Option2");
    viewTabLayout->addWidget(m_frameHand);
    viewTabLayout->addWidget(m_frameMirror);
    viewTabLayout->addStretch(1);
    m_tabs->addTab(viewTab, QString());
    // Each frame is a group of its own.
    for (auto [a, b] : {std::pair{m_option7, m_option8}, std::pair{m_option1, m_option2}}) {
        auto *group = new QButtonGroup(this);
        group->addButton(a);
        group->addButton(b);
    }

    m_imShow = new QLabel(this);
    m_imShow->setObjectName(QStringLiteral("imShow"));
    m_imShow->setFixedSize(kPreviewSize);
    m_imShow->setAlignment(Qt::AlignCenter);
    m_imShow->setWordWrap(true);
    m_imShow->setFrameShape(QFrame::StyledPanel);
    middle->addWidget(m_imShow, 0, Qt::AlignTop);

    // The hidden preview pictures of the four hand and view choices.
    for (const ViewPreview &v : kViewPreviews) {
        auto *picture = new QLabel(this);
        picture->setObjectName(QLatin1String(v.name));
        // A file that fails to load leaves a null pixmap in its label.
        picture->setPixmap(QPixmap(QDir(previewFolder).filePath(QLatin1String(v.file))));
        picture->hide();
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("ssCommand2"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("ssCommand1"));
    m_cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setMinimumWidth(88);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);

    connect(m_file1, &QListWidget::currentRowChanged, this, [this] { guitarClicked(); });
    connect(m_hScroll1, &QSlider::valueChanged, this, [this](int value) {
        // A value of 150 shows the Size text followed by " 150 %".
        m_sizeLabel->setText(m_strings.text(Text::Size) + QStringLiteral(" %1 %").arg(value));
    });
    // The hand is taken only once the window is ready; the view at any time.
    connect(m_option7, &QRadioButton::toggled, this, [this](bool on) {
        if (on && m_ready) {
            m_orientation = 1;
            showPreview();
        }
    });
    connect(m_option8, &QRadioButton::toggled, this, [this](bool on) {
        if (on && m_ready) {
            m_orientation = -1;
            showPreview();
        }
    });
    connect(m_option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            m_mirror = 1;
            showPreview();
        }
    });
    connect(m_option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            m_mirror = -1;
            showPreview();
        }
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // The guitar list and size slider are shown only on the first tab.
        m_pictureFrame->setVisible(tab == 0);
        showPreview();
    });
    connect(m_ok, &QPushButton::clicked, this, &Backdrop::ok);
    // Cancel goes straight to finish, so nothing is written back.
    connect(m_cancel, &QPushButton::clicked, this, &Backdrop::finish);
}

void Backdrop::setTexts()
{
    const StringTable &t = m_strings;
    m_tabs->setTabText(0, t.text(Text::GuitarTab));
    m_tabs->setTabText(1, t.text(Text::HandAndViewTab));
    m_file1->setToolTip(t.text(Text::TipGuitarList));
    m_hScroll1->setToolTip(t.text(Text::TipSize));
    m_frameHand->setTitle(t.text(Text::HandFrame));
    m_frameMirror->setTitle(t.text(Text::ViewFrame));
    const std::tuple<QRadioButton *, int, int> options[] = {
        {m_option7, Text::RightHanded, Text::TipRight},
        {m_option8, Text::LeftHanded, Text::TipLeft},
        {m_option1, Text::LapView, Text::TipLap},
        {m_option2, Text::MirrorView, Text::TipMirror},
    };
    for (auto [button, caption, tip] : options) {
        button->setText(t.text(caption));
        button->setToolTip(t.text(tip));
    }
    m_ok->setText(t.text(Text::Ok));
    m_ok->setToolTip(t.text(Text::TipOk));
    m_cancel->setText(t.text(Text::Cancel));
    m_cancel->setToolTip(t.text(Text::TipCancel));
}

void Backdrop::Open(int orientation, int mirror)
{
    // m_ready stays false until the end so that setValue and the checks below cause no preview and
    // no change of hand.
    m_ready = false;
    m_finishing = false;
    // Any value other than -1 counts as 1, so 0 becomes 1.
    m_orientation = orientation == -1 ? -1 : 1;
    m_mirror = mirror == -1 ? -1 : 1;
    // Kept for ok, which turns the view only if it differs from this.
    m_mirrorAtOpening = m_mirror;
    // The caption's first character is dropped before the guitar file name is appended.
    setWindowTitle(m_strings.text(Text::WindowCaption).mid(1) + QLatin1Char(' ') + m_graphics.GuitarFile());
    // A scale of 1.5 becomes 150.
    m_hScroll1->setValue(int(std::lround(m_graphics.ScaleSize() * 100)));
    m_tabs->setCurrentIndex(0);

    // The guitar shown is the one selected, so that OK without a click keeps it.
    const QStringList names = m_graphics.guitarNames();
    m_chosen = m_graphics.GuitarFile();
    {
        // Blocked so that clearing and refilling the list do not reach guitarClicked.
        const QSignalBlocker block(m_file1);
        m_file1->clear();
        m_file1->addItems(names);
        const qsizetype shown = names.indexOf(m_chosen);
        // A file missing from the list falls back to row 0. m_chosen is then taken from the row
        // actually shown, and an empty list leaves it as GuitarFile().
        m_file1->setCurrentRow(shown >= 0 ? int(shown) : 0);
    }
    if (m_file1->currentItem())
        m_chosen = m_file1->currentItem()->text();

    (m_orientation == 1 ? m_option7 : m_option8)->setChecked(true);
    (m_mirror == 1 ? m_option1 : m_option2)->setChecked(true);
    m_ready = true;
    showPreview();
}

void Backdrop::scaleTo(double factor)
{
    // Zero, negative and NaN factors are all rejected, since NaN > 0 is false.
    if (!(factor > 0))
        return;
    // Through a style sheet: the main window's style sheet keeps fonts from propagating.
    const QFont f = QApplication::font(this);
    // A 10pt font scaled by 1.5 gives "15.0pt". A pixel-sized font is rounded to whole pixels.
    const QString size = f.pointSizeF() > 0 ? QStringLiteral("%1pt").arg(f.pointSizeF() * factor, 0, 'f', 1)
                                            : QStringLiteral("%1px").arg(std::lround(f.pixelSize() * factor));
    setStyleSheet(QStringLiteral("QWidget#Backdrop, QWidget#Backdrop * { font-size: %1; }").arg(size));
    // QSize times a double rounds each side.
    m_imShow->setFixedSize(kPreviewSize * factor);
    m_file1->setMinimumWidth(int(180 * factor));
    showPreview();
}

void Backdrop::guitarClicked()
{
    if (const QListWidgetItem *item = m_file1->currentItem())
        m_chosen = item->text();
    showPreview();
}

void Backdrop::showPreview()
{
    // Nothing is drawn during Open or after finish.
    if (!m_ready)
        return;
    QPixmap picture;
    if (m_tabs->currentIndex() == 0) {
        const QStringList paths = m_graphics.picturePaths(m_chosen);
        // Paths are tried in order, and the first that loads is shown.
        for (const QString &path : paths) {
            if (picture.load(path)) {
                m_previewSource = path;
                break;
            }
        }
        // When no path loads, the label shows the error text instead of a picture, the error is
        // also reported through ErrorMessage, and the scaling step is skipped.
        if (picture.isNull()) {
            m_previewSource.clear();
            const RuntimeError error = GuitarView::pictureError(m_chosen);
            ErrorClass report(m_dialogues, m_strings);
            m_imShow->setPixmap(QPixmap());
            m_imShow->setText(report.messageText(error));
            report.ErrorMessage(&error);
            return;
        }
    } else {
        // Only the entry matching the current hand and view supplies the picture.
        for (const ViewPreview &v : kViewPreviews) {
            if (v.orientation != m_orientation || v.mirror != m_mirror)
                continue;
            const QLabel *source = findChild<QLabel *>(QLatin1String(v.name));
            picture = source->pixmap();
            m_previewSource = QLatin1String(v.name);
        }
    }
    m_imShow->setText(QString());
    // Scaled to the label less 8 pixels each way, for example 380×160 to 372×152, keeping the
    // aspect ratio.
    m_imShow->setPixmap(
        picture.scaled(m_imShow->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Backdrop::ok()
{
    // The hand is always set. The image and size follow the view change, and accepted is emitted
    // before the window closes.
    m_graphics.setOrientation(m_orientation);
    // The view is turned only when it changed: turning it swaps the string controls.
    if (m_mirror != m_mirrorAtOpening)
        m_graphics.setMirror(m_mirror);
    m_graphics.GetImage(m_chosen);
    m_graphics.Consolidate(m_hScroll1->value());
    emit accepted();
    finish();
}

void Backdrop::finish()
{
    // The guard makes repeated calls, such as a close event after OK, hide and emit closed only
    // once. Only Open clears it.
    if (m_finishing)
        return;
    m_finishing = true;
    // Clearing m_ready stops any further previews until the next Open.
    m_ready = false;
    hide();
    emit closed();
}

void Backdrop::closeEvent(QCloseEvent *event)
{
    // The close is accepted but routed through finish, so closing by the window frame behaves like
    // Cancel.
    event->accept();
    finish();
}
