#include "InputText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "ProjectLineBreaks.h"

namespace {

bool ReadAll(std::FILE* stream, std::string& bytes)
{
    struct stat status {};
    if (fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode))
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    char block[1 << 16];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, stream)) > 0)
        bytes.append(block, count);
    return !std::ferror(stream);
}

} // namespace

std::optional<std::string> ReadProjectText(const std::string& path, std::string& reason)
{
    const bool standardInput = path == "-";
    std::FILE* stream = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (!stream) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    errno = 0;
    const bool complete = ReadAll(stream, bytes);
    reason = complete ? "" : std::strerror(errno ? errno : EIO);
    if (!standardInput)
        std::fclose(stream);
    if (!complete)
        return std::nullopt;
    NormalizeProjectLineBreaks(bytes);
    return bytes;
}
