// Project files: the editor's text byte for byte in Windows-1251, CR LF line
// breaks, no header and nothing appended. A failure fails the command
// (FailCommand) with a message that names the file and the reason.
#pragma once

#include <QString>

#include <string>

class QTextDocument;

// The text of the project file at `path`, every line break made CR LF, as the
// editor takes it. A file in UTF-16 or UTF-32, known by its byte-order mark,
// is refused.
QString LoadProjectText(const QString& path);

// A project file's bytes as the editor takes them: every line break one
// line feed, each byte a Windows-1251 character.
QString EditorTextOfProjectBytes(std::string bytes);

// Writes the document to `path`, replacing the file only once all of it is
// written. A character that Windows-1251 cannot hold refuses the save before
// anything is written.
void SaveProjectText(const QString& path, const QTextDocument& document);
