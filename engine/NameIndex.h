// The name index beside Vars: an open-addressing hash table whose slots hold
// short names themselves, so that finding a name touches one slot and, for a
// name of at most ShortName characters, nothing else. Inline: the translator
// looks up every name it reads. The scanner computes a name's hash while it
// reads the name (HashStep over each character, from HashSeed).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "LemmPars.h"

namespace LemmPars::NameIndex {

inline constexpr std::size_t ShortName = 7;
inline constexpr std::int32_t EmptySlot = -1;

struct TSlot {
    std::int32_t Index = EmptySlot; // the Vars entry, or EmptySlot
    std::uint32_t Mixed = 0;        // the name's mixed hash, whose low bits choose its slot in a table of any size
    std::uint8_t Length = 0;        // the name's length, at most 255
    char Short[ShortName] = {};     // the upper-cased name, when it has at most ShortName characters
};

// The table is a power of two in size and at most half full.
extern std::vector<TSlot> Slots;
// The hash's start value, drawn anew at every engine start-up, so that no
// text can be made in advance whose names all fall into one slot.
extern std::uint64_t HashSeed;

inline char UpperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// FNV-1a: names are short, and it is computed while the name is scanned.
// Clearing bit 5 of every byte folds 'a'...'z' onto 'A'...'Z' (and a few
// other pairs onto each other, which the comparison tells apart).
inline std::uint64_t HashStep(std::uint64_t hash, char c)
{
    return (hash ^ (static_cast<unsigned char>(c) & 0xDFu)) * 0x100000001B3u;
}

inline std::uint32_t MixedOf(std::uint64_t hash)
{
    return static_cast<std::uint32_t>(hash ^ (hash >> 29));
}

inline std::uint8_t LengthOf(std::size_t length)
{
    return static_cast<std::uint8_t>(length < 255 ? length : 255);
}

// Whether the stored (upper-case) name equals `name` without regard to case.
inline bool SameName(const char* stored, std::string_view name)
{
    for (std::size_t at = 0; at < name.size(); ++at)
        if (stored[at] != UpperCase(name[at]))
            return false;
    return true;
}

inline bool Holds(const TSlot& slot, std::string_view name, std::uint32_t mixed)
{
    if (slot.Mixed != mixed || slot.Length != LengthOf(name.size()))
        return false;
    if (name.size() <= ShortName)
        return SameName(slot.Short, name);
    const std::string& stored = Vars[slot.Index].Name;
    return stored.size() == name.size() && SameName(stored.data(), name);
}

// Makes `slot` name Vars entry `index`, whose name's mixed hash is `mixed`.
inline void Fill(TSlot& slot, std::int32_t index, std::uint32_t mixed)
{
    const std::string& name = Vars[index].Name;
    slot.Index = index;
    slot.Mixed = mixed;
    slot.Length = LengthOf(name.size());
    if (name.size() <= ShortName)
        std::memcpy(slot.Short, name.data(), name.size());
}

// Makes the table `slotCount` slots (a power of two) and indexes every Vars entry.
void RebuildNameIndex(std::size_t slotCount);
// Puts Vars' last entry into the index, growing the table when it would be
// more than half full.
void IndexNewVariable(std::size_t slot, std::uint32_t mixed);

// The index of the Vars entry named `name`, whose hash is `hash`, appending
// a new entry, upper-cased and 0.0, when there is none.
inline std::int32_t FindOrAdd(std::string_view name, std::uint64_t hash)
{
    const std::uint32_t mixed = MixedOf(hash);
    const std::size_t mask = Slots.size() - 1;
    std::size_t slot = mixed & mask;
    for (; Slots[slot].Index != EmptySlot; slot = (slot + 1) & mask)
        if (Holds(Slots[slot], name, mixed))
            return Slots[slot].Index;
    const auto index = static_cast<std::int32_t>(Vars.size());
    std::string upperName(name);
    for (char& c : upperName)
        c = UpperCase(c);
    Vars.push_back({std::move(upperName), 0.0});
    IndexNewVariable(slot, mixed);
    return index;
}

} // namespace LemmPars::NameIndex
