#include "Sharvel/Ribbon/RibbonCustomStyleNode.h"

#include "Platform/Archive/Archive.h"

namespace kvx::nmZTUI::Ribbons::Nodes {

bool CCustomStyleRibbonNode::Serialize(zt::platform::Archive &archive)
{
    if (!CRibbonNode::Serialize(archive))
        return false;
    if (archive.isStoring())
        archive << m_styleId;
    else
        archive >> m_styleId;
    return true;
}

} // namespace kvx::nmZTUI::Ribbons::Nodes
