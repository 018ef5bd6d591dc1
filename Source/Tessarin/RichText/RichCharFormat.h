#pragma once

// CRichCharFormat: a character format of the rich edit control (CHARFORMATW): the settings of
// a RichFormat and the mask that says which of them it carries, with the control's mask bits.

#include "Platform/RichText/RichRuns.h"

#include <cstdint>

namespace kvx {

enum : std::uint32_t {
    CFM_BOLD = 0x00000001,
    CFM_ITALIC = 0x00000002,
    CFM_UNDERLINE = 0x00000004,
    CFM_STRIKEOUT = 0x00000008,
    CFM_PROTECTED = 0x00000010,
    CFM_LINK = 0x00000020,
    CFM_CHARSET = 0x08000000,
    CFM_OFFSET = 0x10000000,
    CFM_FACE = 0x20000000,
    CFM_COLOR = 0x40000000,
    CFM_SIZE = 0x80000000,
};

struct CRichCharFormat
{
    std::uint32_t mask = 0;
    zt::platform::RichFormat format;

    /// The settings of `format` that `mask` names, written over `target`.
    void MergeInto(zt::platform::RichFormat &target) const;
    /// The format of the rich edit when nothing set one: Calibri, character set 0, 12 points,
    /// black, no effects (mask 0xE8000007).
    static CRichCharFormat Default();
    friend bool operator==(const CRichCharFormat &, const CRichCharFormat &) = default;
};

/// A paragraph format: only the alignment is used.
struct CRichParaFormat
{
    bool hasAlignment = false;
    zt::platform::RichAlign alignment = zt::platform::RichAlign::Left;
};

} // namespace kvx
