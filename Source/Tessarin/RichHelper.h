#pragma once

// CRichHelper: the auto-text tags of titles in rich text. A tag is the character U+0001 whose
// character spacing carries the tag: (tag + 1) x 1000.

#include "Tessarin/AutoText/AutoTextTag.h"

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class CRichHelper
{
public:
    static std::uint16_t GetKerningByTag(EAutoTextTag tag)
    {
        return static_cast<std::uint16_t>((tag + 1) * 1000);
    }
    static EAutoTextTag GetTagByKerning(std::uint16_t kerning)
    {
        return static_cast<EAutoTextTag>(kerning / 1000 - 1);
    }
    static std::uint16_t GetSpacingByFormat(std::int16_t format)
    {
        return static_cast<std::uint16_t>(format);
    }
    static std::int16_t GetFormatBySpacing(std::uint16_t spacing)
    {
        return static_cast<std::int16_t>(spacing);
    }
    /// Turns every "\'01" escape of rich text into the character U+0001.
    static void ConvertTagFromRTF(QString &text)
    {
        text.replace(QStringLiteral("\\'01"), QString(QChar(0x0001)));
    }
};

} // namespace kvx
