#include "Tessarin/Boxes/HLinkFactoryHolder.h"

#include "Tessarin/Boxes/HLinkFactory.h"

namespace kvx {

CHLinkFactoryHolder::CHLinkFactoryHolder()
    : m_factory(g_fnCreateIHLinkFactory())
{}

CHLinkFactoryHolder::~CHLinkFactoryHolder()
{
    if (m_factory)
        m_factory->Release();
}

void CHLinkFactoryHolder::AddSubChartLink(zt::gfx::Canvas *graphics, std::int64_t subChartId,
                                          const CDRect &rect)
{
    if (m_factory)
        m_factory->AddSubChartLink(graphics, subChartId, rect);
}

} // namespace kvx
