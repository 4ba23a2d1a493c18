/*
 * Keeps an ordered list of paths without duplicates and moves it to and from the settings.
 * SameFile decides what counts as a duplicate, and add, remove and read consult it through takeOut
 * or lists. These three and clear end with changed(), even when the list came out the same.
 */
#include "window/document/RecentFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "window/settings/IniFile.h"

namespace {

const QString Section = QStringLiteral("RecentFiles");

// The key of the `number`th file, from 1.
QString FileKey(qsizetype number)
{
    return QStringLiteral("File%1").arg(number);
}

// Two names of one file: the same absolute path, or, for files that exist,
// the same path once links are followed.
bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a), second(b);
    if (first.absoluteFilePath() == second.absoluteFilePath())
        return true;
    // The canonical path is empty for a file that doesn't exist; without the check below, two
    // missing files would count as one.
    const QString canonical = first.canonicalFilePath();
    return !canonical.isEmpty() && canonical == second.canonicalFilePath();
}

} // namespace

bool TRecentFiles::lists(const QString& path) const
{
    return std::any_of(list.begin(), list.end(), [&](const QString& entry) { return SameFile(entry, path); });
}

void TRecentFiles::takeOut(const QString& path)
{
    list.removeIf([&](const QString& entry) { return SameFile(entry, path); });
}

void TRecentFiles::add(const QString& path)
{
    // Taking the old entry out first turns a repeated add into a move to the front, so a full list
    // of 8 loses nothing.
    takeOut(path);
    list.prepend(QFileInfo(path).absoluteFilePath());
    if (list.size() > Limit)
        list.resize(Limit);
    emit changed();
}

void TRecentFiles::remove(const QString& path)
{
    takeOut(path);
    emit changed();
}

void TRecentFiles::clear()
{
    list.clear();
    emit changed();
}

QString TRecentFiles::lastFolder() const
{
    if (list.isEmpty())
        return {};
    const QFileInfo folder(QFileInfo(list.first()).absolutePath());
    return folder.isDir() ? folder.filePath() : QString();
}

void TRecentFiles::read(const TIniFile& settings)
{
    // An empty or already listed key is skipped without ending the loop, so a gap doesn't hide
    // later files. With 3 files listed, at most 5 are added.
    for (qsizetype number = 1; number <= Limit && list.size() < Limit; ++number) {
        const QByteArray name = settings.ReadString(Section, FileKey(number), {});
        if (const QString path = QFile::decodeName(name); !name.isEmpty() && !lists(path))
            list.append(QFileInfo(path).absoluteFilePath());
    }
    emit changed();
}

void TRecentFiles::write(TIniFile& settings) const
{
    // A refused path doesn't use up its number: if the second of three is refused, the third
    // becomes File2, and File3 to File8 are deleted.
    qsizetype written = 0;
    for (const QString& path : list)
        if (settings.WriteString(Section, FileKey(written + 1), QFile::encodeName(path)))
            ++written;
    for (qsizetype number = written + 1; number <= Limit; ++number)
        settings.DeleteKey(Section, FileKey(number));
}
