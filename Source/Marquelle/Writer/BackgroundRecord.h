#pragma once
// ZT4_WRITE::ChCopBackgroundInfo: the fill of a box outline as the writer collects it: its
// kind (transparent, single colour, gradient, texture, picture), whether it is aligned to the
// box, the colours and gradient words its kind uses, the identifier of its texture or picture
// file, and whether its picture is stretched without keeping the aspect ratio. Values its
// kind does not use are zero; a kind above 4 keeps only the kind and the two flags.

#include "Marquelle/Writer/StyleRecord.h"

#include <cstdint>

namespace kvx {
class CBackground;
}

namespace ZT4_WRITE {

class ChCopBackgroundInfo final : public ChCop
{
public:
    ChCopBackgroundInfo(const kvx::CBackground &background, const QString &textureReference,
                        const QString &pictureReference);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("BackgroundInfo_"); }
    std::size_t ExactHash() const override;

    /// The kind of a fill as the writer reads it: the low six bits of its type word.
    static std::int32_t KindOf(const kvx::CBackground &background);
    /// The word of a gradient direction value (the gradient word masked with 0x7F00).
    static QString GradientStyleName(std::int32_t gradientStyle);

private:
    std::int32_t m_style = 0;
    bool m_boxAligned = false;
    std::uint32_t m_simpleColor = 0;
    std::int32_t m_gradientStyle = 0;
    std::int32_t m_doubleGradient = 0;
    std::uint8_t m_gradientVariant = 0;
    std::uint32_t m_gradientColor1 = 0;
    std::uint32_t m_gradientColor2 = 0;
    std::uint32_t m_pictureColor = 0;
    QString m_texture;
    QString m_picture;
    bool m_noAspectRatio = false;
};

} // namespace ZT4_WRITE
