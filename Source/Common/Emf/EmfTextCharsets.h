#pragma once
// The character sets "Text Charset=<n>" comments name for the text after them. A writer that
// knows the character set a text needs puts such a comment (GDICOMMENT data, 8-bit text)
// before the font it makes for it. apply() gives each font made while a named character set
// is pending (an EXTCREATEFONTINDIRECTW record) that character set and clears it; nothing
// else of the metafile changes. EmfToWmf reads the same comments.

#include "Common/Emf/EmfRecord.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <cstdint>
#include <optional>

namespace zt::emf {

class EmfTextCharsets
{
public:
    /// The character set a comment's data names: the decimal number (at most 255) after the
    /// first "Text Charset=" inside the data; none without it. Nothing past the data is read.
    static std::optional<uint8_t> commentCharSet(QByteArrayView data);

    /// The character set a GDICOMMENT record's data names: its comment bytes (as many as the
    /// comment's count) through commentCharSet; none when the count runs past the record.
    static std::optional<uint8_t> recordCharSet(const EmfRecord &comment);

    /// Applies the comments of the metafile `emf` to its fonts in place. A metafile the
    /// reader refuses is left as it is and its status answered.
    static EmfStatus apply(QByteArray &emf);

    /// Where the character set of a font lies in an EXTCREATEFONTINDIRECTW record's data
    /// (past the object index, the LOGFONTW's 23rd byte).
    static constexpr qsizetype kFontCharSetAt = 4 + 23;
};

} // namespace zt::emf
