#pragma once

#include "pickfiles.h"

class PickOutline;
class PickSequenceClass;
class PickSequenceLink;

struct PickSetupResult
{
    QStringList fileList;        // the pick file list File1 ("*.stm" in PicksFolder)
    QList<PickFileIssue> issues; // group files that were damaged, in reading order
};

// Sets the picks up afresh (start-up, a new song, before a song is read): deletes
// "SEQUENCE PICKS.stm", clears the outline and the collection, reads the default group
// "TEST STRUM.INI" and makes its first pick the default (key 1, part of the song) and the
// working pick (key 0), then reads every group of the pick file list. The caller gives a
// fresh sequence; with one, its cell 0 is given pick 1.
PickSetupResult initPicks(PickSequenceClass &picks, PickOutline &outline, const PicksFolders &folders,
                          PickSequenceLink *sequence = nullptr);
// The same without deleting anything: for tools that read songs and leave the folder alone.
PickSetupResult loadPicks(PickSequenceClass &picks, PickOutline &outline, const PicksFolders &folders,
                          PickSequenceLink *sequence = nullptr);
