#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Putting a file the user made in place only when all of it reached the disk.
//
// QSaveFile::commit() alone is not enough: the last buffered bytes are written while it closes
// the temporary file, and a write failing there (a full disk) can still be reported as success,
// leaving a short file in place of the good one. These write, flush and check the error first,
// and commit only then. On any failure the earlier file stays as it was, no temporary file is
// left behind, and the reason (the system's error text) is handed back.

// Writes bytes to a save file the caller has opened for writing, then commits it.
bool commitWhole(QSaveFile &file, const QByteArray &bytes, QString *error = nullptr);

// Opens fileName through a QSaveFile and replaces its contents by bytes, all or nothing.
bool saveWhole(const QString &fileName, const QByteArray &bytes, QString *error = nullptr);
