#pragma once

// The font table of an older chart file (group 0x400B, read in the first pass): font ids to
// face names and character sets, asked for by the groups that read text formats.

#include "Corvalin/ChartFile/GroupHandler.h"

#include <QtCore/QString>

#include <cstdint>
#include <unordered_map>

namespace zt::platform {
struct LogFontW;
}

namespace ZTX {

/// One face of the font table; a face made by its character-set record alone is "Calibri".
struct FontFaceEntry
{
    QString faceName = QStringLiteral("Calibri");
    std::uint8_t charSet = 0;

    /// Puts the face name (at most 31 characters and the terminator) and the character set
    /// into `font`.
    void CopyTo(zt::platform::LogFontW &font) const;
};

class CFontGroup final : public IGroupHandler
{
public:
    static constexpr std::uint16_t group = 0x400B;

    void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override
    {
        OnFontGroup(reader, tag, length, data);
    }
    /// Records 0x25 (face name) and 0x9C (character set); a short one fails the read (136).
    void OnFontGroup(CReader &reader, std::uint16_t tag, std::uint16_t length, const char *data);

    /// The face of font `id`; null when the table has none.
    const FontFaceEntry *Find(std::int32_t id) const;
    /// `reader`'s font table (never null during a read).
    static CFontGroup *Of(const CReader &reader);
    /// The face of font `id` in `reader`'s font table; null when it has none.
    static const FontFaceEntry *Find(const CReader &reader, std::int32_t id);

private:
    std::unordered_map<std::int32_t, FontFaceEntry> m_faces;
};

} // namespace ZTX
