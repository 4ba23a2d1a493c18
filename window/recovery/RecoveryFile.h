// A recovery file: the text of a document not saved, with what is needed to
// offer it back. A header of "key=value" lines, a blank line, then the text
// as a project file holds it (Windows-1251, CR LF), or in UTF-8 when it has a
// character the code page lacks, so that nothing typed is lost. The text's
// length and SHA-256 in the header tell a whole file from a damaged one.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <variant>

struct TRecoveryContent {
    QString documentPath; // the file the document came from or was saved to; empty while untitled
    QDateTime time;       // when the text was taken
    QString text;         // the editor's text: written from its raw text, read with line feeds
};

// The file's bytes for `content`, whose text goes once it is encoded, so
// that a huge one is not held twice while the file is written.
QByteArray RecoveryFileBytes(TRecoveryContent content);

// The content of a recovery file's bytes, or why they are not one: the
// reason as the user reads it.
std::variant<TRecoveryContent, QString> ParseRecoveryFile(const QByteArray& bytes);

// The content of the recovery file at `path`, or why it cannot be read.
std::variant<TRecoveryContent, QString> ReadRecoveryFile(const QString& path);
