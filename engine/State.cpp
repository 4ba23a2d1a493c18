// Engine state: start-up, reset, shutdown, and the symbol table's name index.
#include "engine/LemmPars.h"
#include "engine/NameIndex.h"

#include <algorithm>
#include <chrono>

namespace LemmPars {

std::vector<std::string> Messages;
std::vector<TSpan> MessageSpans;
std::vector<std::int32_t> Code;
std::vector<double> Consts;
std::vector<TData> Vars;
TSynt Token;
std::int32_t ScanPos = 0;
std::vector<char> OpStack;
bool Settled = false;
char DecimalSeparator = '.';
bool RecordAssignments = false;
std::vector<TSpan> AssignmentSpans;
std::vector<TAssigned> Assigned;
std::atomic<bool> CancelRequested{false};
std::vector<TNameSlot> NameSlots;
std::vector<char> LongNames;
std::uint64_t NameHashSeed = 0xCBF29CE484222325u;

namespace NameIndex {

namespace {

// Puts `slot` into `table` (a power of two in size) at the first free place from its own.
void Place(std::vector<TNameSlot>& table, const TNameSlot& slot)
{
    const std::size_t mask = table.size() - 1;
    std::size_t at = MixedOf(slot.Key) & mask;
    while (table[at].Index != EmptySlot)
        at = (at + 1) & mask;
    table[at] = slot;
}

} // namespace

std::uint64_t LongKey(std::string_view name)
{
    std::uint64_t hash = NameHashSeed ^ name.size();
    for (std::size_t at = 0; at < name.size(); at += 8) {
        char chunk[8] = {};
        std::memcpy(chunk, name.data() + at, std::min<std::size_t>(8, name.size() - at));
        hash = Mix(hash ^ UpperCased(WordAt(chunk)));
    }
    return (hash & ~(std::uint64_t{0xFF} << 56)) | (std::uint64_t{0xFF} << 56);
}

// The slot of Vars entry `index`, whose upper-cased name is `name`: a long
// name is added to LongNames.
TNameSlot SlotOf(std::size_t index, std::string_view name, std::uint64_t key)
{
    TNameSlot slot{key, static_cast<std::int32_t>(index), 0};
    if (!IsShortKey(key)) {
        slot.Chars = static_cast<std::uint32_t>(LongNames.size());
        const auto length = static_cast<std::uint32_t>(name.size());
        const char* const lengthBytes = reinterpret_cast<const char*>(&length);
        LongNames.insert(LongNames.end(), lengthBytes, lengthBytes + sizeof length);
        LongNames.insert(LongNames.end(), name.begin(), name.end());
    }
    return slot;
}

void RebuildNameIndex(std::size_t slotCount)
{
    NameSlots.assign(slotCount, TNameSlot{});
    LongNames.clear();
    for (std::size_t index = 0; index < Vars.size(); ++index)
        Place(NameSlots, SlotOf(index, Vars[index].Name, KeyOf(Vars[index].Name)));
}

std::int32_t AddVariable(std::string_view name, std::size_t slot, std::uint64_t key)
{
    const auto index = static_cast<std::int32_t>(Vars.size());
    std::string upperName(name);
    for (char& c : upperName)
        c = UpperCase(c);
    NameSlots[slot] = SlotOf(Vars.size(), upperName, key);
    Vars.push_back({std::move(upperName), 0.0});
    if (Vars.size() * 2 > NameSlots.size()) {
        // Twice the room; a slot's place follows from its key, so no name is read again.
        std::vector<TNameSlot> grown(NameSlots.size() * 2);
        for (const TNameSlot& held : NameSlots)
            if (held.Index != EmptySlot)
                Place(grown, held);
        NameSlots = std::move(grown);
    }
    return index;
}

} // namespace NameIndex

namespace {

using NameIndex::RebuildNameIndex;

void PresetVars()
{
    Vars.resize(2);
    Vars[0] = {"PI", StartPI};
    Vars[1] = {"E", StartE};
    RebuildNameIndex(16);
}

} // namespace

void InitializeEngine()
{
    Messages.clear();
    MessageSpans.clear();
    Code.clear();
    Consts.clear();
    Token = TSynt{};
    ScanPos = 0;
    OpStack.clear();
    // The clock and where the program was loaded: unknown in advance, and
    // reading them cannot fail.
    NameHashSeed ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
                ^ reinterpret_cast<std::uintptr_t>(&NameHashSeed);
    PresetVars();
}

void FinalizeEngine()
{
    Messages = {};
    MessageSpans = {};
    Code = {};
    Consts = {};
    AssignmentSpans = {};
    Assigned = {};
    OpStack = {};
    Token.Text = {};
    Vars = {};
    NameSlots = {};
    LongNames = {};
}

void ResetEngine()
{
    Messages.clear();
    MessageSpans.clear();
    Consts.clear();
    Code.clear();
    AssignmentSpans.clear();
    Assigned.clear();
    // PI and E start every run afresh: an assignment to them must not outlive
    // the text that made it.
    PresetVars();
}

std::int32_t FindOrAddVariable(std::string_view name)
{
    const std::uint64_t key = NameIndex::KeyOf(name);
    return NameIndex::FindOrAdd(name, key, NameIndex::MixedOf(key));
}

void AddMessage(std::string message, TSpan span)
{
    Messages.push_back(std::move(message));
    MessageSpans.push_back(span);
}

} // namespace LemmPars
