// Reading the worksheet that the console runner is given.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8's byte-order mark, which announces a UTF-8 input.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The most bytes an input may have to fit the engine once decoded, by
// whether it starts with UTF-8's byte-order mark.
struct TSizeLimit {
    std::size_t unmarked;
    std::size_t marked;
    // The limit of an input that starts with `start`.
    std::size_t of(std::string_view start) const;
    // Whether `bytes`, the start of an input read so far, pass its limit.
    bool passedBy(std::string_view bytes) const { return bytes.size() > of(bytes.substr(0, Utf8ByteOrderMark.size())); }
};

// The bytes of the file at `path` ("-": standard input), as they stand; on
// failure nothing, and `error` holds the errno value that says why: EFBIG
// for an input beyond `limit`, refused before it is read when its size is
// known, and otherwise once it has passed the limit. Throws std::bad_alloc
// when the memory to hold it cannot be had.
std::optional<std::string> ReadInputBytes(const std::string& path, const TSizeLimit& limit, int& error);
