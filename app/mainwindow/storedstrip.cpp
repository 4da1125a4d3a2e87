/*
 * Runs the stored-chord strip. It is a frame that paints two lines of foot notes behind its
 * pictures, holds the bank slider, and makes the chord pictures only when first asked for. Each
 * picture's mouse events come through eventFilter: a left press emits pictureClicked, and, while
 * dragging is enabled, a move beyond the drag distance starts a drag carrying the picture's index.
 * Diagrams are kept by index apart from the pictures. writeFootNotes composes the note text from
 * the string table.
 */
#include "storedstrip.h"

#include "sequencegrid.h"
#include "stringtable.h"

#include <QApplication>
#include <QDrag>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Keys of the string-table lines used in the foot notes.
constexpr int kScaleLabel = 654;
constexpr int kNoScale = 658;
constexpr int kLeftHanded = 16;
constexpr int kRightHanded = 17;
constexpr int kLapView = 19;
constexpr int kMirrorView = 42;

} // namespace

StripFootNotes writeFootNotes(const StringTable &strings, const QString &scaleName, int orientation, int mirror)
{
    StripFootNotes notes;
    // An empty scale name is replaced by the no-scale line after the label.
    notes.scale = strings.text(kScaleLabel) + (scaleName.isEmpty() ? strings.text(kNoScale) : scaleName);
    // Orientation 1 picks the right-handed text and any other value the left-handed one; Mirror 1
    // picks the lap view and any other value the mirror view.
    notes.guitar = strings.text(orientation == 1 ? kRightHanded : kLeftHanded) +
                   strings.text(mirror == 1 ? kLapView : kMirrorView);
    return notes;
}

// The strip's frame, painting the foot notes on its background: each line's top at a fifth and
// at half the strip's height, left of the bank slider by the line's width, over two thirds.
class StoredChordPanel::Strip : public QFrame
{
public:
    using QFrame::QFrame;

    StripFootNotes notes;
    const QScrollBar *bank = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont bold = font();
        bold.setBold(true);
        // In a strip 100 px high, the scale line's top is at 20 and the guitar line's top at 50.
        writeLine(p, notes.scale, bold, Qt::red, height() / 5.0);
        writeLine(p, notes.guitar, font(), Qt::black, height() / 2.0);
    }

private:
    void writeLine(QPainter &p, const QString &text, const QFont &font, const QColor &colour, double top)
    {
        if (text.isEmpty())
            return;
        const QFontMetricsF m(font, this);
        // Text is measured against the slider's left edge, or the strip's full width when there is
        // no slider.
        const double right = bank ? bank->x() : width();
        p.setFont(font);
        p.setPen(colour);
        // Example: right edge 600 and text 150 wide gives x = 450 / 1.5 = 300; text wider than the
        // edge starts at 0. Adding the ascent turns the line's top into the baseline that drawText
        // expects.
        p.drawText(QPointF(std::max(0.0, (right - m.horizontalAdvance(text)) / 1.5), top + m.ascent()), text);
    }
};

StoredChordPanel::StoredChordPanel(QWidget *parent, QObject *owner) : QObject(owner)
{
    m_strip = new Strip(parent);
    m_strip->setObjectName(QStringLiteral("Picture2"));
    m_strip->setFrameShape(QFrame::StyledPanel);
    m_bank = new QScrollBar(Qt::Vertical, m_strip);
    m_bank->setObjectName(QStringLiteral("VSlBank"));
    // One step per bank, 1 to 7.
    m_bank->setRange(1, Banks);
    m_bank->setPageStep(1);
    // The strip reads the slider's position to place its foot notes.
    m_strip->bank = m_bank;
    connect(m_bank, &QScrollBar::valueChanged, this, [this](int v) { emit bankChosen(int16_t(v)); });
}

QFrame *StoredChordPanel::strip() const
{
    return m_strip;
}

int StoredChordPanel::positionInBank(int n)
{
    // n = 16 gives 1; n = 30 leaves 0 and gives 15.
    const int a = n % ChordsPerBank;
    return a == 0 ? ChordsPerBank : a;
}

int StoredChordPanel::pictureLeft(int n, int firstLeft, int pictureWidth)
{
    const int a = positionInBank(n);
    // With a = 3, firstLeft 10 and width 60: 30 + 120 = 150, so firstLeft is also the gap between
    // pictures.
    return a * firstLeft + (a - 1) * pictureWidth;
}

void StoredChordPanel::setFootNotes(const StripFootNotes &notes)
{
    // An unchanged note skips the repaint.
    if (notes == m_strip->notes)
        return;
    m_strip->notes = notes;
    m_strip->update();
}

const StripFootNotes &StoredChordPanel::footNotes() const
{
    return m_strip->notes;
}

std::optional<ChordDiagram> StoredChordPanel::diagram(int index) const
{
    const auto found = m_diagrams.constFind(index);
    // A copy is returned; an index never set gives nullopt.
    return found == m_diagrams.cend() ? std::nullopt : std::optional(*found);
}

QLabel *StoredChordPanel::existingPicture(int index) const
{
    // Searches only direct children, by object name.
    return m_strip->findChild<QLabel *>(QStringLiteral("Picture1(%1)").arg(index), Qt::FindDirectChildrenOnly);
}

QLabel *StoredChordPanel::picture(int index)
{
    // Valid indexes run from 0 to 104.
    if (index < 0 || index >= ChordsPerBank * Banks)
        return nullptr;
    if (QLabel *p = existingPicture(index))
        return p;
    auto *p = new QLabel(m_strip);
    p->setObjectName(QStringLiteral("Picture1(%1)").arg(index));
    p->setFrameShape(QFrame::Box);
    // The filter routes the picture's mouse events through eventFilter.
    p->installEventFilter(this);
    return p;
}

bool StoredChordPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    // The index is taken from the object name; a negative result means the name is not a
    // picture's.
    const int index = SequenceGrid::pictureIndex(watched->objectName());
    if (index < 0)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            break;
        // The press is consumed. A press with another button breaks out instead and leaves any
        // earlier pressed index in place.
        m_pressedIndex = index;
        m_pressedAt = mouse->position().toPoint();
        emit pictureClicked(index);
        return true;
    case QEvent::MouseMove:
        // Dragging needs the same picture, the left button still held, and a Manhattan distance of
        // at least the platform's drag start distance.
        if (m_dragEnabled && m_pressedIndex == index && (mouse->buttons() & Qt::LeftButton) &&
            (mouse->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            startDrag(static_cast<QLabel *>(watched), index);
            return true;
        }
        break;
    // Only a release reaches here, and it ends the press.
    default: m_pressedIndex = -1; break;
    }
    return QObject::eventFilter(watched, event);
}

void StoredChordPanel::startDrag(QLabel *picture, int index)
{
    // Cleared first so that further moves do not start another drag.
    m_pressedIndex = -1;
    auto *data = new QMimeData;
    data->setData(SequenceGrid::DragFormat, QByteArray::number(index));
    auto *drag = new QDrag(picture);
    drag->setMimeData(data);
    if (!picture->pixmap().isNull()) {
        drag->setPixmap(picture->pixmap());
        // The hot spot is the point that was pressed, so the pixmap stays where it was grabbed.
        drag->setHotSpot(m_pressedAt);
    }
    // exec runs until the drop or cancel and offers a copy only.
    drag->exec(Qt::CopyAction);
}
