#include "Corvalin/ChartLegacy/FontGroup.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Platform/CodePage/CodePage.h"

namespace ZTX {

namespace {

constexpr std::uint16_t fontFaceRecord = 0x25;
constexpr std::uint16_t fontCharSetRecord = 0x9C;

const CGroupHandlerRegistration fontGroupRegistration(
    CFontGroup::group, []() -> std::unique_ptr<IGroupHandler> {
        return std::make_unique<CFontGroup>();
    });

} // namespace

void CFontGroup::OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                          const char *data)
{
    if (reader.Pass() != 0 || !data)
        return;
    if (tag == fontFaceRecord) {
        LegacyNeed(length, 2);
        const QByteArrayView narrow(data + 2, qsizetype(length) - 2);
        const qsizetype end = narrow.indexOf('\0');
        m_fonts[LegacyU16(data, 0)].face =
            zt::platform::ansiToUnicode(end < 0 ? narrow : narrow.first(end));
    } else if (tag == fontCharSetRecord) {
        LegacyNeed(length, 4);
        m_fonts[LegacyU16(data, 0)].charSet = std::uint8_t(LegacyU16(data, 2) & 0xFF);
    }
}

const CLegacyFontFace *CFontGroup::Find(std::uint32_t id) const
{
    const auto found = m_fonts.find(id);
    return found == m_fonts.end() ? nullptr : &found->second;
}

const CLegacyFontFace *CFontGroup::Find(const CReader &reader, std::uint32_t id)
{
    const auto *fonts = dynamic_cast<const CFontGroup *>(reader.GroupHandler(group));
    return fonts ? fonts->Find(id) : nullptr;
}

} // namespace ZTX
