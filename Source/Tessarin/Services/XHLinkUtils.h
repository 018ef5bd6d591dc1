#pragma once

// CXHLinkUtils: the link factory: each Add... writes one link comment (an outer link for a
// link field's address, inner links "sbi::<id>", "tit::", "cnt::", "idx::") into the canvas;
// CreateLink reads one back. It holds no data.

#include "Tessarin/Services/HLinkFactory.h"

namespace kvx {

class CXHLinkUtils : public IHLinkFactory
{
public:
    virtual ~CXHLinkUtils() = default;

    void Destroy() override;
    /// None for 8 bytes or fewer, a wrong mark or a type other than 0 (outer) and 1 (inner).
    IXHLink *CreateLink(std::size_t size, const std::uint8_t *bytes) override;
    void AddFieldLink(zt::gfx::Canvas *graphics, XChField *field, const CDRect &rect) override;
    void AddContentsLink(zt::gfx::Canvas *graphics, const CDRect &rect) override;
    void AddIndexLink(zt::gfx::Canvas *graphics, const CDRect &rect) override;
    void AddSubChartLink(zt::gfx::Canvas *graphics, std::int64_t subChartId,
                         const CDRect &rect) override;
    void AddTitleLink(zt::gfx::Canvas *graphics, const CDRect &rect) override;
};

} // namespace kvx
