#pragma once

#include "shippeddata.h"

#include <QString>

#include <vector>

// Reading the shipped data files the way the program reads them, for the data tests.

// One value of an initialisation file: the private-profile call with a buffer of `chars`
// characters and a default of that many blanks (so a missing key reads as empty), then TrimAtNull.
QString profileValue(const QString &file, const QString &section, const QString &key, int chars = 255);

// A number read from an initialisation file with the ordinary text-to-number conversion.
int profileNumber(const QString &file, const QString &section, const QString &key, int chars = 255);

struct ChordTypeEntry
{
    QString value; // the whole "long name, short name, mask, record" value
    int commas = 0;
    QString longName;
    QString shortName;
    int mask = 0;
    int record = 0;
};

struct ChordTable
{
    int total = 0;
    int major = 0;
    int minor = 0;
    int augmented = 0;
    int diminished = 0;
    std::vector<ChordTypeEntry> types;
};

// The chord-type table of Chords.INI, split into its fields as the program splits it.
ChordTable readChordTable();
