/*
 * Builds twelve checkable root buttons, seven hidden colour swatches and a label on the top panel,
 * plus, once attached, two twelve-item menus; it keeps the selected root, the transposition and
 * the transposed root that all of these share. Button clicks and Root menu items both go through
 * press, and Transpose items go through transpose. press brings the buttons, both menus and the
 * Transpose menu title into step before it emits rootChosen. A transposition of 12 stands for
 * none. An event filter on the buttons reports hovering and turns right-clicks into spelling
 * requests.
 */
#include "rootpanel.h"

#include "chordseeker.h"
#include "shapes.h"
#include "stringtable.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

RootPanel::RootPanel(QWidget *topPanel, const StringTable &strings, QObject *parent)
    : QObject(parent), m_strings(strings)
{
    // Button i stands for note i + 1. The event filter sees its hover and right-click events.
    for (int i = 0; i < 12; ++i) {
        auto *b = new QToolButton(topPanel);
        b->setObjectName(QStringLiteral("GroupPush3D1(%1)").arg(i));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, i](bool) { press(i); });
        m_buttons[size_t(i)] = b;
    }
    for (int k = 0; k < 7; ++k) {
        auto *s = new ShapeControl(topPanel);
        s->setObjectName(QStringLiteral("Shape1(%1)").arg(k));
        // Swatch k takes its colour from SwatchColours[k] and stays hidden until WriteNotes places
        // it.
        s->setFillColor(ShapeControl::fromBgr(SwatchColours[size_t(k)]));
        s->hide();
        m_swatches[size_t(k)] = s;
    }
    m_panel = new QLabel(topPanel);
    m_panel->setObjectName(QStringLiteral("Panel3D3"));
    m_panel->setAlignment(Qt::AlignCenter);
    m_panel->setFrameShape(QFrame::StyledPanel);
    // By default the string id is 491 plus ten times NoteOneToTwelve(note); callers may replace
    // noteName.
    noteName = [this](int note) { return m_strings.text(491 + 10 * clsChordSeeker::NoteOneToTwelve(note)); };
}

QString RootPanel::name(int note) const
{
    // An empty noteName gives empty captions instead of a call on an empty function.
    return noteName ? noteName(note) : QString();
}

// Until this runs, m_keys and m_trans hold nulls, and press and uncheckMenus test m_keys[0] or
// m_trans[0] to skip the menus.
void RootPanel::attachMenus(QMenu *rootMenu, QMenu *transposeMenu)
{
    m_transposeMenu = transposeMenu;
    for (int i = 0; i < 12; ++i) {
        QAction *k = rootMenu->addAction(QString());
        k->setObjectName(QStringLiteral("key(%1)").arg(i));
        k->setCheckable(true);
        connect(k, &QAction::triggered, this, [this, i] { press(i); });
        m_keys[size_t(i)] = k;
    }
    for (int i = 0; i < 12; ++i) {
        QAction *t = transposeMenu->addAction(QString());
        t->setObjectName(QStringLiteral("Trans(%1)").arg(i));
        t->setCheckable(true);
        connect(t, &QAction::triggered, this, [this, i] { transpose(i); });
        m_trans[size_t(i)] = t;
    }
}

void RootPanel::setCaptions()
{
    for (int i = 0; i < 12; ++i) {
        m_buttons[size_t(i)]->setText(name(i + 1));
        if (m_keys[size_t(i)])
            m_keys[size_t(i)]->setText(name(i + 1));
        if (m_trans[size_t(i)])
            m_trans[size_t(i)]->setText(name(i + 1));
    }
    if (m_transposeMenu)
        m_transposeMenu->setTitle(transposeCaption());
}

QString RootPanel::transposeCaption() const
{
    const QString title = m_strings.text(279);
    // There are three cases. With no root yet the caption is the bare title. With transposition 12
    // it is the title, the root, text 60 and "...". Otherwise it is the title, the selected root,
    // text 60 and the transposed root.
    if (m_selectedRoot < 1 || m_transposition == 12)
        return m_selectedRoot < 1
                   ? title
                   : title + QLatin1Char(' ') + name(m_selectedRoot) + m_strings.text(60) + QStringLiteral("...");
    return title + QLatin1Char(' ') + name(m_selectedRoot) + m_strings.text(60) + name(m_root);
}

void RootPanel::uncheckMenus()
{
    // Uses the current m_selectedRoot and m_root, so callers run it before changing them; with no
    // menus attached it does nothing.
    if (m_selectedRoot >= 1 && m_keys[0])
        m_keys[size_t(m_selectedRoot - 1)]->setChecked(false);
    if (m_root >= 1 && m_trans[0])
        m_trans[size_t(m_root - 1)]->setChecked(false);
}

void RootPanel::setSelection(int16_t selectedRoot, int16_t transposition)
{
    // Values outside 1..12 are ignored. Either way no button is checked and nothing is emitted.
    if (selectedRoot < 1 || selectedRoot > 12)
        return;
    uncheckMenus();
    m_selectedRoot = selectedRoot;
    m_transposition = transposition;
    m_root = clsChordSeeker::NoteOneToTwelve(m_selectedRoot + m_transposition);
}

void RootPanel::press(int i)
{
    if (i < 0 || i > 11)
        return;
    // Clears the previous menu checks before the root changes.
    uncheckMenus();
    m_selectedRoot = int16_t(i + 1);
    m_root = clsChordSeeker::NoteOneToTwelve(m_selectedRoot + m_transposition);
    // The buttons are kept exclusive by hand, so only button i stays checked.
    for (int b = 0; b < 12; ++b)
        m_buttons[size_t(b)]->setChecked(b == i);
    // m_keys[0] signals that attachMenus has filled both menus.
    if (m_keys[0]) {
        m_keys[size_t(i)]->setChecked(true);
        // m_root - 1 indexes the Trans item of the transposed root.
        m_trans[size_t(m_root - 1)]->setChecked(true);
    }
    // "No transposition" is the transposed root being the selected one.
    if (m_root == m_selectedRoot)
        m_transposition = 12;
    if (m_transposeMenu)
        m_transposeMenu->setTitle(transposeCaption());
    // Emitted on every press, including a repeat of the same root.
    emit rootChosen(m_selectedRoot, m_root, m_transposition);
}

void RootPanel::transpose(int i)
{
    if (i < 0 || i > 11 || m_selectedRoot < 1) {
        // The action toggled its own check when triggered. For an out-of-range index, or when no
        // root is selected yet, it is unchecked again; the index is clamped only to stay inside
        // the array.
        if (m_trans[size_t(std::clamp(i, 0, 11))])
            m_trans[size_t(std::clamp(i, 0, 11))]->setChecked(false);
        return;
    }
    uncheckMenus();
    // Turns the chosen target note into an offset; e.g. selected root 3 and item 2 (note 3 itself)
    // give 2 - 3 + 13 = 12, the no-transposition value.
    m_transposition = int16_t(i - m_selectedRoot + 13);
    // Pressing the selected root again recomputes m_root, redoes the checks and emits rootChosen
    // with the new transposition.
    press(m_selectedRoot - 1);
    // Taking the transposition away leaves the menu's plain title.
    if (m_transposition == 12 && m_transposeMenu)
        m_transposeMenu->setTitle(m_strings.text(279));
}

void RootPanel::actionRoot()
{
    // m_pressing stops a nested actionRoot, such as one started from a rootChosen handler, from
    // pressing again while this press runs. With no root selected there is nothing to press.
    if (m_selectedRoot < 1 || m_pressing)
        return;
    m_pressing = true;
    // Unchecked first so that press checks it again.
    m_buttons[size_t(m_selectedRoot - 1)]->setChecked(false);
    press(m_selectedRoot - 1);
    m_pressing = false;
}

void RootPanel::releaseAll()
{
    uncheckMenus();
    // Unlike press, this keeps the selected root and the transposition.
    for (auto *b : m_buttons)
        b->setChecked(false);
}

void RootPanel::hideSwatches()
{
    for (auto *s : m_swatches)
        s->hide();
}

int RootPanel::swatchLeft(int buttonIndex, int swatchWidth) const
{
    // Every swatch is centred using the first button's width; e.g. button x 100, width 40 and
    // swatch width 10 give 100 + 20 - 5 = 115.
    return m_buttons[size_t(buttonIndex)]->x() + m_buttons[0]->width() / 2 - swatchWidth / 2;
}

void RootPanel::WriteNotes(const QString &label, const std::array<int16_t, 7> &roleNotes)
{
    m_panel->setText(label);
    for (int k = 0; k < 7; ++k) {
        ShapeControl *s = m_swatches[size_t(k)];
        const int note = roleNotes[size_t(k)];
        // Role notes outside 1..12 hide their swatch.
        if (note < 1 || note > 12) {
            s->hide();
            continue;
        }
        // Only x changes, and the swatch keeps its current y.
        s->move(swatchLeft(note - 1, s->width()), s->y());
        s->show();
        s->raise();
    }
}

bool RootPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Hovering reports the button's index but does not consume the event.
    if (event->type() == QEvent::Enter) {
        for (int i = 0; i < 12; ++i)
            if (m_buttons[size_t(i)] == watched)
                emit rootHovered(i);
        return QObject::eventFilter(watched, event);
    }
    // A right press on any of the twelve buttons is consumed, so it never checks or presses the
    // button. Only the black keys also emit a spelling request.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        for (int i = 0; i < 12; ++i) {
            if (m_buttons[size_t(i)] != watched)
                continue;
            // Only the black keys have a second spelling.
            static constexpr bool black[12] = {false, true,  false, false, true,  false,
                                               true,  false, false, true,  false, true};
            // Sends the note number 1..12, not the button index.
            if (black[i])
                emit spellingSwitchRequested(int16_t(i + 1));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
