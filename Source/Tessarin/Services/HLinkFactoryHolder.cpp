#include "Tessarin/Services/HLinkFactoryHolder.h"

#include "Tessarin/Services/HLinkFactory.h"

namespace kvx {

CHLinkFactoryHolder::CHLinkFactoryHolder()
    : m_factory(g_fnCreateIHLinkFactory())
{}

CHLinkFactoryHolder::~CHLinkFactoryHolder()
{
    if (m_factory)
        m_factory->Destroy();
}

void CHLinkFactoryHolder::AddSubChartLink(zt::gfx::Canvas *graphics, std::int64_t subChartId,
                                          const CDRect &rect)
{
    if (m_factory)
        m_factory->AddSubChartLink(graphics, subChartId, rect);
}

void CHLinkFactoryHolder::AddFieldLink(zt::gfx::Canvas *graphics, XChField *field,
                                       const CDRect &rect)
{
    if (m_factory)
        m_factory->AddFieldLink(graphics, field, rect);
}

} // namespace kvx
