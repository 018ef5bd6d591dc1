#pragma once
// Reading a whole number typed in a field, with a range check and the system's messages.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

inline constexpr std::uint32_t kNotAMeasurementMessageId = 12057;
inline constexpr std::uint32_t kNumberOutOfRangeMessageId = 12058;

/// Reads the trimmed text as a base-10 whole number that takes the whole text. With
/// `minimum` below `maximum` it must also lie between them (inclusive); otherwise any number
/// does. Answers 1 with the number in `value`; else 0, `value` untouched, and with
/// `showError` a message (OK) through the prompter: the range for a number out of it, else
/// that the text is not a valid measurement.
int CommonAtoI(const QString &text, int minimum, int maximum, int &value, bool showError);

} // namespace kvx
