#pragma once

#include "litmarkertimers.h"
#include "playerinterfaces.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <vector>

class QTimer;
class QWidget;

// The player's pluck markers pluck(k) over the fretboard view, with their timers tmPicks(k): a
// marker lit blue while its pick step sounds turns red again when its timer fires. Markers and
// timers are made on demand; every marker has the size of pluck(0) and is hidden until pick
// practice places it.
class PluckMarkers : public QObject, public PluckDisplay
{
    Q_OBJECT
public:
    explicit PluckMarkers(QWidget *view, QObject *parent = nullptr);
    ~PluckMarkers() override;

    // PluckDisplay
    int count() const override { return int(m_markers.size()); }
    void ensure(int k) override;
    int32_t color(int k) const override;
    void setColor(int k, int32_t color) override;
    void setTimerEnabled(int k, bool enabled) override;
    void setTimerInterval(int k, int ms) override;

    QWidget *pluck(int k) const;
    QTimer *tmPicks(int k) const;
    // Size of every marker, in pixels (1.3 x the note markers' size).
    void setMarkerSize(int pixels);
    // Places marker k with its top left corner at a point of the view (pixels) and shows it.
    void place(int k, const QPointF &topLeft);
    void hideAll();

private:
    class Marker;
    bool valid(int k) const { return k >= 0 && k < count(); }

    QPointer<QWidget> m_view;
    std::vector<QPointer<Marker>> m_markers;
    LitMarkerTimers m_timers{this, [this](int k) { setColor(k, Red); }};
    int m_size = 16;
};

// The capo bar Shape1 over the fretboard view: as wide as a note marker and as high as the string
// field plus half a marker, its left edge on the marker of string 1 at the capo fret and its top a
// quarter marker above the capo-fret marker of the string drawn at the top.
class CapoBar : public QObject
{
    Q_OBJECT
public:
    explicit CapoBar(QWidget *view, QObject *parent = nullptr);
    ~CapoBar() override;

    QWidget *shape() const;
    // Geometry in twips on the view; an empty rectangle hides the bar.
    void place(const QRectF &twips);

private:
    QPointer<QWidget> m_shape;
};
