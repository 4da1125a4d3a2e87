#include "temposound.h"

#include "helpers.h"
#include "stringtable.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// A loudspeaker, with sound waves when the sound is on and a cross when it is off. Drawn here
// rather than looked up in the desktop's icon theme: the look stays the same everywhere, and the
// theme search does not hold up the first window.
QPixmap speakerPixmap(int side, bool on)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 16.0, side / 16.0);
    const QColor ink(0x30, 0x30, 0x30);
    QPainterPath speaker;
    speaker.moveTo(1.5, 5.5);
    speaker.lineTo(4.5, 5.5);
    speaker.lineTo(8.5, 2.0);
    speaker.lineTo(8.5, 14.0);
    speaker.lineTo(4.5, 10.5);
    speaker.lineTo(1.5, 10.5);
    speaker.closeSubpath();
    p.fillPath(speaker, ink);
    if (on) {
        p.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(6.0, 5.0, 5.0, 6.0), -60 * 16, 120 * 16);
        p.drawArc(QRectF(5.0, 2.5, 9.0, 11.0), -60 * 16, 120 * 16);
    } else {
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10.5, 5.5), QPointF(14.5, 10.5));
        p.drawLine(QPointF(14.5, 5.5), QPointF(10.5, 10.5));
    }
    return pixmap;
}

QIcon speakerIcon(bool on)
{
    QIcon icon;
    for (int side : {16, 24, 32, 48})
        icon.addPixmap(speakerPixmap(side, on));
    return icon;
}

} // namespace

TempoSoundPanel::TempoSoundPanel(QWidget *panel, const StringTable &strings, QObject *parent)
    : QObject(parent), m_strings(strings)
{
    m_label = new QLabel(panel);
    m_label->setObjectName(QStringLiteral("Frame2"));
    m_slider = new QScrollBar(Qt::Horizontal, panel);
    m_slider->setObjectName(QStringLiteral("HScroll1"));
    m_slider->setRange(3200, 32000); // 10 to 100 hundredths of the reference tempo ... 31 to 313 beats/m
    m_slider->setSingleStep(100);
    m_slider->setPageStep(1000);
    m_sound = new QToolButton(panel);
    m_sound->setObjectName(QStringLiteral("Sound"));
    m_sound->setCheckable(true);
    m_sound->setChecked(true);
    connect(m_slider, &QScrollBar::valueChanged, this, &TempoSoundPanel::changed);
    connect(m_sound, &QToolButton::clicked, this, [this](bool on) {
        showSound(on);
        emit soundToggled(on);
    });
}

double TempoSoundPanel::value() const
{
    return m_slider->value() / 100.0;
}

void TempoSoundPanel::setValue(double value)
{
    m_slider->setValue(int(MadeInteger(value * 100.0)));
    changed(); // the label follows even when the value was already there
}

long long TempoSoundPanel::BeatsPerMinute(double tempo)
{
    return MadeInteger(tempo * 312.5);
}

void TempoSoundPanel::changed()
{
    m_label->setText(m_strings.text(383) + QLatin1Char('-') + QString::number(BeatsPerMinute(Tempo())) +
                     m_strings.text(476));
    emit tempoChanged(Tempo());
}

void TempoSoundPanel::setCaptions()
{
    m_label->setText(m_strings.text(213));
    m_label->setToolTip(m_strings.text(104));
    m_slider->setToolTip(m_strings.text(104));
    showSound(m_sound->isChecked());
}

void TempoSoundPanel::showSound(bool on)
{
    const QSignalBlocker block(m_sound);
    m_sound->setChecked(on);
    m_sound->setToolTip(m_strings.text(on ? 140 : 331));
    QIcon &icon = on ? m_soundOn : m_soundOff;
    if (icon.isNull())
        icon = speakerIcon(on);
    m_sound->setIcon(icon);
}
