#include "Sharvel/Ribbon/RibbonCustomStyleNode.h"

#include "Panovex/Controls/BarColorButton.h"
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

QToolButton *CCustomStyleRibbonNode::OnRibbonCreateBarButton(QToolButton *button) const
{
    auto *color = qobject_cast<CBarColorButton *>(button);
    if (!color)
        return button;
    const bool large = RibbonILV_Get() == 2;
    const QImage &first = large ? LargeIcon() : SmallIcon();
    const QImage &second = large ? SmallIcon() : LargeIcon();
    color->SetBaseImage(!first.isNull() ? first : !second.isNull() ? second : CustomIcon());
    color->OnSyncIcon();
    return button;
}

} // namespace kvx::nmZTUI::Ribbons::Nodes
