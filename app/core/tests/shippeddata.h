// The shipped data files the tests read: from the folder CTest names in TBN_SOURCE_DATA_DIR, else
// from the source tree's data folder that the test program was built with (a TBN_SOURCE_DATA_DIR
// definition of its target). Header only: test folders add this folder to their include path.
#pragma once

#include <QDir>
#include <QString>

#ifndef TBN_SOURCE_DATA_DIR
#error "a test program that reads the shipped data defines TBN_SOURCE_DATA_DIR"
#endif

inline QDir shippedDataFolder()
{
    const QString env = qEnvironmentVariable("TBN_SOURCE_DATA_DIR");
    return QDir(env.isEmpty() ? QStringLiteral(TBN_SOURCE_DATA_DIR) : env);
}

// A file or folder of the shipped data, by its name there ("Strings.txt", "guitar").
inline QString shippedFile(const QString &name)
{
    return shippedDataFolder().filePath(name);
}
