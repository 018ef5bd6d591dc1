#include "Corvalin/ChartFile/FontGroup.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Gdi/LogFont.h"

#include <memory>

namespace ZTX {

namespace {

constexpr std::uint16_t fontFaceRecord = 0x25;
constexpr std::uint16_t fontCharSetRecord = 0x9C;

std::uint16_t fontWord(const char *at)
{
    return std::uint16_t(std::uint8_t(at[0]) | std::uint8_t(at[1]) << 8);
}

const CGroupHandlerRegistration fontGroupRegistration(CFontGroup::group, []() {
    return std::unique_ptr<IGroupHandler>(new CFontGroup);
});

} // namespace

void FontFaceEntry::CopyTo(zt::platform::LogFontW &font) const
{
    const int count = std::min<int>(int(faceName.size()), zt::platform::LogFontW::FaceSize - 1);
    for (int i = 0; i < zt::platform::LogFontW::FaceSize; ++i)
        font.lfFaceName[i] = i < count ? char16_t(faceName.at(i).unicode()) : u'\0';
    font.lfCharSet = charSet;
}

void CFontGroup::OnFontGroup(CReader &reader, std::uint16_t tag, std::uint16_t length,
                             const char *data)
{
    if (reader.Pass() != 0 || !data)
        return;
    if (tag == fontFaceRecord) {
        if (length < 2)
            CReader::Fail(kvx::prBrokenRecords);
        FontFaceEntry &entry = m_faces[fontWord(data)];
        entry.faceName = zt::platform::ansiToUnicode(QByteArrayView(data + 2, length - 2));
        // A face name ends at its first NUL, as the record's narrow text does.
        const qsizetype end = entry.faceName.indexOf(QChar(u'\0'));
        if (end >= 0)
            entry.faceName.truncate(end);
    } else if (tag == fontCharSetRecord) {
        if (length < 4)
            CReader::Fail(kvx::prBrokenRecords);
        m_faces[fontWord(data)].charSet = std::uint8_t(fontWord(data + 2) & 0xFF);
    }
}

const FontFaceEntry *CFontGroup::Find(std::int32_t id) const
{
    const auto found = m_faces.find(id);
    return found == m_faces.end() ? nullptr : &found->second;
}

const FontFaceEntry *CFontGroup::Find(const CReader &reader, std::int32_t id)
{
    const CFontGroup *table = Of(reader);
    return table ? table->Find(id) : nullptr;
}

CFontGroup *CFontGroup::Of(const CReader &reader)
{
    return dynamic_cast<CFontGroup *>(reader.GroupHandler(group));
}

} // namespace ZTX
