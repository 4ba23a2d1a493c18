// Engine state: start-up, reset, shutdown, and the symbol table's name index.
#include "tests/reference/ReferencePars.h"

#include <chrono>

namespace ReferencePars {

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

namespace {

// Open-addressing hash index beside Vars, so that name lookup stays constant
// time however many variables a worksheet has. A slot holds a Vars index or
// EmptySlot; the table is at most half full.
constexpr std::int32_t EmptySlot = -1;
std::vector<std::int32_t> NameSlots;

// The hash's start value, drawn anew at every engine start-up, so that no
// text can be made in advance whose names all fall into one slot.
std::uint64_t HashSeed = 0xCBF29CE484222325u;

char UpperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// FNV-1a from HashSeed: names are short, and this inlines where the
// library's hash does not. Clearing bit 5 of every byte folds 'a'...'z' onto
// 'A'...'Z' (and a few other pairs onto each other, which SameName tells apart).
std::size_t SlotOf(std::string_view name)
{
    std::uint64_t hash = HashSeed;
    for (const char c : name)
        hash = (hash ^ (static_cast<unsigned char>(c) & 0xDFu)) * 0x100000001B3u;
    return (hash ^ (hash >> 29)) & (NameSlots.size() - 1);
}

// Whether the stored (upper-case) name equals `name` without regard to case.
bool SameName(const std::string& stored, std::string_view name)
{
    if (stored.size() != name.size())
        return false;
    for (std::size_t at = 0; at < name.size(); ++at)
        if (stored[at] != UpperCase(name[at]))
            return false;
    return true;
}

void IndexVariable(std::int32_t index)
{
    std::size_t slot = SlotOf(Vars[index].Name);
    while (NameSlots[slot] != EmptySlot)
        slot = (slot + 1) & (NameSlots.size() - 1);
    NameSlots[slot] = index;
}

void RebuildNameIndex(std::size_t slotCount)
{
    NameSlots.assign(slotCount, EmptySlot);
    for (std::size_t index = 0; index < Vars.size(); ++index)
        IndexVariable(static_cast<std::int32_t>(index));
}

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
    HashSeed ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
                ^ reinterpret_cast<std::uintptr_t>(&HashSeed);
    PresetVars();
}

void FinalizeEngine()
{
    Messages = {};
    MessageSpans = {};
    Code = {};
    Consts = {};
    OpStack = {};
    Token.Text = {};
    Vars = {};
    NameSlots = {};
}

void ResetEngine()
{
    Messages.clear();
    MessageSpans.clear();
    Consts.clear();
    Code.clear();
    // PI and E start every run afresh: an assignment to them must not outlive
    // the text that made it.
    PresetVars();
}

std::int32_t FindOrAddVariable(std::string_view name)
{
    std::size_t slot = SlotOf(name);
    for (; NameSlots[slot] != EmptySlot; slot = (slot + 1) & (NameSlots.size() - 1))
        if (SameName(Vars[NameSlots[slot]].Name, name))
            return NameSlots[slot];
    const auto index = static_cast<std::int32_t>(Vars.size());
    std::string upperName(name);
    for (char& c : upperName)
        c = UpperCase(c);
    Vars.push_back({std::move(upperName), 0.0});
    if (Vars.size() * 2 > NameSlots.size())
        RebuildNameIndex(NameSlots.size() * 2);
    else
        NameSlots[slot] = index;
    return index;
}

void AddMessage(std::string message, TSpan span)
{
    Messages.push_back(std::move(message));
    MessageSpans.push_back(span);
}

} // namespace ReferencePars
