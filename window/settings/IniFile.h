// A small INI-file editor: reads the file, changes only the keys it writes,
// keeps every other line byte for byte, matches section and key names without
// regard to case, and replaces the file in one step. A line ends at an LF, a
// CR LF or a CR alone; a UTF-8 byte-order mark before the first line is kept.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class TIniFile {
public:
    // Reads `path`; a missing or unreadable file reads as empty.
    explicit TIniFile(QString path);

    // The integer under `key` in `section`, or `defaultValue` when the key is
    // missing or its text is not a decimal integer.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Sets `key` in `section` (adding either when missing), in memory.
    void WriteInteger(const QString& section, const QString& key, int value);
    // Writes the lines back; false when the file cannot be written.
    bool UpdateFile() const;

private:
    struct Line {
        QByteArray text;  // without its line break
        QByteArray ending; // the line break as read ("\r\n", "\n", "\r" or none)
    };
    // Index of the section's header line, or -1.
    qsizetype findSection(const QByteArray& section) const;
    // Index of the key's line within the section that starts at `header`, or -1.
    qsizetype findKey(qsizetype header, const QByteArray& key) const;
    // Index just past the section's last non-blank line.
    qsizetype sectionEnd(qsizetype header) const;
    QByteArray newLineEnding() const;

    QString path;
    QByteArray byteOrderMark; // as read: the UTF-8 one, or none
    std::vector<Line> lines;
};
