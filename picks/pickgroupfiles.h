#pragma once

#include <QByteArray>
#include <QString>

// File operations of the pick groups manager. Every target is written through QSaveFile and read
// back before the caller may delete anything it was copied from; nothing is ever replaced unless
// the caller asks for it.
namespace PickGroupFiles {

// Failure numbers, as the standard error message shows them.
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int PathFileAccessError = 75;

struct Result
{
    int number = 0; // 0: done
    QString description;

    explicit operator bool() const { return number == 0; }
};

// The entry of `folder` whose name equals fileName regardless of case (group names are upper-cased
// on reading, so "Alpha.stm" is the group ALPHA), or folder + fileName when there is none.
QString entryPath(const QString &folder, const QString &fileName);
bool entryExists(const QString &folder, const QString &fileName);

// Writes the whole file through QSaveFile: the file already there stays as it was unless every
// byte was written.
Result writeWhole(const QString &path, const QByteArray &bytes);
// Copies source to target and checks the copy byte for byte. An existing target is refused
// (FileAlreadyExists) unless replace is true; a missing source is FileNotFound.
Result copyVerified(const QString &source, const QString &target, bool replace = false);
// Renames without replacing anything; a missing source is FileNotFound.
Result renameFile(const QString &source, const QString &target);
// Deletes a file; a missing one is FileNotFound.
Result removeFile(const QString &path);
// The whole file, or a null array when it cannot be read.
QByteArray readAll(const QString &path);

} // namespace PickGroupFiles
