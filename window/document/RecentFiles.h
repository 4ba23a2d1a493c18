// The worksheets last opened or saved, most recent first, at most Limit of
// them, each once, by absolute path; kept in the settings file's
// [RecentFiles] section as File1, File2 and on, in the bytes the file system
// names them by.
#pragma once

#include <QObject>
#include <QStringList>

class TIniFile;

class TRecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype Limit = 8;

    using QObject::QObject;

    // The files, most recent first.
    const QStringList& files() const { return list; }
    // `path` goes first; an entry naming the same file (by its absolute or
    // its canonical path) goes, and the oldest beyond the limit.
    void add(const QString& path);
    // Takes out the entries naming the file at `path`.
    void remove(const QString& path);
    void clear();
    // The folder of the most recent file, or nothing when the list is empty
    // or that folder is gone.
    QString lastFolder() const;

    // Adds the files `settings` keeps behind those listed already (the file
    // the command line opened before the settings were read).
    void read(const TIniFile& settings);
    // Puts the list into `settings` and deletes the keys beyond it; a list
    // that is and was empty adds nothing. A path with a line break, which no
    // line of the file can hold, is left out.
    void write(TIniFile& settings) const;

signals:
    void changed();

private:
    // Whether an entry names the file at `path`.
    bool lists(const QString& path) const;
    // Takes out every entry that names the file at `path`.
    void takeOut(const QString& path);

    QStringList list; // absolute paths, most recent first
};
