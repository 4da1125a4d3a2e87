/*
 * Carries out the file operations of the pick groups manager; each one returns a Result whose
 * number is 0 when done, or a failure number with a description of the form "path: reason".
 * Existing entries are found by a case-insensitive name match within the folder. Copies are
 * written whole through saveWhole and then compared with a fresh read of the target. A rename that
 * changes only letter case goes through a temporary name. No function here deletes a source as
 * part of a copy; removal is always a separate call.
 */
#include "pickgroupfiles.h"

#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PickGroupFiles {

namespace {

// Puts the path first so that every description names its file, e.g. "ALPHA.stm: file not found".
Result failure(int number, const QString &path, const QString &why)
{
    return Result{number, path + QStringLiteral(": ") + why};
}

} // namespace

QString entryPath(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    // Hidden and system entries are listed too, so that a match is found even among them.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    // With no match, this is the plain joined path, which need not exist; it serves as the name of
    // a new file.
    return dir.filePath(fileName);
}

bool entryExists(const QString &folder, const QString &fileName)
{
    return QFileInfo::exists(entryPath(folder, fileName));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.readAll();
    if (bytes.isNull())
        bytes = QByteArray(""); // an empty file is read, not missing
    return bytes;
}

Result writeWhole(const QString &path, const QByteArray &bytes)
{
    // The reason is filled in by saveWhole on failure and becomes the text after the path.
    if (QString reason; !saveWhole(path, bytes, &reason))
        return failure(PathFileAccessError, path, reason);
    return Result{};
}

Result copyVerified(const QString &source, const QString &target, bool replace)
{
    // isFile is false both for a missing source and for a folder of that name, and both are
    // reported as FileNotFound.
    if (!QFileInfo(source).isFile())
        return failure(FileNotFound, source, QStringLiteral("file not found"));
    if (QFileInfo::exists(target) && !replace)
        return failure(FileAlreadyExists, target, QStringLiteral("file already exists"));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failure(PathFileAccessError, source, in.errorString());
    const QByteArray bytes = in.readAll();
    if (const Result written = writeWhole(target, bytes); !written)
        return written;
    // Any difference between the written and the re-read content is a failure, and the target that
    // was written stays where it is.
    if (readAll(target) != bytes)
        return failure(PathFileAccessError, target, QStringLiteral("the copy does not read back as written"));
    return Result{};
}

Result renameFile(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isFile())
        return failure(FileNotFound, source, QStringLiteral("file not found"));
    // Names differing only in case are the same group: go through a free name so that the rename
    // also works where the file system ignores case.
    const bool caseOnly = source.compare(target, Qt::CaseInsensitive) == 0;
    // For a case-only change, the target may be the source itself on a case-insensitive file
    // system, so its existence is not checked.
    if (!caseOnly && QFileInfo::exists(target))
        return failure(FileAlreadyExists, target, QStringLiteral("file already exists"));
    QFile file(source);
    if (caseOnly) {
        // E.g. "alpha.stm" to "ALPHA.stm" goes to "ALPHA.stm.renaming" and then on to "ALPHA.stm";
        // if a file with the temporary name already exists, the rename is refused rather than
        // overwriting it.
        const QString step = target + QStringLiteral(".renaming");
        if (QFileInfo::exists(step) || !file.rename(step))
            return failure(PathFileAccessError, source, file.errorString());
    }
    if (!file.rename(target)) {
        const Result fault = failure(PathFileAccessError, source, file.errorString());
        // QFile now carries the temporary name, so this moves the file back to its source name
        // instead of leaving it under ".renaming".
        if (caseOnly)
            file.rename(source);
        return fault;
    }
    return Result{};
}

Result removeFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return failure(FileNotFound, path, QStringLiteral("file not found"));
    if (!file.remove())
        return failure(PathFileAccessError, path, file.errorString());
    return Result{};
}

} // namespace PickGroupFiles
