#pragma once
// ZT4_WRITE::ChCopPhotoInfo: how a photo or picture is shown, as the writer collects it:
// whether it is stretched without keeping its aspect ratio, its horizontal alignment, and the
// size at which the picture is shown under the style (inches). Written as "photoInfo" with the
// size as the child "targetSize".

#include "Marquelle/Writer/StyleRecord.h"

#include <cstdint>

namespace kvx {
class CPictureStyle;
}
namespace kvxpu {
class IPUPicture;
}

namespace ZT4_WRITE {

class ChCopPhotoInfo final : public ChCop
{
public:
    /// The record of `style` for `picture`: the size its image is shown at under the style,
    /// or the style's own size without an image.
    ChCopPhotoInfo(const kvx::CPictureStyle &style, kvxpu::IPUPicture *picture);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("PhotoInfo_"); }
    std::size_t ExactHash() const override;
    int NearlyComparedCount() const override { return 2; }
    double NearlyCompared(int index) const override { return index == 0 ? m_width : m_height; }

private:
    bool m_noAspectRatio = false;
    std::int32_t m_alignment = 0;
    double m_width = 0.0;
    double m_height = 0.0;
};

} // namespace ZT4_WRITE
