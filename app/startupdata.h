#pragma once

#include "pickoutline.h"
#include "systemlists.h"
#include "tuningpresets.h"

#include <QString>

#include <functional>

struct AppContext;
class ChordSelectorParts;
class MDIForm1;
class PickSequenceClass;
class PickSequenceLink;

// The data the program reads at start-up into its models and the main window: the tuning list
// and the preset tunings, the chord-type table with the standard shapes (and the Chord menu), the
// scale lists (with the root buttons' captions and the chord selector's lists), and the pick
// groups. Each step returns false naming the file in *file and the fault in *error.
class StartupDataLoader
{
public:
    // newSequence: a new, empty song; returns the link through which the picks reach it.
    StartupDataLoader(AppContext &context, MDIForm1 &window, ChordSelectorParts &selector, PickSequenceClass &picks,
                      PickOutline &pickOutline, std::function<PickSequenceLink *()> newSequence);

    bool fillTuningTypes(QString *file, QString *error);
    bool fillChordData(QString *file, QString *error);
    bool addScales(QString *file, QString *error);
    // The user's data folder seeded and the pick groups read; problems are reported and passed.
    void initPicks();

    const TuningList &tuningList() const { return m_tunings; }

private:
    AppContext &m_context;
    MDIForm1 &m_window;
    ChordSelectorParts &m_selector;
    PickSequenceClass &m_picks;
    PickOutline &m_pickOutline;
    std::function<PickSequenceLink *()> m_newSequence;
    GuitarTuningPresets m_presets;
    TuningList m_tunings;
    ScaleList m_scales;
};
