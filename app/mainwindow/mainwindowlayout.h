#pragma once

class MDIForm1;

// Where the main window's controls sit: the places of the designed 800 x 600 window (pixels of
// 15 twips, relative to each control's parent), which the start-up scales to the screen (later
// layouts come from the settings); and the guitar area with the string panel SSPanel5 between the
// side panels, on the guitar's body side: at the right for a right-handed guitar, at the left with
// the string lines turned towards the guitar for a left-handed one.
class MainWindowLayout
{
public:
    explicit MainWindowLayout(MDIForm1 &window) : m_window(window) {}

    // Every control at its designed place.
    void applyDesign();
    // Places the guitar area and the string panel. Returns true when the fretboard window shows a
    // picture of a fixed size, which is then placed in the area: centred on the strings
    // vertically, a picture larger than the area clipped on the side away from the nut.
    bool placeGuitar(bool leftHanded);
    // The string panel's buttons and lines back in their right-handed places, in which the layout
    // is captured and restored.
    void unflipStringPanel();

private:
    // Swaps the string panel's buttons and lines left for right.
    void flipStringPanel();

    MDIForm1 &m_window;
};
