#pragma once

#include "guitargeometry.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class SettingsStore;

// A picture read ahead of its display on a thread of its own. The fretboard window makes it and
// takes it back when it displays the guitar; the guitar settings only keep it until then.
class PicturePreload
{
public:
    virtual ~PicturePreload() = default;
};

// The guitar settings and the picture's description: which picture, how large, right- or
// left-handed, lap or mirror view. The fretboard window paints from what this gives it.
class GuitarGraphics : public QObject
{
    Q_OBJECT
public:
    // guitarFolder: the folder of the pictures and their description files. Reads the settings
    // and the description file of the chosen picture (a failure there leaves zeros).
    GuitarGraphics(SettingsStore &settings, QString guitarFolder, QObject *parent = nullptr);
    // The shipped guitar folder and a folder of the user's own guitars beside it: a name the
    // shipped folder does not hold is looked for in the user's.
    GuitarGraphics(SettingsStore &settings, QString guitarFolder, QString userFolder, QObject *parent = nullptr);

    // Selects a picture name (blanks removed, lower case) for the next display; not saved.
    void GetImage(const QString &fileName);
    QString GuitarFile() const { return m_name; }
    // Makes the selected picture current with size pScrollValue / 100 and saves its name.
    void Consolidate(double pScrollValue);
    void SaveGuitarName();

    double ScaleSize() const { return m_scaleSize; }
    // NewScaleFactor: 0 (and any size that is not a positive number) is ignored; otherwise the
    // size is kept and saved, and the description file is read again.
    void setScaleSize(double value);
    int Orientation() const { return m_orientation; }
    // NewOrientation: only 1 (right-handed) and -1 (left-handed) are taken; saved.
    void setOrientation(int value);
    int Mirror() const { return m_mirror; }
    // Only 1 (lap view) and -1 (mirror view) are taken; the screen layout is told through
    // mirrorChanged, which saves the setting and turns the string controls.
    void setMirror(int value);

    // The folder that holds the selected picture's description (the shipped one when none does).
    QString guitarFolder() const { return folderOf(m_name); }
    QString descriptionFile() const;
    // The guitars to choose from: the description files (names without an extension) of the
    // shipped folder and the user's, each name once, sorted.
    QStringList guitarNames() const;
    // The pictures of guitar `name`, in the order they are tried ("jpg", then "bmp"); none when
    // the name is not a plain file name.
    QStringList picturePaths(const QString &name) const;
    // Reads the description file of the selected picture again; returns false when a value
    // could not be read (description().error says which).
    bool readDescription();
    const GuitarDescription &description() const { return m_description; }

    // The picture to load: the "jpg" picture, else the "bmp" one. When neither can be loaded the
    // picture name goes back to the default ("acoustic1", saved) and `failed` is set: the caller
    // reports the error and asks for a restart.
    struct PictureChoice
    {
        QString path;
        bool failed = false;
    };
    PictureChoice choosePicture(const std::function<bool(const QString &path)> &canLoad);
    // The pictures choosePicture tries, in order (none when the name is not a plain file name).
    QStringList picturePaths() const { return picturePaths(m_name); }

    // A picture being read ahead for the next display (replaces one kept before).
    void keepPreload(std::unique_ptr<PicturePreload> preload) { m_preload = std::move(preload); }
    std::unique_ptr<PicturePreload> takePreload() { return std::move(m_preload); }

    // The layout for a picture of the given size on a main window whose inner area is
    // innerWidth x innerHeight twips. The user's size is a minimum: a picture smaller than the
    // window is enlarged until it covers it (that size becomes ScaleSize).
    GuitarLayout layout(int pictureWidth, int pictureHeight, double innerWidth, double innerHeight,
                        const ScreenFactors &screen);

    static QString defaultPicture() { return QStringLiteral("acoustic1"); }

signals:
    void mirrorChanged(int mirror);
    void orientationChanged(int orientation);
    // The number of frets of the picture just read (for the chord finder's NumberFrets).
    void numberFretsRead(int frets);

private:
    static QString cleanName(const QString &name);
    QString folderOf(const QString &name) const;

    SettingsStore &m_settings;
    QString m_folder;
    QString m_userFolder;
    QString m_name;
    double m_scaleSize = 2;
    int m_orientation = 1;
    int m_mirror = 1;
    GuitarDescription m_description;
    std::unique_ptr<PicturePreload> m_preload;
};
