#pragma once

#include <QColor>
#include <QImage>

// Procedural surfaces for the guitar pictures. Every value comes from an integer hash of the
// position and a seed, so the same seed always gives the same picture on every machine.
namespace texture {

// Smooth value noise in 0..1 at a position given in noise cells.
double noise(double x, double y, unsigned seed);
// Sum of octaves of noise, 0..1.
double fractal(double x, double y, unsigned seed, int octaves);
// A hashed value 0..1 for a whole-number position.
double hash(int x, int y, unsigned seed);

enum class Wood {
    Spruce,   // pale top with fine straight grain
    Cedar,    // reddish top with fine grain
    Rosewood, // dark brown fingerboard with streaks and pores
    Ebony,    // nearly black headstock face
    Mahogany, // red-brown neck
    Maple,    // pale fingerboard and neck
    Sunburst, // lacquered solid body (colour applied by the painter)
    Tortoise, // pick guard
};

// A surface of the given size, grain running along x.
QImage wood(Wood kind, int width, int height, unsigned seed);

// The dark cloth the guitar lies on.
QImage backdrop(int width, int height, unsigned seed);

// Blurs an image in place (three box passes, approximately Gaussian).
void blur(QImage &image, int radius);

} // namespace texture
