/*
 * Every change to the document starts two timers, and whichever runs out first has the reader
 * collect the text, which then goes to the writer with the path and time of that moment. keepNow()
 * bypasses the timers and the reader and takes the text directly. The document's modified flag
 * decides whether there is anything to write.
 */
#include "window/recovery/RecoveryKeeper.h"

#include <QDateTime>
#include <QTextDocument>
#include <QTimer>

#include "window/recovery/RecoveryWriter.h"
#include "window/run/EditorTextReader.h"

namespace {

// The pause in typing after which the text is written.
constexpr int TypingPause = 2000;
// The longest time typing goes on with the text not taken.
constexpr int LongestUnwritten = 30000;

} // namespace

TRecoveryKeeper::TRecoveryKeeper(const QString& folder, QTextDocument& document, QObject* parent)
    : QObject(parent), document(document), writer(new TRecoveryWriter(folder, this)),
      reader(new TEditorTextReader(document, this)), pause(new QTimer(this)), deadline(new QTimer(this))
{
    pause->setSingleShot(true);
    pause->setInterval(TypingPause);
    deadline->setSingleShot(true);
    deadline->setInterval(LongestUnwritten);
    connect(pause, &QTimer::timeout, this, &TRecoveryKeeper::readText);
    connect(deadline, &QTimer::timeout, this, &TRecoveryKeeper::readText);
    connect(&document, &QTextDocument::contentsChange, this, &TRecoveryKeeper::changed);
    connect(writer, &TRecoveryWriter::failed, this, &TRecoveryKeeper::failed);
    connect(writer, &TRecoveryWriter::written, this, &TRecoveryKeeper::written);
}

TRecoveryKeeper::~TRecoveryKeeper()
{
    // Deleted here, not left to ~QObject, so that it goes while this object is still a whole
    // TRecoveryKeeper.
    delete writer;
}

void TRecoveryKeeper::setDocumentPath(const QString& path)
{
    documentPath = path;
}

// The reading goes on with the text as it is now.
void TRecoveryKeeper::changed(int position, int removed, int added)
{
    reader->follow(position, removed, added);
    pause->start();
    // `pause` restarts at each change but `deadline` does not: with a keystroke every second
    // `pause` never runs out, and `deadline` still fires 30 seconds after the first one.
    if (!deadline->isActive())
        deadline->start();
}

void TRecoveryKeeper::readText()
{
    if (!document.isModified() || reader->reading())
        return;
    pause->stop();
    deadline->stop();
    reader->read([this](QString text) {
        // This runs when the reader delivers the text, so a path set during the reading is the one
        // written.
        writer->write({documentPath, QDateTime::currentDateTimeUtc(), std::move(text)});
    });
}

QString TRecoveryKeeper::keepNow()
{
    pause->stop();
    deadline->stop();
    reader->abandon();
    if (!document.isModified())
        return {};
    return writer->writeNow({documentPath, QDateTime::currentDateTimeUtc(), document.toRawText()});
}

void TRecoveryKeeper::discard()
{
    pause->stop();
    deadline->stop();
    reader->abandon();
    // The timers and the reader are stopped first, or a reading under way could write the file
    // again after its removal.
    writer->remove();
}

std::vector<TOrphanRecovery> TRecoveryKeeper::orphans()
{
    return writer->orphans();
}

QString TRecoveryKeeper::adopt(TOrphanRecovery& orphan)
{
    return writer->adopt(orphan);
}
