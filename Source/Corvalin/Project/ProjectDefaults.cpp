// The project's own properties and the defaults per field category and per drawing kind: the
// project keeps its own property values as the field-category defaults of category -1.

#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Smorvale/Model/XChDesignMap.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIFHolder.h"

namespace kvx {

namespace {

// The category of a field type code: its high byte; -1 (the project level) stays -1.
int categoryOf(int fieldTypeCode)
{
    return fieldTypeCode == -1 ? -1 : (fieldTypeCode >> 8) & 0xFF;
}

} // namespace

XPtr<CDataUnknown> CProject::storedDefault(int slot, int key, EXProperty kind)
{
    if (slot < 0 || slot >= CTopLevelCollections::slotCount || !m_impl->collections.Slot(slot))
        return {};
    XPtr<XChDesignMap> map(
        static_cast<XObj *>(static_cast<XObject *>(m_impl->collections.Slot(slot).Get())));
    XPtr<XChDesignEntry> entry;
    if (!map || !map->FindEntry(key, &entry) || !entry)
        return {};
    XPtr<CDataUnknown> stored;
    if (!entry->FindProp(kind, &stored))
        return {};
    return stored;
}

bool CProject::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    std::int32_t asked = property->GetMembers();
    if (asked == 0)
        asked = -1; // a property that asks for nothing asks for everything
    property->SetMembers(0);
    XPtr<CDataUnknown> stored =
        storedDefault(CTopLevelCollections::slotFieldCtgDefaults, -1, property->GetPropId());
    if (!stored)
        return false;
    stored->GetProp(property, mode);
    property->SetMembers(property->GetMembers() & asked);
    // Hosts without the full application show no page lines, whatever the project keeps.
    if (property->GetPropId() == xpProjectStyle && (asked & CProjectStyle::mShowPageLines)) {
        const XBacking *backing = GetBacking();
        auto *style = dynamic_cast<CProjectStyle *>(property);
        if (style && backing && backing->GetHostKind() != 0)
            style->m_showPageLines = 0;
    }
    return true;
}

void CProject::SetProp(XProperty *property)
{
    if (!property)
        return;
    XPtr<CDataUnknown> stored =
        storedDefault(CTopLevelCollections::slotFieldCtgDefaults, -1, property->GetPropId());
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

bool CProject::getDefault(int slot, int key, XProperty *property)
{
    if (!property)
        return false;
    XPtr<CDataUnknown> stored = storedDefault(slot, key, property->GetPropId());
    if (!stored) {
        property->SetApplicableMembers(0);
        property->SetMembers(0);
        return false;
    }
    return stored->GetProp(property, false);
}

bool CProject::GetFieldCategoryDefault(int fieldTypeCode, XProperty *property)
{
    return getDefault(CTopLevelCollections::slotFieldCtgDefaults, categoryOf(fieldTypeCode),
                      property);
}

bool CProject::GetDrawingDefault(int drawingKind, XProperty *property)
{
    return getDefault(CTopLevelCollections::slotDrawingDefaults, drawingKind, property);
}

int CProject::GetThirdDesignatedField(XPtr<XChFieldDef> *out, std::uint8_t *flag)
{
    if (flag) {
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mSetting10);
        *flag = GetProp(&style, false) && (style.m_members & CProjectStyle::mSetting10)
                    ? style.m_setting10
                    : 0;
    }
    CDataUnknown *designated = GetDesignatedField(3);
    XChFieldDef *fieldDef = designated ? designated->AsFieldDef() : nullptr;
    const int id = fieldDef ? static_cast<int>(fieldDef->GetId()) : -1;
    if (out)
        out->Assign(fieldDef);
    return id;
}

} // namespace kvx
