#include "window/document/EditorCapacity.h"

#include <cstdlib>
#include <new>

#include "window/WindowError.h"

namespace {

// The editor's memory for one byte of a worksheet: its text, its blocks and
// their layouts, and the colouring's formats (about 15 measured, with room).
constexpr qint64 EditorBytesPerFileByte = 24;

QString Megabytes(qint64 bytes)
{
    return QString::number((bytes + (qint64(1) << 20) - 1) >> 20);
}

} // namespace

void CheckEditorCanHold(const QString& path, qint64 bytes)
{
    if (bytes > EditorMaxFileBytes)
        FailCommand(QStringLiteral("Файл «%1» не открыт: его размер %2 МБ больше предела в %3 МБ")
                        .arg(path, Megabytes(bytes), Megabytes(EditorMaxFileBytes)));
    // Asked for at once, the memory is refused where the system or a limit
    // on the program's address space would refuse it later, piece by piece.
    // The pointer is volatile so that the compiler keeps the unused block.
    void* volatile probe = std::malloc(static_cast<std::size_t>(bytes * EditorBytesPerFileByte));
    if (!probe)
        throw std::bad_alloc();
    std::free(probe);
}
