/*
 * Makes deterministic procedural surfaces. hash scrambles an integer position and seed into a
 * value in [0,1). noise interpolates the hashes at the corners of a cell, and fractal sums several
 * octaves of noise. wood and backdrop evaluate per-pixel formulas built on these into RGB32
 * images. Each layer uses its own seed offset (seed+1, seed+2, …), so the layers read different
 * hash values. blur is a separate step that can be run on any image.
 */
#include "texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace texture {

namespace {

// Shuffles the 32 bits with xor-shifts and multiplications. Unsigned arithmetic wraps, so the
// overflow is well defined.
uint32_t mix(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Gives 3t²−2t³, whose slope is zero at 0 and 1, so interpolated noise has no kinks at cell
// borders; for example t=0.25 gives 0.15625.
double smooth(double t)
{
    return t * t * (3 - 2 * t);
}

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

// Maps v from a..b onto 0..1, clamps it and eases it; for example smoothstep(0.55, 0.8, 0.675) =
// smooth(0.5) = 0.5.
double smoothstep(double a, double b, double v)
{
    return smooth(clamp01((v - a) / (b - a)));
}

// Each channel is clamped to 0..255 before rounding, so shade factors above 1 saturate instead of
// wrapping.
QRgb colour(double r, double g, double b)
{
    auto c = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return qRgb(c(r), c(g), c(b));
}

struct Rgb
{
    double r, g, b;
};

Rgb blend(Rgb a, Rgb b, double t)
{
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)};
}

QRgb shade(Rgb c, double factor)
{
    return colour(c.r * factor, c.g * factor, c.b * factor);
}

// Stays in [0,1) for negative values too: fract(-0.25) = 0.75.
double fract(double v)
{
    return v - std::floor(v);
}

// Fine straight grain of a soft-wood top: light early wood, narrow dark late-wood lines.
QRgb topGrain(int x, int y, unsigned seed, Rgb early, Rgb late)
{
    const double warp = fractal(x * 0.0025, y * 0.012, seed, 3);
    // fractal is 0..1, so grain lines are 3.6 to 7.0 pixels apart.
    const double spacing = 3.6 + 3.4 * fractal(x * 0.0008, y * 0.004, seed + 1, 2);
    // floor(u) numbers the grain line, and fract(u) gives the position across that line; warp
    // bends the lines by up to 26 pixels.
    const double u = (y + 26.0 * warp) / spacing;
    const double ring = fract(u);
    // Dark late wood rises over 0.55–0.8 of each line and fades over 0.86–1.0; for example ring
    // 0.7 gives smooth(0.6) = 0.648.
    const double lateWood = smoothstep(0.55, 0.8, ring) * (1 - smoothstep(0.86, 1.0, ring));
    // The hash takes only the line number (y fixed at 0), so each line keeps one darkness, 0.2 to
    // 0.6, along its whole length.
    const double strength = 0.2 + 0.4 * hash(static_cast<int>(std::floor(u)), 0, seed + 2);
    Rgb c = blend(early, late, lateWood * strength);
    // Cross-grain silk and slow colour changes.
    const double silk = fractal(x * 0.06, y * 0.004, seed + 3, 2) - 0.5;
    const double slow = fractal(x * 0.0015, y * 0.003, seed + 4, 3) - 0.5;
    const double speck = (hash(x, y, seed + 5) - 0.5) * 0.03;
    return shade(c, 1.0 + 0.06 * silk + 0.14 * slow + speck);
}

// Dense hard wood: streaks along the grain and small dark pores.
QRgb hardGrain(int x, int y, unsigned seed, Rgb dark, Rgb light, double contrast)
{
    const double warp = fractal(x * 0.002, y * 0.02, seed, 3);
    // The y frequency is much higher than the x frequency (0.09 against 0.0035), so streaks
    // stretch along x.
    const double streak = fractal(x * 0.0035, y * 0.09 + 3.0 * warp, seed + 1, 5);
    // Stretches the streak value around 0.5; for example streak 0.7 with contrast 2.2 gives 0.94,
    // and larger values clamp to 1.
    const double t = clamp01(0.5 + (streak - 0.5) * contrast);
    Rgb c = blend(dark, light, t);
    double f = 1.0;
    // Pores: short dark dashes along the grain.
    if (hash(x / 7, y, seed + 2) > 0.965)
        f *= 0.72;
    if (hash(x / 3, y / 2, seed + 3) > 0.985)
        f *= 0.8;
    f *= 1.0 + (hash(x, y, seed + 4) - 0.5) * 0.05;
    return shade(c, f);
}

} // namespace

double hash(int x, int y, unsigned seed)
{
    // Two mix rounds combine x, y and seed. The top 24 bits divided by 2^24 give a value from 0 up
    // to just under 1, and negative coordinates wrap to unsigned values.
    const uint32_t h = mix(static_cast<uint32_t>(x) * 0x9E3779B1U ^ mix(static_cast<uint32_t>(y) * 0x85EBCA77U ^ seed));
    return (h >> 8) / double(1 << 24);
}

// Bilinear interpolation of the four corner hashes with smoothed weights, so at whole-number
// positions the result equals hash.
double noise(double x, double y, unsigned seed)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = hash(ix, iy, seed), b = hash(ix + 1, iy, seed);
    const double c = hash(ix, iy + 1, seed), d = hash(ix + 1, iy + 1, seed);
    return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

// Each octave halves the amplitude, scales the frequency by 2.03 and shifts the seed by 101.
// Dividing by the summed amplitudes (1.75 for three octaves) keeps the result within 0..1.
double fractal(double x, double y, unsigned seed, int octaves)
{
    double sum = 0, amplitude = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * noise(x, y, seed + 101U * static_cast<unsigned>(o));
        total += amplitude;
        amplitude *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / total;
}

QImage wood(Wood kind, int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb p = 0;
            switch (kind) {
            case Wood::Spruce: p = topGrain(x, y, seed, {238, 208, 152}, {196, 146, 84}); break;
            case Wood::Cedar: p = topGrain(x, y, seed, {214, 146, 92}, {164, 94, 54}); break;
            case Wood::Rosewood: p = hardGrain(x, y, seed, {40, 22, 15}, {112, 64, 40}, 2.2); break;
            case Wood::Ebony: p = hardGrain(x, y, seed, {20, 16, 15}, {58, 44, 36}, 1.8); break;
            case Wood::Mahogany: {
                // A sine across y whose phase is shifted by noise gives wavy ribbons that scale
                // the brightness by 0.92 to 1.04.
                const double ribbon = 0.5 + 0.5 * std::sin(y * 0.11 + 6.0 * fractal(x * 0.004, y * 0.01, seed, 3));
                const QRgb g = hardGrain(x, y, seed + 7, {104, 48, 28}, {156, 80, 46}, 1.4);
                const double f = 0.92 + 0.12 * ribbon;
                p = colour(qRed(g) * f, qGreen(g) * f, qBlue(g) * f);
                break;
            }
            case Wood::Maple: p = topGrain(x, y, seed, {236, 204, 148}, {214, 172, 108}); break;
            case Wood::Sunburst: p = topGrain(x, y, seed, {236, 168, 64}, {196, 118, 36}); break;
            case Wood::Tortoise: {
                const double v = fractal(x * 0.045, y * 0.07, seed, 5);
                // The power 1.6 pushes middle values toward the dark end before they are mapped
                // between the dark and light brown.
                const double t = std::pow(smoothstep(0.3, 0.8, v), 1.6);
                p = colour(lerp(28, 138, t), lerp(12, 60, t), lerp(6, 20, t));
                break;
            }
            }
            row[x] = p;
        }
    }
    return image;
}

QImage backdrop(int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    const Rgb base{150, 142, 130};
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A woven linen: threads in both directions, a few slubs, slow light changes.
            const double warpThread = fractal(x * 0.9, y * 0.02, seed, 2) - 0.5;
            const double weftThread = fractal(x * 0.02, y * 0.9, seed + 1, 2) - 0.5;
            // A per-pixel checkerboard of ±0.012 imitates the over-and-under of the weave.
            const double weave = ((x + y) % 2 == 0 ? 1.0 : -1.0) * 0.012;
            const double slow = fractal(x * 0.002, y * 0.004, seed + 2, 3) - 0.5;
            const double f =
                1.0 + 0.07 * warpThread + 0.07 * weftThread + weave + 0.08 * slow + (hash(x, y, seed + 3) - 0.5) * 0.04;
            row[x] = shade(base, f);
        }
    }
    return image;
}

// Leaves the image in Format_ARGB32_Premultiplied whatever its format was, so colour is averaged
// together with alpha.
void blur(QImage &image, int radius)
{
    if (radius < 1)
        return;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    // A copy of the current row or column, with 4 channels per pixel, is needed because writing
    // results in place would change pixels the running sum still subtracts.
    std::vector<int> line(static_cast<size_t>(std::max(w, h)) * 4);
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> QRgb & {
                return horizontal ? reinterpret_cast<QRgb *>(image.scanLine(l))[i]
                                  : reinterpret_cast<QRgb *>(image.scanLine(i))[l];
            };
            for (int i = 0; i < n; ++i) {
                const QRgb p = at(i);
                line[static_cast<size_t>(i) * 4 + 0] = qAlpha(p);
                line[static_cast<size_t>(i) * 4 + 1] = qRed(p);
                line[static_cast<size_t>(i) * 4 + 2] = qGreen(p);
                line[static_cast<size_t>(i) * 4 + 3] = qBlue(p);
            }
            int sum[4] = {0, 0, 0, 0};
            auto value = [&](int i, int c) {
                return line[static_cast<size_t>(std::clamp(i, 0, n - 1)) * 4 + static_cast<size_t>(c)];
            };
            // The first window covers -radius..radius, and out-of-range indices repeat the edge
            // pixel; with radius 2, indices -2, -1 and 0 all read pixel 0.
            for (int c = 0; c < 4; ++c)
                for (int i = -radius; i <= radius; ++i)
                    sum[c] += value(i, c);
            const int size = 2 * radius + 1;
            for (int i = 0; i < n; ++i) {
                // The buffer stores alpha first, while qRgba takes red, green, blue and then
                // alpha.
                at(i) = qRgba(sum[1] / size, sum[2] / size, sum[3] / size, sum[0] / size);
                for (int c = 0; c < 4; ++c)
                    sum[c] += value(i + radius + 1, c) - value(i - radius, c);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

} // namespace texture
