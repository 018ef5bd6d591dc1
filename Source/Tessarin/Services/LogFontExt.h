#pragma once

// LOGFONTEXT: a font description as the font pickers and format sheets work on it: the
// logical font, the text colour (-1 when a multi-selection mixes colours) and whether the
// selection mixes character sets. Merging descriptions (&=) marks each field the selection
// does not agree on.

#include "Platform/Gdi/LogFont.h"

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

struct LOGFONTEXT : zt::platform::LogFontW
{
    /// -10 high, weight 400, output precision 4, face "Arial", colour 0, no mixed sets.
    LOGFONTEXT();
    /// The font, colour 0 and no mixed sets.
    explicit LOGFONTEXT(const zt::platform::LogFontW &font);
    LOGFONTEXT(const LOGFONTEXT &) = default;
    LOGFONTEXT &operator=(const LOGFONTEXT &) = default;

    /// Every field from height to pitch and family, the face (case-sensitive), the colour
    /// and the mixed flag equal.
    bool operator==(const LOGFONTEXT &other) const;
    bool operator!=(const LOGFONTEXT &other) const { return !(*this == other); }
    /// Merges `other` for a multi-selection: a different colour gives -1, height 0, italic,
    /// underline or strike-out 2, weight -1, face empty; a different character set or mixed
    /// flag sets the flag.
    LOGFONTEXT &operator&=(const LOGFONTEXT &other);

    /// Clears the face and copies at most 31 characters.
    void SetFontName(const QString &face);
    QString GetFontName() const;
    /// 0 for weight 400, 1 for 700, 2 for any other (a mixed weight too).
    int IsBold() const;

    std::int32_t m_textColor = 0;
    std::int32_t m_mixedCharSet = 0;
};

} // namespace kvx
