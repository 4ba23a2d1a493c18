#include "cli/InputBytes.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <sys/stat.h>

namespace {

constexpr std::size_t BlockSize = 1 << 16;

// Lets the kernel back the whole 2 MiB pages inside a buffer not yet written
// with huge pages: the first write to each then costs one fault, not 512 of
// some microseconds each. Where the kernel gives none, nothing changes.
void AdviseHugePages(char* buffer, std::size_t size)
{
    constexpr std::uintptr_t HugePage = std::uintptr_t{1} << 21;
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = (start + size) & ~(HugePage - 1);
    if (first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

// The first bytes of a regular file, as many as tell its byte-order mark.
std::string FileStart(int descriptor)
{
    char start[Utf8ByteOrderMark.size()];
    ssize_t count = 0;
    do
        count = pread(descriptor, start, sizeof start, 0);
    while (count < 0 && errno == EINTR);
    return {start, static_cast<std::size_t>(std::max<ssize_t>(count, 0))};
}

// Reads the whole stream straight into `bytes`, sized from the file when it
// is a regular one, so that the text is read once and never copied; room
// for an eighth more lets its line breaks be made CR LF in the same buffer.
// A stream that passes its limit is read no further than one byte beyond it.
bool ReadAll(std::FILE* stream, const TSizeLimit& limit, std::string& bytes)
{
    const int descriptor = fileno(stream);
    struct stat status {};
    std::size_t room = BlockSize;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        if (static_cast<std::size_t>(status.st_size) > limit.of(FileStart(descriptor))) {
            errno = EFBIG;
            return false;
        }
        room = static_cast<std::size_t>(status.st_size) + 1; // + 1: the read that finds the end
    }
    bytes.reserve(room + room / 8);
    AdviseHugePages(bytes.data(), bytes.capacity());
    bytes.resize(room);
    std::size_t filled = 0;
    for (;;) {
        if (limit.passedBy(std::string_view(bytes).substr(0, filled))) {
            errno = EFBIG;
            return false;
        }
        if (filled == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, limit.marked + 1));
        const ssize_t count = read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            bytes.resize(filled);
            return count == 0;
        }
        filled += static_cast<std::size_t>(count);
    }
}

bool ReadsLines(int descriptor)
{
    termios settings {};
    return isatty(descriptor) && tcgetattr(descriptor, &settings) == 0 && (settings.c_lflag & ICANON);
}

// A terminal hands over one line a read. Ctrl-D hands over what is typed so
// far without a line break, or nothing at a line's start: either ends the
// input, so that one Ctrl-D is enough, as in other interactive programs.
bool ReadTerminal(int descriptor, const TSizeLimit& limit, std::string& bytes)
{
    char block[BlockSize];
    for (;;) {
        const ssize_t count = read(descriptor, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        bytes.append(block, static_cast<std::size_t>(count));
        if (limit.passedBy(bytes)) {
            errno = EFBIG;
            return false;
        }
        if (count == 0 || block[count - 1] != '\n')
            return true;
    }
}

} // namespace

std::size_t TSizeLimit::of(std::string_view start) const
{
    return start.starts_with(Utf8ByteOrderMark) ? marked : unmarked;
}

std::optional<std::string> ReadInputBytes(const std::string& path, const TSizeLimit& limit, int& error)
{
    std::string bytes;
    errno = 0;
    if (path == "-" && ReadsLines(STDIN_FILENO)) {
        if (ReadTerminal(STDIN_FILENO, limit, bytes))
            return bytes;
        error = errno;
        return std::nullopt;
    }
    const bool standardInput = path == "-";
    std::FILE* stream = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (!stream) {
        error = errno;
        return std::nullopt;
    }
    const bool complete = ReadAll(stream, limit, bytes);
    error = complete ? 0 : errno ? errno : EIO;
    if (!standardInput)
        std::fclose(stream);
    if (!complete)
        return std::nullopt;
    return bytes;
}
