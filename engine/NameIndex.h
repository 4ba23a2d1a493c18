// The name index beside Vars: an open-addressing hash table whose slots hold
// a short name itself, upper-cased and packed into one 64-bit key with its
// length, so that finding a name of at most ShortName characters touches one
// slot and compares one word. A longer name's key is its hash, and the name
// is then compared with its Vars entry. Inline: the translator looks up every
// name it reads.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/LemmPars.h"
#include "engine/TokenRules.h"

namespace LemmPars::NameIndex {

inline constexpr std::size_t ShortName = 7;
inline constexpr std::int32_t EmptySlot = TNameSlot{}.Index;

inline char UpperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// Eight characters as one word, the first in the lowest byte whatever the
// machine's byte order.
inline std::uint64_t WordAt(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// The word with 'a' ... 'z' upper-cased in each byte and every other byte
// kept: a byte is a small letter when its low seven bits are 'a' ... 'z' and
// its top bit is clear.
inline std::uint64_t UpperCased(std::uint64_t word)
{
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    const std::uint64_t low7 = word & (0x7F * Ones);
    const std::uint64_t fromA = low7 + (0x80 - 'a') * Ones;  // top bit set from 'a' on
    const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * Ones; // top bit set past 'z'
    const std::uint64_t small = fromA & ~pastZ & ~word & (0x80 * Ones);
    return word ^ (small >> 2);
}

// A strong 64-bit mix (the finaliser of MurmurHash3).
inline std::uint64_t Mix(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDu;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53u;
    value ^= value >> 33;
    return value;
}

// The key of a name of at most ShortName characters (TokenRules::ShortNameKey),
// from its first eight characters, those past the name included, read as
// one word `word`.
inline std::uint64_t ShortKey(std::uint64_t word, std::size_t length)
{
    const std::uint64_t name = UpperCased(word) & ((std::uint64_t{1} << (8 * length)) - 1);
    return name | (static_cast<std::uint64_t>(length) << 56);
}

// A name's key: ShortNameKey, or for a longer name its hash with 0xFF in the top byte.
std::uint64_t LongKey(std::string_view name);

inline std::uint64_t KeyOf(std::string_view name)
{
    return name.size() > ShortName ? LongKey(name) : TokenRules::ShortNameKey(name);
}

inline std::uint32_t MixedOf(std::uint64_t key)
{
    return static_cast<std::uint32_t>(Mix(key ^ NameHashSeed));
}

inline bool IsShortKey(std::uint64_t key)
{
    return (key >> 56) <= ShortName;
}

// The long name that LongNames holds at `chars`.
inline std::string_view LongNameAt(std::uint32_t chars)
{
    std::uint32_t length;
    std::memcpy(&length, LongNames.data() + chars, sizeof length);
    return {LongNames.data() + chars + sizeof length, length};
}

// Whether the stored (upper-case) name equals `name` without regard to case.
inline bool SameName(std::string_view stored, std::string_view name)
{
    if (stored.size() != name.size())
        return false;
    for (std::size_t at = 0; at < name.size(); ++at)
        if (stored[at] != UpperCase(name[at]))
            return false;
    return true;
}

inline bool Holds(const TNameSlot& slot, std::string_view name, std::uint64_t key)
{
    return slot.Key == key && (IsShortKey(key) || SameName(LongNameAt(slot.Chars), name));
}

// Makes the table `slotCount` slots (a power of two) and indexes every Vars entry.
void RebuildNameIndex(std::size_t slotCount);
// Appends `name` to Vars, upper-cased and 0.0, and indexes it at `slot`,
// its key being `key`, growing the table when it would be more than half
// full; answers its index.
std::int32_t AddVariable(std::string_view name, std::size_t slot, std::uint64_t key);

// The index of the Vars entry named `name`, whose key is `key` and mixed hash
// `mixed`, appending a new entry, upper-cased and 0.0, when there is none.
inline std::int32_t FindOrAdd(std::string_view name, std::uint64_t key, std::uint32_t mixed)
{
    const std::size_t mask = NameSlots.size() - 1;
    std::size_t slot = mixed & mask;
    for (; NameSlots[slot].Index != EmptySlot; slot = (slot + 1) & mask)
        if (Holds(NameSlots[slot], name, key))
            return NameSlots[slot].Index;
    return AddVariable(name, slot, key);
}

} // namespace LemmPars::NameIndex
