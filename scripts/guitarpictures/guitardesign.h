#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The shipped guitars: the measurements each picture is drawn from, and the whole-number
// geometry that is both drawn and written to the picture's description file. Everything that
// is drawn on the string field (strings, fret wires, nut) uses the whole-number values, so the
// note markers placed from the description file land exactly on the drawn strings.
//
// Picture coordinates: pixels, x to the right, y downwards; the headstock is at the left and
// string 1 (the lowest, thickest) at the bottom, as the right-handed player sees the guitar on
// the lap.
struct GuitarDesign
{
    enum class Kind { Acoustic, Classical, Electric };

    QString name; // picture name: description file name, picture = name + ".jpg"
    Kind kind = Kind::Acoustic;
    int width = 1600;
    int height = 440;
    int frets = 20;
    double scaleLength = 1290; // nut to saddle, pixels
    int nutX = 250;            // C1: the nut
    double nutSpread = 100;    // string 1 to string 6 at the nut
    double saddleSpread = 145; // string 1 to string 6 at the saddle
    int factor = 38;           // "Scale"/"Factor"
    int mirrorAdjust = 0;      // "Mirror"/"Adjust"
    unsigned seed = 1;         // wood grain and other noise

    // Tuning pegs: x of each string's post (string 1..6 at index 0..5) and the side of the
    // headstock its key sticks out of (-1 top, +1 bottom).
    std::array<int, 6> postX{};
    std::array<int, 6> keySide{};

    double centreY() const { return height / 2.0; }
    double saddleX() const { return nutX + scaleLength; }
};

// The whole-number geometry of one picture, in picture pixels.
struct DesignGeometry
{
    int width = 0;
    int height = 0;
    std::array<int, 7> c{}; // c[1]..c[6] as in the description file; c[0] unused
    int nutPosition = 0;
    int mirrorAdjust = 0;
    int factor = 0;
    std::vector<int> wires;             // wires[f - 1]: x of fret wire f measured from the nut
    std::array<int, 6> pegX{};          // peg of string i + 1
    std::array<int, 6> pegY{};          // negative: the key sticks out above its point
    std::array<double, 6> keyCentreY{}; // centre of each tuning key's button (drawing only)

    int numberFrets() const { return static_cast<int>(wires.size()); }
    // x of fret wire f (0 = the nut).
    int wireX(int fret) const { return fret <= 0 ? c[1] : c[1] + wires[static_cast<size_t>(fret - 1)]; }
    // y of string s (1..6) at x, on the straight line the description file defines.
    double stringY(int string, double x) const;
    // Spread of the string field (string 1 to string 6) at x.
    double spread(double x) const;
};

QStringList guitarDesignNames(); // "acoustic1" (the default) first
// The design of a shipped guitar; an unknown name gives a design with an empty name.
GuitarDesign guitarDesign(const QString &name);
DesignGeometry designGeometry(const GuitarDesign &design);

// Half width of the headstock's face at x (x at most the nut's); the keys sit just outside it.
double headstockHalfWidth(const GuitarDesign &design, double x);

// Distance of fret wire f from the nut: the rule of eighteen (each fret takes 1/17.817 of the
// string length that is left).
double fretDistance(double scaleLength, int fret);

// The description file's text (private-profile format, CR LF line ends).
QByteArray descriptionText(const DesignGeometry &geometry);
