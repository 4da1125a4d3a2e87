/*
 * Works out the two folders the program uses, the read-only shipped data and the writable per-user
 * root, and joins relative names onto them. The shipped folder comes from TBN_DATA_DIR, then from
 * a share folder beside the executable if it holds Chords.INI or Strings.txt, then from the source
 * folder given at build time. The user root comes from the override, then TBN_USER_DATA, then the
 * platform's generic data location. seedUserRoot creates the root, copies shipped files still
 * missing there and makes the empty folders.
 */
#include "datapaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef TBN_SOURCE_DATA_DIR
// Used only as the last fallback for the shipped folder in fromEnvironment.
#define TBN_SOURCE_DATA_DIR ""
#endif

DataPaths::DataPaths(QString shippedDir, QString userRoot)
    : m_shippedDir(std::move(shippedDir)), m_userRoot(std::move(userRoot))
{}

DataPaths DataPaths::fromEnvironment(const QString &userRootOverride)
{
    QString shipped = qEnvironmentVariable("TBN_DATA_DIR");
    // The installed location is tried only when a QCoreApplication exists, as applicationDirPath
    // needs one.
    if (shipped.isEmpty() && QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/guitar-tabulon");
        // The share folder counts as installed data only if one of the two marker files is in it.
        if (QFileInfo(installed + QStringLiteral("/Chords.INI")).exists() ||
            QFileInfo(installed + QStringLiteral("/Strings.txt")).exists())
            shipped = QDir(installed).absolutePath();
    }
    if (shipped.isEmpty())
        shipped = QString::fromUtf8(TBN_SOURCE_DATA_DIR);

    QString user = userRootOverride;
    if (user.isEmpty())
        user = qEnvironmentVariable("TBN_USER_DATA");
    if (user.isEmpty())
        user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/fretlark");
    // cleanPath folds the '..' of the installed path and any doubled separators.
    return DataPaths(QDir::cleanPath(shipped), QDir::cleanPath(user));
}

QString DataPaths::shippedFile(const QString &relative) const
{
    // Plain joining: nothing checks that the file exists.
    return m_shippedDir + QLatin1Char('/') + relative;
}

QString DataPaths::userPath(const QString &relative) const
{
    return m_userRoot + QLatin1Char('/') + relative;
}

bool DataPaths::seedUserRoot(QString *error) const
{
    QDir root(m_userRoot);
    // mkpath(".") creates the root and any missing parents; on failure the error names the root.
    if (!root.mkpath(QStringLiteral("."))) {
        if (error)
            *error = m_userRoot;
        return false;
    }
    for (const QString &folder : {QStringLiteral("Picks"), QStringLiteral("Lessons")}) {
        const QString from = shippedFile(folder);
        // Walks every file below the shipped folder, subfolders included; a missing shipped folder
        // yields no files.
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            // Keeps each file's place below its folder: Picks/a/b under the shipped folder becomes
            // Picks/a/b under the user root.
            const QString target = userPath(folder + QLatin1Char('/') + QDir(from).relativeFilePath(source));
            // Files already there are left alone, so seeding again only fills gaps.
            if (QFileInfo::exists(target))
                continue;
            QDir().mkpath(QFileInfo(target).absolutePath());
            // The first failed copy stops seeding and names its target; files copied before it
            // stay.
            if (!QFile::copy(source, target)) {
                if (error)
                    *error = target;
                return false;
            }
            // Copies of read-only installed files must stay editable by the user.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        }
    }
    // These folders have no shipped content and are created empty; existing ones are left as they
    // are.
    for (const QString &folder : {QStringLiteral("Picks/backup"), QStringLiteral("Picks/library"),
                                  QStringLiteral("Sequences"), QStringLiteral("guitar")})
        root.mkpath(folder);
    return true;
}
