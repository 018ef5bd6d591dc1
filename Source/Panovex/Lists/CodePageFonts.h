#pragma once
// The font search of the code-page aware controls: a font description whose face shows the
// code pages of a mask (found through the process-wide font enumerator, "Calibri" preferred
// as the font configuration resolves it), and a control's cache of one font per mask.

#include "Platform/Gdi/LogFont.h"

#include <QtGui/QFont>

#include <cstdint>
#include <map>
#include <memory>

namespace kvx {

/// A control's fonts by code-page mask; the control owns them.
using CCodePageFontCache = std::map<std::uint32_t, std::unique_ptr<QFont>>;

namespace nsCodePageFonts {

/// The mask of -1: a text that was examined and needs no font of its own.
inline constexpr std::uint32_t kNoSpecialFont = 0xFFFFFFFF;

/// Fills `font` (height 12, normal weight, scalable fonts only) with a face and character
/// set for the code pages of `mask`; false, with an empty face, when no installed face has
/// them.
bool FillCodePageLogFont(zt::platform::LogFontW &font, std::uint32_t mask);
/// The cached font of `mask`, made from `font` when missing or when `recreate` asks.
const QFont *CacheCodePageFont(CCodePageFontCache &cache, std::uint32_t mask,
                               const zt::platform::LogFontW &font, bool recreate);
/// The code-page mask of a text.
std::uint32_t CodePagesOf(const QString &text);

} // namespace nsCodePageFonts

} // namespace kvx
