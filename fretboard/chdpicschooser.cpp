#include "chdpicschooser.h"

#include "chdpics.h"

#include <QPixmap>

#include <algorithm>
#include <cstdint>

namespace {
qint16 clamp16(int v)
{
    return qint16(std::clamp(v, int(INT16_MIN), int(INT16_MAX)));
}
} // namespace

int ChdPicsChooser::Max() const
{
    return m_control.Max();
}

void ChdPicsChooser::setMax(int value)
{
    m_control.setMax(clamp16(value));
}

int ChdPicsChooser::Value() const
{
    return m_control.Value();
}

void ChdPicsChooser::setValue(int value)
{
    m_control.setValue(clamp16(value));
}

int ChdPicsChooser::TickCount() const
{
    return m_control.TickCount();
}

void ChdPicsChooser::setTickCount(int value)
{
    m_control.setTickCount(clamp16(value));
}

QString ChdPicsChooser::Caption() const
{
    return m_control.Caption();
}

void ChdPicsChooser::setCaption(const QString &caption)
{
    m_control.setCaption(caption);
}

void ChdPicsChooser::Refresh()
{
    m_control.Refresh();
}

QSize ChdPicsChooser::pictureSize() const
{
    const shapeDeck::PictureSlot *slot = m_control.StdImage(0);
    return slot ? slot->size() : QSize();
}

void ChdPicsChooser::showPicture(int index, const QImage &picture)
{
    if (shapeDeck::PictureSlot *slot = m_control.StdImage(index)) {
        slot->setBorderStyle(shapeDeck::PictureSlot::NoBorder);
        slot->setPicture(QPixmap::fromImage(picture));
        slot->setVisible(true);
    }
}

void ChdPicsChooser::hidePicture(int index)
{
    if (shapeDeck::PictureSlot *slot = m_control.StdImage(index))
        slot->setVisible(false);
}

void ChdPicsChooser::setPictureFrame(int index, bool framed)
{
    if (shapeDeck::PictureSlot *slot = m_control.StdImage(index))
        slot->setBorderStyle(framed ? shapeDeck::PictureSlot::FixedSingle : shapeDeck::PictureSlot::NoBorder);
}
