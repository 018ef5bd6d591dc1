#pragma once

// CHLinkFactoryHolder: the link factory of one drawing pass over a box or its fields, made on
// construction and given back when the holder goes. Without a factory every call does nothing.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace zt::gfx {
class Canvas;
}

namespace kvx {

class IHLinkFactory;
class XChField;

class CHLinkFactoryHolder
{
public:
    CHLinkFactoryHolder();
    ~CHLinkFactoryHolder();
    CHLinkFactoryHolder(const CHLinkFactoryHolder &) = delete;
    CHLinkFactoryHolder &operator=(const CHLinkFactoryHolder &) = delete;

    bool HasFactory() const { return m_factory != nullptr; }
    /// Makes `rect` of `graphics` a link to the sub-chart `subChartId`.
    void AddSubChartLink(zt::gfx::Canvas *graphics, std::int64_t subChartId,
                         const CDRect &rect);
    /// Makes `rect` of `graphics` a link to the address of the link field `field`.
    void AddFieldLink(zt::gfx::Canvas *graphics, XChField *field, const CDRect &rect);

private:
    IHLinkFactory *m_factory;
};

} // namespace kvx
