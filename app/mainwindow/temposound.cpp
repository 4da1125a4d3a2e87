#include "temposound.h"

#include "helpers.h"
#include "stringtable.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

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
        icon = m_sound->style()->standardIcon(on ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted);
    m_sound->setIcon(icon);
}
