#include "Corvalin/ChartLegacy/LegacyPictures.h"

#include "Corvalin/ChartFile/BackgroundGroup.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/PictureRecords.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PictureStyle.h"

#include <cmath>

namespace ZTX {

void LegacyImageFromPictureRecord(const char *data, double scale, kvx::CZtImageStyle &image)
{
    kvx::CPictureStyle picture(kvx::CPictureStyle::mStretched | kvx::CPictureStyle::mScaleMode |
                               kvx::CPictureStyle::mAlignment | kvx::CPictureStyle::mSize |
                               kvx::CPictureStyle::mFrameUnlocked);
    picture.m_sizeX = std::abs(double(LegacyS32(data, 10))) * scale;
    picture.m_sizeY = std::abs(double(LegacyS32(data, 14))) * scale;
    const int placement = LegacyU16(data, 38);
    picture.m_picture = placement == 0 ? 24u : placement == 2 ? 26u : 30u;
    if (LegacyU16(data, 36) != 0)
        picture.m_picture |= kvx::CPictureStyle::bitStretched;
    if (LegacyU16(data, 34) == 0) {
        picture.m_picture |= kvx::CPictureStyle::bitScaleMode;
        picture.m_sizeX = 100.0;
        picture.m_sizeY = 100.0;
    }
    kvx::ImageStyleFromPicture(picture, image);
}

bool LegacyBackgroundFill(const CReader &reader, std::uint32_t number, kvx::CBoxStyle &box)
{
    CBackgroundGroup *table = CBackgroundGroup::Of(reader);
    kvx::CBackground background;
    if (!table || !table->Resolve(reader, std::int32_t(number), background))
        return false;
    box.m_background = background;
    box.m_members |= kvx::CBoxStyle::mBackground;
    return true;
}

void LegacyPictureRecord(CReader &reader, kvx::XObj *target, std::uint16_t tag,
                         std::uint16_t length, const char *data)
{
    reader.Pictures().Start(reader, target, tag, length, data);
}

} // namespace ZTX
