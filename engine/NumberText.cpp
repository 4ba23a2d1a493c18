// Conversions between numbers and their text, with the engine's DecimalSeparator.
#include "engine/ExactScale.h"
#include "engine/LemmPars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace LemmPars {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Exponent digits are read only while the exponent so far is below this, so a
// literal's exponent never needs more than four digits.
constexpr int ExponentDigitLimit = 500;

// The decimal number `digits` x 10^power, rounded once to the 64-bit mantissa
// by the C library's exact conversion, whose "C" locale keeps the program's
// locale from changing what a period means; infinite beyond the 80-bit range.
long double ExactlyScaled(std::string_view digits, std::int64_t power)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    std::string scientific;
    scientific.reserve(digits.size() + 24);
    scientific.append(digits).append("e").append(std::to_string(power));
    return strtold_l(scientific.c_str(), nullptr, cLocale);
}

// The integer of at most 19 digits.
std::uint64_t Mantissa(std::string_view digits)
{
    std::uint64_t mantissa = 0;
    for (const char digit : digits)
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(digit - '0');
    return mantissa;
}

// mantissa x 10^power, rounded once to the 64-bit mantissa when the power is
// exact; otherwise through the exact conversion.
long double ScaleMantissa(std::uint64_t mantissa, std::int64_t power)
{
    if (power > -ExactPowerCount && power < ExactPowerCount)
        return ScaleExactly(mantissa, power);
    if (mantissa == 0)
        return 0.0L;
    return ExactlyScaled(std::to_string(mantissa), power);
}

// The decimal number of the digits `whole` then `fraction`, times 10^power,
// with leading and trailing zeros taken off the digits first.
long double ScaleDigits(std::string_view whole, std::string_view fraction, std::int64_t power)
{
    std::string digits;
    digits.reserve(whole.size() + fraction.size());
    digits.append(whole).append(fraction);
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0.0L;
    const std::size_t last = digits.find_last_not_of('0');
    power += static_cast<std::int64_t>(digits.size() - 1 - last);
    digits.resize(last + 1);
    digits.erase(0, first);
    return digits.size() <= static_cast<std::size_t>(ExactDigits) ? ScaleMantissa(Mantissa(digits), power) : ExactlyScaled(digits, power);
}

// The first 15 significant digits of a finite nonzero magnitude, trailing zeros
// dropped, and its decimal exponent (magnitude = 0.d1...dn x 10^exponent). The
// first 18 digits are rounded to nearest; a 16th digit of 5 or more then
// rounds the 15th up.
struct Digits15 {
    std::array<char, 15> digits;
    int count;
    int exponent;
    std::string_view view() const { return {digits.data(), static_cast<std::size_t>(count)}; }
};

Digits15 RoundTo15Digits(double magnitude)
{
    // "d.ddddddddddddddddde[+-]x": 18 significant digits
    char scientific[32];
    const auto written = std::to_chars(std::begin(scientific), std::end(scientific), magnitude,
                                       std::chars_format::scientific, 17);
    Digits15 result{};
    int exponent = 0;
    const char* exponentText = scientific + 20;
    std::from_chars(exponentText + (*exponentText == '+'), written.ptr, exponent);
    result.exponent = exponent + 1;
    result.digits[0] = scientific[0];
    std::copy(scientific + 2, scientific + 16, result.digits.begin() + 1);
    if (scientific[16] >= '5') { // the 16th digit
        int at = 14;
        while (at >= 0 && result.digits[at] == '9')
            result.digits[at--] = '0';
        if (at >= 0) {
            ++result.digits[at];
        } else {
            result.digits[0] = '1';
            ++result.exponent;
        }
    }
    result.count = 15;
    while (result.digits[result.count - 1] == '0')
        --result.count;
    return result;
}

} // namespace

bool TextToNumber(std::string_view text, long double& value)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    // Reads a run of digits, accumulating them into `mantissa`, which is exact
    // while the literal has at most 19 digits.
    std::uint64_t mantissa = 0;
    const auto readDigits = [&] {
        const char* const start = at;
        for (; at < end && IsDigit(*at); ++at)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
        return std::string_view(start, static_cast<std::size_t>(at - start));
    };
    const auto skipBlanks = [&] {
        while (at < end && *at == ' ')
            ++at;
    };

    skipBlanks();
    bool negative = false;
    if (at < end && (*at == '+' || *at == '-'))
        negative = *at++ == '-';
    const std::string_view whole = readDigits();
    std::string_view fraction;
    bool hasSeparator = false;
    if (at < end && *at == DecimalSeparator) {
        hasSeparator = true;
        ++at;
        fraction = readDigits();
    }
    if (whole.empty() && !hasSeparator)
        return false;
    int exponent = 0;
    if (at < end && (*at == 'E' || *at == 'e')) {
        ++at;
        bool negativeExponent = false;
        if (at < end && (*at == '+' || *at == '-'))
            negativeExponent = *at++ == '-';
        for (; at < end && IsDigit(*at) && exponent < ExponentDigitLimit; ++at)
            exponent = exponent * 10 + (*at - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    skipBlanks();
    if (at != end)
        return false;

    // The value is the integer of all digits times 10^(exponent - fraction
    // digits).
    const std::int64_t power = static_cast<std::int64_t>(exponent) - static_cast<std::int64_t>(fraction.size());
    const long double magnitude = whole.size() + fraction.size() <= static_cast<std::size_t>(ExactDigits) ? ScaleMantissa(mantissa, power)
                                                                                : ScaleDigits(whole, fraction, power);
    if (std::isinf(magnitude))
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

char* NumberToChars(double value, char* out, char separator)
{
    const auto put = [&out](std::string_view text) { out = std::copy(text.begin(), text.end(), out); };
    if (std::isnan(value)) {
        put("NAN");
        return out;
    }
    if (std::isinf(value)) {
        put(value > 0 ? "INF" : "-INF");
        return out;
    }
    if (value == 0) {
        put("0");
        return out;
    }
    const Digits15 rounded = RoundTo15Digits(std::fabs(value));
    const std::string_view digits = rounded.view();
    const int count = rounded.count;
    const int exponent = rounded.exponent;
    if (value < 0)
        *out++ = '-';
    if (exponent >= -3 && exponent <= 15) {
        if (exponent > 0) {
            put(digits.substr(0, static_cast<std::size_t>(std::min(count, exponent))));
            if (count < exponent) {
                out = std::fill_n(out, exponent - count, '0');
            } else if (count > exponent) {
                *out++ = separator;
                put(digits.substr(static_cast<std::size_t>(exponent)));
            }
        } else {
            *out++ = '0';
            *out++ = separator;
            out = std::fill_n(out, -exponent, '0');
            put(digits);
        }
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = separator;
            put(digits.substr(1));
        }
        *out++ = 'E';
        out = std::to_chars(out, out + 8, exponent - 1).ptr;
    }
    return out;
}

std::string NumberToText(double value)
{
    char text[NumberTextCapacity];
    return std::string(text, NumberToChars(value, text));
}

} // namespace LemmPars
