// libFuzzer target: any file, opened into the editor and saved again, comes
// back with every line break made CR LF and no other byte changed.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "projectfile/ProjectLineBreaks.h"
#include "tests/fuzz/FuzzFiles.h"
#include "window/document/ProjectFile.h"

namespace {

QPlainTextEdit* editor;
QString openedPath;
QString savedPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "project_file_fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    static QTemporaryDir folder;
    static QPlainTextEdit theEditor;
    editor = &theEditor;
    openedPath = folder.filePath(QStringLiteral("opened.mv"));
    savedPath = folder.filePath(QStringLiteral("saved.mv"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray original = WriteInput(openedPath, data, size);
    try {
        editor->setPlainText(LoadProjectText(openedPath));
        SaveProjectText(savedPath, *editor->document());
        // The editor's deferred layout requests would otherwise pile up.
        QCoreApplication::sendPostedEvents();
    } catch (const std::runtime_error&) {
        __builtin_trap(); // a file that opened must save
    }
    std::string expected = original.toStdString();
    NormalizeProjectLineBreaks(expected);
    if (ReadBack(savedPath).toStdString() != expected)
        __builtin_trap();
    return 0;
}
