#pragma once

// What the box border, number, money and page formats share, for their sources only: arrays of
// lengths and of text units read, compared and hashed, the display word of numbers, and the
// answers of a project's locale.

#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Formats/LocaleAnswer.h"
#include "Corvalin/Model/Environment.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kvx::valueformats {

// The array overload below hides the shared one inside this namespace.
using formatsupport::finite;
using formatsupport::mix;
using formatsupport::scalar;

template <std::size_t N>
std::size_t mixUnits(std::size_t hash, const std::array<char16_t, N> &units)
{
    for (char16_t unit : units)
        hash = mix(hash, unit);
    return hash;
}

template <std::size_t N> std::array<double, N> finite(const std::array<double, N> &values)
{
    std::array<double, N> result{};
    for (std::size_t i = 0; i < N; ++i)
        result[i] = finite(values[i]);
    return result;
}

template <std::size_t N>
bool nearlyEqual(const std::array<double, N> &a, const std::array<double, N> &b)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (!NearlyEqual(finite(a[i]), b[i]))
            return false;
    }
    return true;
}

// A text array that is always zero-terminated: what stands in the last unit is dropped, so a
// formatter reading up to the terminator stays inside the array.
template <std::size_t N> std::array<char16_t, N> terminated(std::array<char16_t, N> units)
{
    units[N - 1] = 0;
    return units;
}

// Reads a counted text record into a text array: the array is cleared and at most `limit`
// units are taken (a count of 0 reads up to the terminator).
template <std::size_t N>
void readUnits(std::array<char16_t, N> &to, const void *data, int count, int limit)
{
    to.fill(0);
    const auto *units = static_cast<const char16_t *>(data);
    int length = 0;
    if (count > 0) {
        length = std::min(count, limit);
    } else {
        while (length < limit && units[length] != 0)
            ++length;
    }
    std::memcpy(to.data(), units, sizeof(char16_t) * length);
}

template <std::size_t N> std::array<char16_t, N> unitsOf(const QString &text, int limit)
{
    std::array<char16_t, N> units{};
    const QString cut = text.left(limit);
    std::memcpy(units.data(), cut.utf16(), sizeof(char16_t) * cut.size());
    return units;
}

// Leading digits -1 (no zero before the separator), 0 or a count; any other negative value
// reads as -1, as the display word of a file would give it back.
inline std::int16_t leadingDigitsOf(std::int16_t value)
{
    return value < 0 ? -1 : value;
}

inline std::uint16_t displayOf(std::int16_t trailingZeros)
{
    return static_cast<std::uint16_t>((trailingZeros * 2) & 6);
}

// The display word of a file: bit 0 set when the number is written without a plain zero.
inline std::uint16_t storedDisplay(std::uint16_t display, std::int16_t leadingDigits)
{
    return static_cast<std::uint16_t>((display & ~1u) | (leadingDigits != 0 ? 1u : 0u));
}

inline bool localeText(const XEnvironment *environment, std::uint32_t item, QString &out)
{
    return environment && environment->LocaleInfo(out, item);
}

// A number the locale answers, or the fallback.
inline std::int16_t localeNumber(const XEnvironment *environment, std::uint32_t item,
                                 std::int16_t fallback)
{
    QString text;
    return localeText(environment, item, text) ? static_cast<std::int16_t>(LeadingInteger(text))
                                               : fallback;
}

// The leading-zero setting of a locale (1: "0.5", 0: ".5") as leading digits.
inline std::int16_t leadingDigitsFromLocale(const XEnvironment *environment, std::int16_t fallback)
{
    QString text;
    if (!localeText(environment, 0x12, text))
        return fallback;
    return LeadingInteger(text) != 0 ? 0 : -1;
}

} // namespace kvx::valueformats
