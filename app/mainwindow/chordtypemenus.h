#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <array>

class QAction;
class QMenu;

// One chord type as the Chord menu lists it.
struct ChordTypeEntry
{
    enum Group { Major, Minor, Augmented, Diminished };
    Group group = Major;
    QString LongName;
};

// The chord-type items of the Chord menu: Major(i), Minor(i), Augmented(i), Diminished(0),
// filled from the chord-type table in its order (majors, minors, augmented, the diminished type).
class ChordTypeMenus : public QObject
{
    Q_OBJECT
public:
    // How many items each group offers at most.
    static constexpr std::array<int, 4> Capacity = {21, 9, 10, 1};

    explicit ChordTypeMenus(QMenu *chordMenu, QObject *parent = nullptr);

    // Replaces the items. Types beyond a group's capacity get no item; their chord type
    // numbers still count, so the items keep the numbers of the table.
    void setChordTypes(const QList<ChordTypeEntry> &types);
    QList<QAction *> items() const { return m_items; }
    void setEnabled(bool on);

signals:
    // The chord type (index into the table) chosen in the menu.
    void chordTypeChosen(int16_t type);

private:
    QMenu *m_menu;
    QList<QAction *> m_items;
    QList<QAction *> m_separators;
};
