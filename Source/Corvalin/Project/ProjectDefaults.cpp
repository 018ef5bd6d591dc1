// The project's own properties and the defaults per field category and per drawing kind: the
// project keeps its own property values as the field-category defaults of category -1.

#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Smorvale/Model/XChDesignMap.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIFHolder.h"

namespace kvx {

bool CProject::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    std::int32_t asked = property->GetMembers();
    if (asked == 0)
        asked = -1; // a property that asks for nothing asks for everything
    property->SetMembers(0);
    XPtr<CDataUnknown> stored = m_impl->defaults.Stored(CTopLevelCollections::slotFieldCtgDefaults,
                                                        -1, property->GetPropId());
    if (!stored)
        return false;
    stored->GetProp(property, mode);
    property->SetMembers(property->GetMembers() & asked);
    // Hosts without the full application show no page lines, whatever the project keeps.
    if (property->GetPropId() == xpProjectStyle && (asked & CProjectStyle::mShowPageLines)) {
        const XBacking *backing = m_impl->holderServices.GetBacking();
        auto *style = ExactCast<CProjectStyle>(property);
        if (style && backing && backing->GetHostKind() != 0)
            style->m_showPageLines = 0;
    }
    return true;
}

void CProject::SetProp(XProperty *property)
{
    if (!property)
        return;
    XPtr<CDataUnknown> stored = m_impl->defaults.Stored(CTopLevelCollections::slotFieldCtgDefaults,
                                                        -1, property->GetPropId());
    if (!stored)
        return; // a kind the project does not hold
    // Only the members the stored property holds are written.
    XPtr<XProperty> held;
    if (!property->Duplicate(&held) || !held)
        return;
    held->SetMembers(0);
    stored->GetProp(held.Get(), false);
    const std::int32_t given = property->GetMembers();
    property->SetMembers(given & held->GetMembers());
    stored->ReadNotified(property);
    property->SetMembers(given);
}

} // namespace kvx
