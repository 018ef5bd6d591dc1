#pragma once

// IHLinkFactory: records the clickable areas of a drawn page as link comments in the drawing
// (a box field's address, a sub-chart, the cover, the contents, the index), for outputs that
// turn them into links (PDF, published pages), and reads such a comment back into a link.
// Made by g_fnCreateIHLinkFactory and given back with Destroy.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstddef>
#include <cstdint>

namespace zt::gfx {
class Canvas;
}

namespace kvx {

class IXHLink;
class XChField;

class IHLinkFactory
{
public:
    virtual void Destroy() = 0;
    /// The link a comment holds (the caller gives it back with Destroy); null for none.
    virtual IXHLink *CreateLink(std::size_t size, const std::uint8_t *bytes) = 0;
    /// An outer link to the address of a link field; nothing for a field without one.
    virtual void AddFieldLink(zt::gfx::Canvas *graphics, XChField *field, const CDRect &rect) = 0;
    virtual void AddContentsLink(zt::gfx::Canvas *graphics, const CDRect &rect) = 0;
    virtual void AddIndexLink(zt::gfx::Canvas *graphics, const CDRect &rect) = 0;
    virtual void AddSubChartLink(zt::gfx::Canvas *graphics, std::int64_t subChartId,
                                 const CDRect &rect) = 0;
    virtual void AddTitleLink(zt::gfx::Canvas *graphics, const CDRect &rect) = 0;

protected:
    ~IHLinkFactory() = default;
};

/// Makes the factories g_fnCreateIHLinkFactory hands out; null restores the default.
using HLinkFactoryMaker = IHLinkFactory *(*)();
void g_fnSetHLinkFactoryMaker(HLinkFactoryMaker maker);

/// A link factory, by default a CXHLinkUtils; null when memory runs out.
IHLinkFactory *g_fnCreateIHLinkFactory();

} // namespace kvx
