#include "storedstrip.h"

#include "sequencegrid.h"

#include <QApplication>
#include <QDrag>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

StoredChordPanel::StoredChordPanel(QWidget *parent, QObject *owner) : QObject(owner)
{
    m_strip = new QFrame(parent);
    m_strip->setObjectName(QStringLiteral("Picture2"));
    m_strip->setFrameShape(QFrame::StyledPanel);
    m_bank = new QScrollBar(Qt::Vertical, m_strip);
    m_bank->setObjectName(QStringLiteral("VSlBank"));
    m_bank->setRange(1, Banks);
    m_bank->setPageStep(1);
    connect(m_bank, &QScrollBar::valueChanged, this, [this](int v) { emit bankChosen(int16_t(v)); });
}

int StoredChordPanel::positionInBank(int n)
{
    const int a = n % ChordsPerBank;
    return a == 0 ? ChordsPerBank : a;
}

int StoredChordPanel::pictureLeft(int n, int firstLeft, int pictureWidth)
{
    const int a = positionInBank(n);
    return a * firstLeft + (a - 1) * pictureWidth;
}

QLabel *StoredChordPanel::existingPicture(int index) const
{
    return m_strip->findChild<QLabel *>(QStringLiteral("Picture1(%1)").arg(index), Qt::FindDirectChildrenOnly);
}

QLabel *StoredChordPanel::picture(int index)
{
    if (index < 0 || index >= ChordsPerBank * Banks)
        return nullptr;
    if (QLabel *p = existingPicture(index))
        return p;
    auto *p = new QLabel(m_strip);
    p->setObjectName(QStringLiteral("Picture1(%1)").arg(index));
    p->setFrameShape(QFrame::Box);
    p->installEventFilter(this);
    return p;
}

bool StoredChordPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const int index = SequenceGrid::pictureIndex(watched->objectName());
    if (index < 0)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            break;
        m_pressedIndex = index;
        m_pressedAt = mouse->position().toPoint();
        emit pictureClicked(index);
        return true;
    case QEvent::MouseMove:
        if (m_dragEnabled && m_pressedIndex == index && (mouse->buttons() & Qt::LeftButton) &&
            (mouse->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            startDrag(static_cast<QLabel *>(watched), index);
            return true;
        }
        break;
    default: m_pressedIndex = -1; break;
    }
    return QObject::eventFilter(watched, event);
}

void StoredChordPanel::startDrag(QLabel *picture, int index)
{
    m_pressedIndex = -1;
    auto *data = new QMimeData;
    data->setData(SequenceGrid::DragFormat, QByteArray::number(index));
    auto *drag = new QDrag(picture);
    drag->setMimeData(data);
    if (!picture->pixmap().isNull()) {
        drag->setPixmap(picture->pixmap());
        drag->setHotSpot(m_pressedAt);
    }
    drag->exec(Qt::CopyAction);
}
