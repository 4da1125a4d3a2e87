#pragma once

#include <QString>

// What the chord tools and the chord selector ask of the player. The sound part of the program
// implements it; while no player is installed the tools hold a null pointer and nothing sounds.
class ChordPlayer
{
public:
    virtual ~ChordPlayer() = default;

    // Plays the current chord once with the current pick (nothing while a pass is playing or the
    // device has failed).
    virtual void PlayOnce() = 0;
    // Starts (on) or ends (off) one note; note as the chord model counts it.
    virtual void PlayNote(int note, bool on) = 0;
    // Stops everything that sounds.
    virtual void SilenceOutput() = 0;
    // Stops all automatic backing.
    virtual void stopAllJazz() = 0;
    // Plays the base chord's melody (the scale) with the chord, or the melody alone (jazzOnly).
    virtual void PlayMelody(bool jazzOnly) = 0;
    // The melody volume for scale practice, and back to the user's volume.
    virtual void setRequiredMelVol() = 0;
    virtual void restoreMelVol() = 0;
    // The practice tempo factor (1 = as set).
    virtual void setPracticeTempo(double factor) = 0;
    // The scale named in the player's display ("Major C"); empty for none.
    virtual void setScaleName(const QString &name) = 0;
    // Whether the output device reported an error (then no note is started).
    virtual bool midiErrorPending() const = 0;
};
