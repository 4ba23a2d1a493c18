// A small INI-file editor: reads the file, changes only the keys it writes,
// keeps every other line byte for byte, matches section and key names without
// regard to case, and replaces the file in one step, or writes it in place in
// a folder that takes no new file. A line ends at an LF, a CR LF or a CR
// alone; a UTF-8 byte-order mark before the first line is kept.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// What writing the file back came to: true when the file holds the lines;
// otherwise `failure` says why not.
struct TIniUpdate {
    QString failure;
    explicit operator bool() const { return failure.isEmpty(); }
};

class TIniFile {
public:
    // Reads `path`; a missing or unreadable file reads as empty. An empty
    // path is no file at all (a window opened without settings): nothing is
    // read, and nothing written.
    explicit TIniFile(QString path);

    // The integer under `key` in `section`, or `defaultValue` when the key is
    // missing or its text is not a decimal integer.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Sets `key` in `section` (adding either when missing), in memory.
    void WriteInteger(const QString& section, const QString& key, int value);
    // The bytes after the '=' of `key` in `section`, blanks before them
    // dropped, or `defaultValue` when the key is missing. What they encode is
    // the caller's to say.
    QByteArray ReadString(const QString& section, const QString& key, const QByteArray& defaultValue) const;
    // Sets `key` in `section` to `value` as WriteInteger sets a number; false,
    // and nothing set, for a value that would not read back: one with a line
    // break, or one that starts with a blank.
    bool WriteString(const QString& section, const QString& key, const QByteArray& value);
    // Takes `key` out of `section`, in memory; the section's other lines stay.
    void DeleteKey(const QString& section, const QString& key);
    // Writes the lines back: replaced in one step, or, where the file's folder
    // takes no new file, written over in place; otherwise the file stays as it was.
    TIniUpdate UpdateFile() const;

private:
    struct Line {
        QByteArray text;  // without its line break
        QByteArray ending; // the line break as read ("\r\n", "\n", "\r" or none)
    };
    // Index of the section's header line, or -1.
    qsizetype findSection(const QByteArray& section) const;
    // Index of the key's line within the section that starts at `header`, or -1.
    qsizetype findKey(qsizetype header, const QByteArray& key) const;
    // Index of the key's line in the section, or -1.
    qsizetype findLine(const QString& section, const QString& key) const;
    // Index just past the section's last non-blank line.
    qsizetype sectionEnd(qsizetype header) const;
    QByteArray newLineEnding() const;

    QString path;
    QByteArray byteOrderMark; // as read: the UTF-8 one, or none
    std::vector<Line> lines;
};
