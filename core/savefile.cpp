#include "savefile.h"

#include <QSaveFile>

namespace {

bool refuse(QSaveFile &file, QString *error)
{
    // The reason first: cancelling replaces the error text by its own.
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    file.commit(); // removes the temporary file now rather than when the object goes
    return false;
}

} // namespace

bool commitWhole(QSaveFile &file, const QByteArray &bytes, QString *error)
{
    if (!file.isOpen()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return refuse(file, error);
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool saveWhole(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return commitWhole(file, bytes, error);
}
