#include "InputText.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr std::size_t BlockSize = 1 << 16;

bool ReadAll(std::FILE* stream, std::string& bytes)
{
    struct stat status {};
    if (fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode))
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    char block[BlockSize];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, stream)) > 0)
        bytes.append(block, count);
    return !std::ferror(stream);
}

bool ReadsLines(int descriptor)
{
    termios settings {};
    return isatty(descriptor) && tcgetattr(descriptor, &settings) == 0 && (settings.c_lflag & ICANON);
}

// A terminal hands over one line a read. Ctrl-D hands over what is typed so
// far without a line break, or nothing at a line's start: either ends the
// input, so that one Ctrl-D is enough, as in other interactive programs.
bool ReadTerminal(int descriptor, std::string& bytes)
{
    char block[BlockSize];
    for (;;) {
        const ssize_t count = read(descriptor, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        bytes.append(block, static_cast<std::size_t>(count));
        if (count == 0 || block[count - 1] != '\n')
            return true;
    }
}

} // namespace

std::optional<std::string> ReadInputBytes(const std::string& path, std::string& reason)
{
    std::string bytes;
    errno = 0;
    if (path == "-" && ReadsLines(STDIN_FILENO)) {
        if (ReadTerminal(STDIN_FILENO, bytes))
            return bytes;
        reason = std::strerror(errno);
        return std::nullopt;
    }
    const bool standardInput = path == "-";
    std::FILE* stream = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (!stream) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    const bool complete = ReadAll(stream, bytes);
    reason = complete ? "" : std::strerror(errno ? errno : EIO);
    if (!standardInput)
        std::fclose(stream);
    if (!complete)
        return std::nullopt;
    return bytes;
}
