#pragma once

// Numbers in the texts a locale answers.

#include <QString>

namespace kvx {

/// The leading decimal integer of a locale answer ("3;0" gives 3), 0 when it starts with none.
int LeadingInteger(const QString &text);

} // namespace kvx
