#pragma once

// The money and amount styles as the plain fields the shared money and amount formatter of
// the platform layer takes (Platform/Locale/ValueStyleText.h): every host and the engine's
// fallback formatter hand a field's style over through these.

#include "Platform/Locale/ValueStyleText.h"

namespace kvx {

class CAmountStyle;
class CMoneyStyle;

zt::platform::ValueStyleFields ValueStyleFieldsOf(const CMoneyStyle &style);
/// The amount style's minimum integer digits stand in the leading-digits field.
zt::platform::ValueStyleFields ValueStyleFieldsOf(const CAmountStyle &style);

} // namespace kvx
