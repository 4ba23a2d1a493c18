// Keeps the text of a document not saved in its recovery file: a few seconds
// after typing pauses, and at least every half minute while it goes on. The
// text is read between keystrokes and written on the writer's thread; once
// the document is saved or given up (its owner says so), its file goes.
#pragma once

#include <QObject>
#include <QString>

#include <vector>

#include "window/recovery/RecoveryStore.h"

class QTextDocument;
class QTimer;
class TEditorTextReader;
class TRecoveryWriter;

class TRecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // Keeps `document`'s text in `folder`.
    TRecoveryKeeper(const QString& folder, QTextDocument& document, QObject* parent = nullptr);
    // The writer finishes first; a file not discarded stays for the next start.
    ~TRecoveryKeeper() override;

    // The file the document came from or is saved to; empty while untitled.
    void setDocumentPath(const QString& path);
    // The text written now, when it has unsaved changes, and on disk on
    // return, for a program about to end. Empty, or why it was not written.
    QString keepNow();
    // The document is saved or given up, or the program ends cleanly: its file goes.
    void discard();

    // The recovery files of programs that have ended, each held by this one.
    std::vector<TOrphanRecovery> orphans();
    // `orphan`'s file, whose text the document now holds, becomes its own. Empty, or why not.
    QString adopt(TOrphanRecovery& orphan);

signals:
    void failed(const QString& reason); // a write did not reach the disk
    void written();                     // one did

private:
    void changed(int position, int removed, int added);
    void readText();

    QTextDocument& document;
    QString documentPath;
    TRecoveryWriter* writer;
    TEditorTextReader* reader; // the text of a write, between keystrokes
    QTimer* pause;             // typing has paused
    QTimer* deadline;          // typing has gone on too long since the text was last taken
};
