#include "Marquelle/Reader/BackgroundReader.h"

#include "Corvalin/Styles/PUPicture.h"
#include "Marquelle/Reader/FileReader.h"
#include "Marquelle/Reader/ReadContext.h"

namespace ZT4 {

namespace {

constexpr std::int32_t backgroundReaderNoAspectRatio = 0x100;
constexpr std::int32_t backgroundReaderSizeInPercent = 0x200;
constexpr std::int32_t backgroundReaderCentred = 0x1E;

} // namespace

void CBck::readPicture(CReadContext &context, const char *reference)
{
    kvx::CBackground &fill = m_background;
    kvx::XPtr<kvxpu::IPUPicture> picture;
    CUrl *file = context.Files().Find(context.AttrText(Element(), reference), false);
    CUrl::GetPicture(file, picture, context.Project());
    fill.m_picture = picture;
    if (!picture)
        return;
    const bool stretched = context.AttrText(Element(), "@retainAspectRatio") == QLatin1String("false");
    fill.m_fitting = backgroundReaderCentred | (stretched ? backgroundReaderNoAspectRatio : 0);
    if (fill.m_type == kvx::bkTexture) {
        fill.m_fitting |= backgroundReaderSizeInPercent;
        fill.m_sizeX = fill.m_sizeY = 0.0;
    } else {
        fill.m_sizeX = 20.0 / 72.0;
        fill.m_sizeY = 25.0 / 72.0;
    }
}

void CBck::Read(CReadContext &context)
{
    m_members = mBackground;
    kvx::CBackground &fill = m_background;
    fill.SetType(kvx::bkSimple);
    _xmlNode *element = Element();
    if (!element)
        return;
    const QString style = context.AttrText(element, "@style");
    if (style == QLatin1String("gradient"))
        fill.m_type = kvx::bkGradient;
    else if (style == QLatin1String("texture"))
        fill.m_type = kvx::bkTexture;
    else if (style == QLatin1String("picture"))
        fill.m_type = kvx::bkPicture;
    const QString aligned = context.AttrText(element, "@boxAligned");
    if (!aligned.isEmpty())
        fill.m_flags = aligned == QLatin1String("true") ? kvx::CBackground::flagAligned : 0;
    switch (fill.m_type) {
    case kvx::bkGradient: {
        fill.m_gradientStyle = 0;
        fill.m_gradientFlags = kvx::CBackground::gradientDouble;
        fill.m_gradientVariant = 0;
        fill.m_color = 0;
        fill.m_secondColor = 0xFFFFFF;
        static const char *const directions[6] = {"horizontal",    "vertical",    "diagonal_up",
                                                  "diagonal_down", "from_corner", "from_center"};
        const QString direction = context.AttrText(element, "@gradStyle");
        for (std::int32_t i = 0; i < 6; ++i) {
            if (direction == QLatin1String(directions[i]))
                fill.m_gradientStyle = i * 0x100;
        }
        if (context.AttrText(element, "@gradType") == QLatin1String("single"))
            fill.m_gradientFlags = 0;
        std::int32_t variant = -1;
        context.ReadInt(element, "@gradVar", variant);
        if (variant >= 0 && variant <= 255)
            fill.m_gradientVariant = std::uint8_t(variant);
        context.ReadColor(element, "ztml:gradColor1", fill.m_color);
        context.ReadColor(element, "ztml:gradColor2", fill.m_secondColor);
        break;
    }
    case kvx::bkTexture:
        fill.SetType(kvx::bkTexture);
        fill.m_flags = aligned == QLatin1String("true") ? kvx::CBackground::flagAligned : 0;
        fill.m_color = kvx::noColor;
        readPicture(context, "@textureFileInfoRef");
        if (!fill.m_picture)
            fill.SetType(kvx::bkTransparent);
        break;
    case kvx::bkPicture:
        fill.SetType(kvx::bkPicture);
        fill.m_flags = aligned == QLatin1String("true") ? kvx::CBackground::flagAligned : 0;
        context.ReadColor(element, "ztml:pictureColor", fill.m_color);
        readPicture(context, "@pictureFileInfoRef");
        if (!fill.m_picture) {
            fill.m_type = fill.m_color == kvx::noColor ? kvx::bkTransparent : kvx::bkSimple;
            fill.m_flags = 0;
        }
        break;
    default:
        context.ReadColor(element, "ztml:simpleColor", fill.m_color);
        if (fill.m_color == kvx::noColor)
            fill.SetType(kvx::bkTransparent);
        break;
    }
}

} // namespace ZT4
