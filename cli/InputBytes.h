// Reading the worksheet that the console runner is given.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The most bytes an input may have to fit the engine once decoded, by
// whether it starts with UTF-8's byte-order mark.
struct TSizeLimit {
    std::size_t unmarked;
    std::size_t marked;
    std::size_t of(std::string_view start) const;
};

// The bytes of the file at `path` ("-": standard input), as they stand; on
// failure nothing, and `error` holds the errno value that says why: EFBIG
// for an input beyond `limit`, refused before it is read when its size is
// known, and otherwise once it has passed the limit. Throws std::bad_alloc
// when the memory to hold it cannot be had.
std::optional<std::string> ReadInputBytes(const std::string& path, const TSizeLimit& limit, int& error);
