#include "projectfile/WideEncoding.h"

#include <array>

namespace {

struct TWideMark {
    std::string_view bytes;
    std::string_view encoding;
};

// UTF-32's little-endian mark begins with UTF-16's, so it is looked for first.
constexpr std::array WideMarks = {
    TWideMark{{"\xFF\xFE\0\0", 4}, "UTF-32"},
    TWideMark{{"\0\0\xFE\xFF", 4}, "UTF-32"},
    TWideMark{"\xFF\xFE", "UTF-16"},
    TWideMark{"\xFE\xFF", "UTF-16"},
};

} // namespace

std::optional<std::string_view> WideEncodingOf(std::string_view bytes)
{
    for (const TWideMark& mark : WideMarks)
        if (bytes.starts_with(mark.bytes))
            return mark.encoding;
    return std::nullopt;
}
