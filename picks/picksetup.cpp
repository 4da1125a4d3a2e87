/*
 * Builds the pick collection from the pick group files. initPicks deletes the sequence group file
 * and then does all that loadPicks does. loadPicks clears the outline and the collection, wires
 * both to the outline and the optional sequence, and reads the default group. It then makes key 1
 * part of the song, copies it to the working key 0, reads each listed group, and gives sequence
 * cell 0 pick 1.
 */
#include "picksetup.h"

#include "pickoutline.h"
#include "picksequence.h"

#include <QFile>

PickSetupResult initPicks(PickSequenceClass &picks, PickOutline &outline, const PicksFolders &folders,
                          PickSequenceLink *sequence)
{
    QFile::remove(folders.PicksFolder + PickFiles::SequenceGroupFile);
    return loadPicks(picks, outline, folders, sequence);
}

PickSetupResult loadPicks(PickSequenceClass &picks, PickOutline &outline, const PicksFolders &folders,
                          PickSequenceLink *sequence)
{
    PickSetupResult result;
    outline.Clear();
    picks.clear();
    picks.setOutline(&outline);
    picks.setSequenceLink(sequence);

    result.fileList = PickFiles::groupFileList(folders.PicksFolder);

    StrumListClass reader(picks, folders.PicksFolder);
    reader.Offset = 0;
    result.issues += reader.addFile(outline, PickFiles::DefaultGroupFile);

    // setInSequence acts on the current pick, so the pointer has to be on key 1 before it.
    picks.setCurrentPointer(PickSequenceClass::DefaultPickKey);
    picks.setInSequence(true);
    picks.transferPick(PickSequenceClass::DefaultPickKey, PickSequenceClass::WorkingPickKey);

    // Issues pile up in reading order, the default group's first.
    for (const QString &file : std::as_const(result.fileList))
        result.issues += reader.addFile(outline, file);

    if (sequence)
        sequence->initialiseSequence();
    outline.setListIndex(1);
    outline.setExpand(0, true);
    if (sequence) {
        sequence->setSequencePointer(0);
        sequence->setStrumChoice(PickSequenceClass::DefaultPickKey);
    }
    // Key 1 is made current again, whatever the group reading and sequence calls left current.
    picks.setCurrentPointer(PickSequenceClass::DefaultPickKey);
    return result;
}
