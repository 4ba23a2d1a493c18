// A literal's integer of digits scaled by a power of ten that is exact in a
// 64-bit mantissa: one rounding to that mantissa, as every literal gets.
// Inline: the translator converts the plain literals ("3", "0.25") itself.
#pragma once

#include <array>
#include <cstdint>

namespace LemmPars {

// Integers with at most this many digits are exact in a 64-bit mantissa.
inline constexpr int ExactDigits = 19;

// 10^0 ... 10^27, each exact in a 64-bit mantissa (5^27 < 2^63).
inline constexpr int ExactPowerCount = 28;
inline constexpr std::array<long double, ExactPowerCount> ExactPowersOfTen = [] {
    std::array<long double, ExactPowerCount> powers{};
    long double power = 1.0L;
    for (long double& entry : powers) {
        entry = power;
        power *= 10.0L;
    }
    return powers;
}();

// mantissa x 10^power for a power whose magnitude is below ExactPowerCount.
inline long double ScaleExactly(std::uint64_t mantissa, std::int64_t power)
{
    if (mantissa == 0)
        return 0.0L;
    const auto whole = static_cast<long double>(mantissa);
    return power >= 0 ? whole * ExactPowersOfTen[power] : whole / ExactPowersOfTen[-power];
}

} // namespace LemmPars
