#pragma once

// IHLinkFactory: writes the link areas of a page (a sub-chart, the cover, the contents, the
// index) into the drawing, for outputs that turn them into links (PDF). Made by
// g_fnCreateIHLinkFactory and given back with Release.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace zt::gfx {
class Canvas;
}

namespace kvx {

class IHLinkFactory
{
public:
    virtual void AddSubChartLink(zt::gfx::Canvas *graphics, std::int64_t subChartId,
                                 const CDRect &rect) = 0;
    virtual void AddTitleLink(zt::gfx::Canvas *graphics, const CDRect &rect) = 0;
    virtual void AddContentsLink(zt::gfx::Canvas *graphics, const CDRect &rect) = 0;
    virtual void AddIndexLink(zt::gfx::Canvas *graphics, const CDRect &rect) = 0;
    virtual void Release() = 0;

protected:
    ~IHLinkFactory() = default;
};

/// Makes the factories g_fnCreateIHLinkFactory hands out; null restores the default.
using HLinkFactoryMaker = IHLinkFactory *(*)();
void g_fnSetHLinkFactoryMaker(HLinkFactoryMaker maker);

/// A link factory: by default one that writes inner link comments into the canvas (texts
/// "subchart:<id>", "cover", "contents", "index"; areas as given).
IHLinkFactory *g_fnCreateIHLinkFactory();

} // namespace kvx
