#pragma once

#include "guitardesign.h"

#include <QImage>

// Draws a guitar picture from its design. The string field (nut, fret wires, strings) is drawn
// from the whole-number geometry that goes into the description file.
QImage paintGuitar(const GuitarDesign &design, const DesignGeometry &geometry);

// A small preview of one of the four views of the guitar picture chooser: the picture turned
// for a left-handed player (orientation -1) and/or as seen in a mirror (mirror -1), with the
// dots of a C major chord so that the order of the strings shows.
QImage paintPreview(const QImage &guitar, const DesignGeometry &geometry, int orientation, int mirror);
