#pragma once

// IXHLink: one clickable area of a drawn page as its link comment holds it: an outer link (an
// address or a file to open) or an inner link (another page of the same printed book). The
// PDF writer and the publishing data interface get them from the link factory's CreateLink
// and give them back with Destroy.

#include "Corvalin/Styles/StyleGeometry.h"

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

namespace zt::gfx {
class Canvas;
}

namespace kvx {

/// What a link leads to (IXHLink::GetTarget).
enum EHLinkTarget : int {
    hltInnerNone = 0, ///< an inner link whose text names no page
    hltOuter = 1,     ///< an address or a file
    hltCover = 2,
    hltContents = 3,
    hltSubChart = 4,
    hltIndex = 5,
};

class IXHLink
{
public:
    /// Deletes the link.
    virtual void Destroy() = 0;
    /// 0 for an outer link, 1 for an inner link.
    virtual int GetType() = 0;
    /// What the link leads to (EHLinkTarget); an inner link to a sub-chart gives back the
    /// sub-chart's identifier in `text`.
    virtual int GetTarget(QString &text) = 0;
    /// Reads a link comment into the link; false for a wrong mark or a comment cut short.
    virtual bool Load(std::size_t size, const std::uint8_t *bytes) = 0;
    /// Writes the link as a metafile comment through `graphics`.
    virtual void Save(zt::gfx::Canvas *graphics) = 0;
    virtual QString GetText() = 0;
    virtual void SetText(const QString &text) = 0;
    virtual const CDRect &GetRect() = 0;
    /// A new link of the same class with the same text and area; null when memory runs out.
    virtual IXHLink *Clone() = 0;

protected:
    ~IXHLink() = default;
};

} // namespace kvx
