#pragma once

class MDIForm1;
class StringTable;

// Captions and tooltips of the main window from the string table.
class Language
{
public:
    // Menus, the task tabs, buttons and labels, the melody-match list, the window caption.
    static void MDIForm(MDIForm1 &window, const StringTable &strings);
};
