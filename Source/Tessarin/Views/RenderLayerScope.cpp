#include "Tessarin/Views/RenderLayerScope.h"

#include "Tessarin/Views/ViewInfo.h"

namespace kvx {

CRenderLayerScope::CRenderLayerScope(CViewInfo *viewInfo)
    : m_viewInfo(viewInfo)
    , m_layer(viewInfo ? viewInfo->GetRenderLayer() : zrlBoxes)
{}

CRenderLayerScope::~CRenderLayerScope()
{
    if (m_viewInfo)
        m_viewInfo->SetRenderLayer(m_layer);
}

void CRenderLayerScope::Set(int layer)
{
    if (m_viewInfo)
        m_viewInfo->SetRenderLayer(layer);
}

} // namespace kvx
