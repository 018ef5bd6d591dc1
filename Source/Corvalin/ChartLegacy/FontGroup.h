#pragma once

// The font table of an older chart file (group 0x400B, first pass): font ids with a face name
// and a character set, which the attribute records of the other groups name.

#include "Corvalin/ChartFile/GroupHandler.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>

namespace ZTX {

struct CLegacyFontFace
{
    QString face = QStringLiteral("Calibri");
    std::uint8_t charSet = 0;
};

class CFontGroup final : public IGroupHandler
{
public:
    static constexpr std::uint16_t group = 0x400B;

    void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override;

    /// The face of font `id`, null when the table has none.
    const CLegacyFontFace *Find(std::uint32_t id) const;
    /// The same for the font table of `reader`'s read.
    static const CLegacyFontFace *Find(const CReader &reader, std::uint32_t id);

private:
    std::map<std::uint32_t, CLegacyFontFace> m_fonts;
};

} // namespace ZTX
