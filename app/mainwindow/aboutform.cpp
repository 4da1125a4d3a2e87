/*
 * Draws an About window: paintEvent paints a brown gradient, six slanting lines and a large bold
 * title, and three child labels on top carry the legal notice (with a shadow copy) and the version
 * text. The constructor fixes the size at 440 by 250, rounds the corners and centres the window on
 * the primary screen's free area. A mouse press anywhere hides the window and emits closedByClick.
 * The window is not deleted on close, so the same form can be shown again.
 */
#include "aboutform.h"

#include "screenscale.h"
#include "stringtable.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#ifndef TBN_VERSION_REVISION
#define TBN_VERSION_REVISION 0
#endif

Aboutform::Aboutform(const StringTable &strings, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_strings(strings)
{
    setObjectName(QStringLiteral("Aboutform"));
    setWindowTitle(strings.text(1009));
    // Closing only hides the form, which matches mousePressEvent hiding it, so the object and its
    // labels stay alive for the next showing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(440, 250);
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(QStringLiteral("Label%1").arg(i));
        // Clicks pass through the labels to the form itself, so a press on the text still reaches
        // mousePressEvent and closes the window.
        m_labels[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // labels 0 and 1: the legal notice, one a shadow of the other; label 2: the version
    const QString notice = strings.text(1095);
    m_labels[0]->setText(notice);
    m_labels[1]->setText(notice);
    m_labels[0]->setStyleSheet(QStringLiteral("color: rgba(0,0,0,110); font-size: 9pt;"));
    m_labels[1]->setStyleSheet(QStringLiteral("color: #fff4e0; font-size: 9pt;"));
    // The shadow sits one pixel right of and below the light copy. It was created first, so label
    // 1 is stacked above it and the dark copy shows only as an edge.
    m_labels[0]->setGeometry(25, 207, 400, 20);
    m_labels[1]->setGeometry(24, 206, 400, 20);
    m_labels[2]->setText(versionText(strings));
    m_labels[2]->setStyleSheet(QStringLiteral("color: #f3c58a; font-size: 11pt; font-weight: 600;"));
    m_labels[2]->setGeometry(24, 150, 300, 24);
    WindowPosClass::roundCorners(this, 3, true);
    centreOnScreen();
}

QString Aboutform::versionText(const StringTable &strings)
{
    // Without a build-time TBN_VERSION_REVISION the revision is 0. With revision 7, for example,
    // this gives string 1010 followed by "4.3.7".
    return strings.text(1010) + QStringLiteral("4.3.%1").arg(TBN_VERSION_REVISION);
}

void Aboutform::centreOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the window stays wherever it already is.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The form's centre is placed on the area's centre. On a 1920x1040 area at 0,0 the centre is
    // (959,519); the form's rect centre is (219,124), so the form moves to (740,395).
    move(area.center() - rect().center());
}

void Aboutform::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, QColor(62, 44, 30));
    bg.setColorAt(1, QColor(28, 22, 18));
    p.fillRect(rect(), bg);
    // six strings across the picture
    for (int i = 0; i < 6; ++i) {
        // From the first line to the sixth, alpha rises from 70 to 170 and width from 1 to 3. The
        // left ends step down by 14 pixels and the right ends by 18, so the sixth line runs level
        // at y 130.
        p.setPen(QPen(QColor(220, 200, 160, 70 + 20 * i), 1 + i * 0.4));
        p.drawLine(QPointF(0, 60 + i * 14), QPointF(width(), 40 + i * 18));
    }
    p.setPen(QColor(255, 244, 224));
    QFont f = font();
    f.setPointSizeF(26);
    f.setBold(true);
    p.setFont(f);
    // The title box spans y 96 to 146, just above the version label at y 150.
    p.drawText(QRect(24, 96, width() - 48, 50), Qt::AlignLeft | Qt::AlignVCenter, m_strings.text(1094));
}

void Aboutform::mousePressEvent(QMouseEvent *)
{
    // The form is hidden before the signal goes out, so receivers already see it hidden.
    hide();
    emit closedByClick();
}
