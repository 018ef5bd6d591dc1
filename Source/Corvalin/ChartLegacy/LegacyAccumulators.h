#pragma once

// The text look and the text shadow an older chart file's attribute records collect (the
// attribute record 0x61 with run position 0) until the group that reads them applies them to
// its target. Every group that collects clears the masks where its text-format subgroup
// starts, and again after applying.
//
// The same attribute table fills a chart's default text style in the first pass (font style,
// font, colour, alignment and height only).

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"

namespace ZTX {

class CReader;
struct CLegacyAttribute;

class CLegacyAccumulators
{
public:
    /// Ids 1 to 9 into the text look, ids 10 to 14 into the shadow; other ids change nothing.
    /// False when the id is none of those.
    bool Collect(const CReader &reader, const CLegacyAttribute &attribute);
    /// Clears the members of both (their values stay).
    void ClearMasks();
    /// The shadow's offsets made positive, the direction telling which were negative; only
    /// when the shadow has members at all.
    void NormaliseShadow();

    kvx::XPropAuto<kvx::CTextStyleProp> &Text() { return m_text; }
    kvx::XPropAuto<kvx::CTextShadowProp> &Shadow() { return m_shadow; }

    /// Ids 1, 2, 3, 6, 7 and 9 into `style` (the font from the read's font table); false for
    /// any other id. With `defaultsOnly` id 6 is left out, as the default text style takes it.
    static bool CollectText(const CReader &reader, const CLegacyAttribute &attribute,
                            kvx::CTextStyle &style, bool defaultsOnly = false);
    /// Ids 10 to 14 into `shadow`; false for any other id.
    static bool CollectShadow(const CReader &reader, const CLegacyAttribute &attribute,
                              kvx::CShadowStyle &shadow);
    /// The offsets made positive and the direction set from their signs (member 0x8 added).
    static void NormaliseOffsets(kvx::CShadowStyle &shadow);
    /// The default text style of an older chart before its attributes: every member, Calibri
    /// at height -12, weight 400, colour 0x282828, centred, no word wrap.
    static void ResetDefaultText(kvx::CTextStyle &style);

private:
    kvx::XPropAuto<kvx::CTextStyleProp> m_text;
    kvx::XPropAuto<kvx::CTextShadowProp> m_shadow;
};

} // namespace ZTX
