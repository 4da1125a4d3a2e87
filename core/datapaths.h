#pragma once

#include <QString>

// Where the program's files live.
//  - Shipped tables (chord types, shapes, tunings, pictures, help ...) are read-only and come
//    from the installed share folder, or from the source tree when run from a build.
//  - The folder the program writes into (picks, songs) is a per-user data root, seeded with
//    the shipped picks and lessons on first use.
// TBN_DATA_DIR overrides the shipped folder; TBN_USER_DATA (or --data-root) the user's.
class DataPaths
{
public:
    DataPaths(QString shippedDir, QString userRoot);
    // Works the folders out from the environment and the program's own location.
    static DataPaths fromEnvironment(const QString &userRootOverride = QString());

    const QString &shippedDir() const { return m_shippedDir; }
    const QString &userRoot() const { return m_userRoot; }

    // A shipped read-only file, by its name relative to the data folder ("Chords.INI").
    QString shippedFile(const QString &relative) const;
    // A file or folder under the user's data root ("Picks/", "Sequences/").
    QString userPath(const QString &relative) const;

    // Creates the user's data root and copies the shipped folders that the program writes
    // into (Picks, Lessons) when they are missing there, and makes the empty folders it keeps
    // (Sequences, the user's own guitars in guitar/). Existing user files are never touched.
    bool seedUserRoot(QString *error = nullptr) const;

private:
    QString m_shippedDir;
    QString m_userRoot;
};
