#include "storedstrip.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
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
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QString name = watched->objectName();
        if (name.startsWith(QStringLiteral("Picture1("))) {
            bool ok = false;
            const int index = name.mid(9, name.size() - 10).toInt(&ok);
            if (ok) {
                emit pictureClicked(index);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
