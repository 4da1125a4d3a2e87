// The shipped data files the tests read: from the folder CTest names in TBN_SOURCE_DATA_DIR, else
// from the source tree's data folder the test program was built with (TbnTestSupport defines
// TBN_SOURCE_DATA_DIR for every target that links it).
#pragma once

#include <QDir>
#include <QString>

#ifndef TBN_SOURCE_DATA_DIR
#error "link TbnTestSupport: it names the shipped data folder (TBN_SOURCE_DATA_DIR)"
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
