#pragma once

#include <QList>

#include <cstdint>

class PickSequenceClass;

// Where pick practice puts its dots: one dot per pluck of a pick, over the picking area of the
// fretboard picture, by time along the strings and by string across them. Positions are twips in
// the fretboard window's turned coordinates (see the fretboard's layout): the caller places dot k
// at the window point of (left, top).
class clsPickPractice
{
public:
    // What the fretboard view tells of its picking area.
    struct Area
    {
        double vRight = 0;        // where the picking area starts
        double vPickBottom = 0;   // height of string 1 in it
        double vStringSpread = 0; // from string 1 to string 6
        int Orientation = 1;      // 1 or -1: the direction in which time runs
        int Mirror = 1;
        double dotWidth = 0; // size of every dot (that of pluck(0))
        double dotHeight = 0;
    };
    struct Dot
    {
        int step = 0; // the pick step it shows (pluck(step))
        double left = 0;
        double top = 0;
        int32_t time = 0; // delay units from the pick's start
        int16_t string = 1;
    };

    explicit clsPickPractice(const PickSequenceClass &picks) : m_picks(picks) {}

    // The dots of the pick with that key, from its written delays (attack left aside).
    QList<Dot> GetPicks(int32_t pStrumPointer, const Area &area) const;
    // Twips per delay unit: a dot is a hundred delay units wide.
    static double scale(const Area &area) { return area.dotWidth / 100.0; }

private:
    const PickSequenceClass &m_picks;
};
