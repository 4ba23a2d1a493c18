// Shared helpers of the engine tests: a fixture that starts a fresh engine, and
// conversions so that cases can be written in UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Cp1251.h"
#include "engine/LemmPars.h"

// The Code element that pushes Vars entry `index`: PI is entry 0, E 1, and a
// text's names follow from 2 in the order of their first use.
constexpr std::int32_t Var(std::int32_t index)
{
    return LemmPars::VarBase + index;
}

// A worksheet text or message written in UTF-8, as the engine holds it.
inline std::string Cp(const std::string& utf8)
{
    return Cp1251::fromUtf8(utf8);
}

inline std::vector<std::string> MessagesAsUtf8()
{
    std::vector<std::string> lines;
    for (const std::string& message : LemmPars::Messages)
        lines.push_back(Cp1251::toUtf8(message));
    return lines;
}

inline std::vector<std::string> VarNames()
{
    std::vector<std::string> names;
    for (const LemmPars::TData& entry : LemmPars::Vars)
        names.push_back(Cp1251::toUtf8(entry.Name));
    return names;
}

// The value of the variable `name` (upper case), failing the test when absent.
inline double VarValue(const std::string& name)
{
    for (const LemmPars::TData& entry : LemmPars::Vars)
        if (entry.Name == name)
            return entry.Value;
    ADD_FAILURE() << "no variable " << name;
    return 0;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LemmPars::InitializeEngine();
        LemmPars::DecimalSeparator = '.';
    }
    void TearDown() override { LemmPars::FinalizeEngine(); }
};
