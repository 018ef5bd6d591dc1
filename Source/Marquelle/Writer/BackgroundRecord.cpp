#include "Marquelle/Writer/BackgroundRecord.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Marquelle/Writer/BodyWriter.h"

#include <QtCore/QHash>

#include <libxml/tree.h>

namespace ZT4_WRITE {

namespace {

/// Bit of the fitting word: the picture is stretched without keeping its aspect ratio.
constexpr std::int32_t backgroundNoAspectRatio = 0x100;

} // namespace

ChCopBackgroundInfo::ChCopBackgroundInfo(const kvx::CBackground &background,
                                         const QString &textureReference,
                                         const QString &pictureReference)
    : m_style(KindOf(background))
    , m_boxAligned(background.m_flags == kvx::CBackground::flagAligned)
    , m_noAspectRatio((background.m_fitting & backgroundNoAspectRatio) != 0)
{
    switch (m_style) {
    case kvx::bkTransparent:
    case kvx::bkSimple:
        m_simpleColor = background.m_color;
        break;
    case kvx::bkGradient:
        m_simpleColor = background.m_color;
        m_gradientStyle = background.m_gradientStyle & kvx::CBackground::gradientDirectionMask;
        m_doubleGradient = background.m_gradientFlags & kvx::CBackground::gradientDouble;
        m_gradientVariant = background.m_gradientVariant;
        m_gradientColor1 = background.m_color;
        m_gradientColor2 = background.m_secondColor;
        break;
    case kvx::bkTexture:
        m_texture = textureReference;
        break;
    case kvx::bkPicture:
        m_pictureColor = background.m_color;
        m_picture = pictureReference;
        break;
    default:
        break;
    }
}

std::int32_t ChCopBackgroundInfo::KindOf(const kvx::CBackground &background)
{
    return background.m_type & 0x3F;
}

QString ChCopBackgroundInfo::GradientStyleName(std::int32_t gradientStyle)
{
    switch (gradientStyle) {
    case 0x100: return QStringLiteral("vertical");
    case 0x200: return QStringLiteral("diagonal_up");
    case 0x300: return QStringLiteral("diagonal_down");
    case 0x400: return QStringLiteral("from_corner");
    case 0x500: return QStringLiteral("from_center");
    default: return QStringLiteral("horizontal");
    }
}

bool ChCopBackgroundInfo::IsEqual(const ChCop &other) const
{
    const auto *fill = dynamic_cast<const ChCopBackgroundInfo *>(&other);
    return fill && fill->m_style == m_style && fill->m_boxAligned == m_boxAligned &&
           fill->m_simpleColor == m_simpleColor && fill->m_gradientStyle == m_gradientStyle &&
           fill->m_doubleGradient == m_doubleGradient &&
           fill->m_gradientVariant == m_gradientVariant &&
           fill->m_gradientColor1 == m_gradientColor1 &&
           fill->m_gradientColor2 == m_gradientColor2 &&
           fill->m_pictureColor == m_pictureColor && fill->m_texture == m_texture &&
           fill->m_picture == m_picture && fill->m_noAspectRatio == m_noAspectRatio;
}

std::size_t ChCopBackgroundInfo::ExactHash() const
{
    std::size_t hash = std::size_t(std::uint32_t(m_style));
    for (std::uint64_t value :
         {std::uint64_t(m_boxAligned) | std::uint64_t(m_noAspectRatio) << 1,
          std::uint64_t(m_simpleColor), std::uint64_t(std::uint32_t(m_gradientStyle)),
          std::uint64_t(std::uint32_t(m_doubleGradient)), std::uint64_t(m_gradientVariant),
          std::uint64_t(m_gradientColor2), std::uint64_t(m_pictureColor),
          std::uint64_t(qHash(m_texture)), std::uint64_t(qHash(m_picture))})
        hash = hash * 0x100000001b3ull ^ value;
    return hash;
}

bool ChCopBackgroundInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list,
                                const QString &indent) const
{
    static const char *const styles[5] = {"transparent", "simple", "gradient", "texture",
                                          "picture"};
    xmlNodePtr item = BeginItem(writer, list, indent, "backgroundInfo");
    const char *style = m_style >= 0 && m_style < 5 ? styles[m_style] : styles[0];
    if (!item || !writer.SetAttribute(item, "style", QString::fromLatin1(style)))
        return false;
    if (m_boxAligned && !writer.SetAttribute(item, "boxAligned", QStringLiteral("true")))
        return false;
    if (m_noAspectRatio && !writer.SetAttribute(item, "retainAspectRatio", QStringLiteral("false")))
        return false;
    switch (m_style) {
    case kvx::bkTransparent:
    case kvx::bkSimple:
        return writer.AppendChild(item, writer.WriteColor("simpleColor", m_simpleColor));
    case kvx::bkGradient:
        if (!writer.SetAttribute(item, "gradStyle", GradientStyleName(m_gradientStyle)) ||
            !writer.SetAttribute(item, "gradType",
                                 m_doubleGradient ? QStringLiteral("double")
                                                  : QStringLiteral("single")))
            return false;
        if (m_gradientVariant != 0 &&
            !writer.SetAttribute(item, "gradVar", QString::number(m_gradientVariant)))
            return false;
        return writer.AppendChild(item, writer.WriteColor("gradColor1", m_gradientColor1)) &&
               writer.AppendChild(item, writer.WriteColor("gradColor2", m_gradientColor2));
    case kvx::bkTexture:
        return m_texture.isEmpty() || writer.SetAttribute(item, "textureFileInfoRef", m_texture);
    case kvx::bkPicture:
        if (!m_picture.isEmpty() && !writer.SetAttribute(item, "pictureFileInfoRef", m_picture))
            return false;
        return writer.AppendChild(item, writer.WriteColor("pictureColor", m_pictureColor));
    default:
        return true;
    }
}

} // namespace ZT4_WRITE
