#pragma once

#include "picksequence.h"

#include <QStringList>

// A sequence of cells for the pick tests: records what the picks ask of it.
struct FakeSequence : PickSequenceLink
{
    explicit FakeSequence(PickSequenceClass &p) : picks(p) {}

    PickSequenceClass &picks;
    QList<int32_t> cells{0}; // pick key of each cell, cell 0 first
    int16_t pointer = 0;
    QStringList calls;

    void setSequencePointer(int16_t cell) override
    {
        calls << QStringLiteral("pointer %1").arg(cell);
        while (cells.size() <= cell)
            cells.append(0);
        pointer = cell;
    }
    void setStrumChoice(int32_t key) override
    {
        calls << QStringLiteral("choice %1").arg(key);
        cells[pointer] = key;
        picks.setCurrentPointer(key);
    }
    int16_t lastCell() const override { return int16_t(cells.size() - 1); }
    int32_t strumFromPointer(int16_t cell) const override { return cell < cells.size() ? cells[cell] : 0; }
    void initialiseSequence() override
    {
        calls << QStringLiteral("initialise");
        pointer = 0;
    }
};
