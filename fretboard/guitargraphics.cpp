/*
 * Keeps the guitar choice and view settings in a SettingsStore and reads the chosen picture's
 * description file. The constructor loads the picture name, size, handedness and mirror from the
 * store, falling back to defaults for anything unreadable, and then reads the description.
 * setScaleSize and layout reread the description or enlarge the size. Description and picture
 * files are looked up in the shipped folder first, then in the user's folder, with the file name's
 * case ignored. choosePicture tries the jpg path, then the bmp path, and resets the name to the
 * default when neither loads.
 */
#include "guitargraphics.h"

#include "helpers.h"
#include "settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

const QString kFileSection = QStringLiteral("Guitar File");
const QString kSizeSection = QStringLiteral("Guitar size");

// A setting that must be one of 1 and -1; anything else leaves `fallback`.
int plusMinusOne(const QString &text, int fallback)
{
    bool ok = false;
    const double v = TrimAtNull(text).toDouble(&ok);
    // The text is compared as a number, so "1.0" or " -1 " pass, while 0, 2 or a blank give the
    // fallback.
    if (ok && (v == 1 || v == -1))
        return static_cast<int>(v);
    return fallback;
}

} // namespace

GuitarGraphics::GuitarGraphics(SettingsStore &settings, QString guitarFolder, QObject *parent)
    : GuitarGraphics(settings, std::move(guitarFolder), QString(), parent)
{}

GuitarGraphics::GuitarGraphics(SettingsStore &settings, QString guitarFolder, QString userFolder, QObject *parent)
    : QObject(parent), m_settings(settings), m_folder(std::move(guitarFolder)), m_userFolder(std::move(userFolder))
{
    m_mirror = plusMinusOne(m_settings.get(kFileSection, QStringLiteral("Mirror")), 1);
    m_name = cleanName(m_settings.get(kFileSection, QStringLiteral("GuitarF")));
    // A blank or empty saved name falls back to the default picture.
    if (m_name.isEmpty())
        m_name = defaultPicture();
    bool ok = false;
    const double size = TrimAtNull(m_settings.get(kSizeSection, QStringLiteral("Scale factor"))).toDouble(&ok);
    // An unreadable size, or one outside 1..4, gives 2. setScaleSize accepts any positive finite
    // value, so a saved size above 4 reads back here as 2.
    m_scaleSize = ok && size >= 1 && size <= 4 ? size : 2;
    m_orientation = plusMinusOne(m_settings.get(kSizeSection, QStringLiteral("Left handed")), 1);
    readDescription(); // a damaged description leaves zeros here; displaying reports it
}

QString GuitarGraphics::cleanName(const QString &name)
{
    return TrimAtNull(name).toLower();
}

void GuitarGraphics::GetImage(const QString &fileName)
{
    m_name = cleanName(fileName);
}

void GuitarGraphics::Consolidate(double pScrollValue)
{
    // pScrollValue is a percentage, so 250 gives size 2.5. Setting the size also rereads the
    // description of the name GetImage selected. A zero value skips both the size and the reread,
    // but the name is still saved.
    setScaleSize(pScrollValue / 100);
    SaveGuitarName();
}

void GuitarGraphics::SaveGuitarName()
{
    m_settings.save(kFileSection, QStringLiteral("GuitarF"), m_name);
}

void GuitarGraphics::setScaleSize(double value)
{
    // The negated comparison also rejects NaN.
    if (!(value > 0) || !std::isfinite(value))
        return;
    m_scaleSize = value;
    m_settings.save(kSizeSection, QStringLiteral("Scale factor"), QString::number(value));
    readDescription();
}

void GuitarGraphics::setOrientation(int value)
{
    if (value != 1 && value != -1)
        return;
    m_orientation = value;
    m_settings.save(kSizeSection, QStringLiteral("Left handed"), QString::number(value));
    emit orientationChanged(value);
}

void GuitarGraphics::setMirror(int value)
{
    if (value != 1 && value != -1)
        return;
    m_mirror = value;
    // Only the member changes and the signal is emitted; nothing is written to the store here.
    emit mirrorChanged(value);
}

namespace {

// A name that reaches outside the guitar folder is never looked up.
bool plainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

bool isDescription(const QFileInfo &f)
{
    // Description files have no extension and are not hidden, which keeps the .jpg and .bmp
    // pictures out of the list.
    return f.isFile() && f.suffix().isEmpty() && !f.fileName().startsWith(QLatin1Char('.'));
}

// The file of that name in the folder, its case ignored (picture names are kept in lower case,
// a guitar the user adds may not be); the exact path when there is none.
QString fileIn(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(fileName);
    // An existing exact path is used as it is. Names with wildcard characters skip the search,
    // because entryList would treat them as patterns. Its name filters match without regard to
    // case by default.
    if (QFileInfo::exists(exact) || fileName.contains(QRegularExpression(QStringLiteral("[*?\\[]"))))
        return exact;
    const QStringList found = dir.entryList({fileName}, QDir::Files);
    // When several case variants exist, the first entry listed is used.
    return found.isEmpty() ? exact : dir.filePath(found.constFirst());
}

} // namespace

QString GuitarGraphics::folderOf(const QString &name) const
{
    // The user folder is consulted only when one exists, the name is plain and the shipped folder
    // lacks the file. Otherwise the shipped folder is returned, even when neither folder holds the
    // file.
    if (m_userFolder.isEmpty() || !plainName(name) || QFileInfo(fileIn(m_folder, name)).isFile())
        return m_folder;
    return QFileInfo(fileIn(m_userFolder, name)).isFile() ? m_userFolder : m_folder;
}

QString GuitarGraphics::descriptionFile() const
{
    return fileIn(guitarFolder(), m_name);
}

QStringList GuitarGraphics::guitarNames() const
{
    QStringList names;
    // Names are lowercased, so a file in both folders, or in two cases, is listed once. The final
    // sort makes the order depend only on the names.
    for (const QString &folder : {m_folder, m_userFolder}) {
        if (folder.isEmpty())
            continue;
        for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
            const QString name = f.fileName().toLower();
            if (isDescription(f) && plainName(name) && !names.contains(name))
                names << name;
        }
    }
    names.sort();
    return names;
}

bool GuitarGraphics::readDescription()
{
    m_description = readGuitarDescription(descriptionFile());
    // This is emitted even when reading failed; a fret count that could not be read gives 0.
    emit numberFretsRead(m_description.numberFrets);
    return m_description.ok();
}

QStringList GuitarGraphics::picturePaths(const QString &name) const
{
    QStringList paths;
    if (plainName(name)) {
        const QString folder = folderOf(name);
        // Both paths are returned whether or not the files exist. A name that is not plain gives
        // no paths, so choosePicture goes straight to the default.
        for (const char *ext : {"jpg", "bmp"})
            paths.append(fileIn(folder, name + QLatin1Char('.') + QLatin1String(ext)));
    }
    return paths;
}

GuitarGraphics::PictureChoice GuitarGraphics::choosePicture(const std::function<bool(const QString &)> &canLoad)
{
    for (const QString &path : picturePaths()) {
        if (canLoad(path))
            return {path, false};
    }
    // The reset name is saved, but the description is not reread here, so description() still
    // belongs to the failed name until readDescription runs.
    m_name = defaultPicture();
    SaveGuitarName();
    return {QString(), true};
}

GuitarLayout GuitarGraphics::layout(int pictureWidth, int pictureHeight, double innerWidth, double innerHeight,
                                    const ScreenFactors &screen)
{
    const double covering = GuitarLayout::coveringScaleSize(m_description, pictureWidth, pictureHeight, m_scaleSize,
                                                            screen, innerWidth, innerHeight);
    // Only an enlarged size is stored, which saves it and rereads the description. The layout is
    // then built from the new m_scaleSize.
    if (covering != m_scaleSize)
        setScaleSize(covering);
    return GuitarLayout(m_description, pictureWidth, pictureHeight, m_scaleSize, screen, m_orientation, m_mirror);
}
