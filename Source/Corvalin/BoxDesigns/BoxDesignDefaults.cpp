#include "Corvalin/BoxDesigns/BoxDesignDefaults.h"

#include "Corvalin/BoxDesigns/DesignDefaultsRun.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChDesignMap.h"
#include "Smorvale/Model/XProperty.h"

#include <algorithm>
#include <functional>

namespace kvx {

namespace box_design_defaults {

/// The design item of `kind` in the list of field `fieldId` of `design`; null for none.
CDesignItem *designItemOf(XChBoxDesign *design, int fieldId, int kind)
{
    XPtr<XObj> list;
    XPtr<XChDesignEntry> entry;
    XPtr<CDataUnknown> item;
    if (!design || !design->FindList(fieldId, &list) || !list || !QueryFrom(list.Get(), &entry) ||
        !entry || !entry->FindProp(static_cast<EXProperty>(kind), &item))
        return nullptr;
    return item ? item->AsDesignItem() : nullptr;
}

/// The levels a box stands below the top of its tree: 1 for the box and one more for each
/// ancestor that is neither a group box nor the top of a sub-chart, counted up to `most` (a
/// deep box's design is the deepest level's: the walk to the top of a long chain is not
/// needed to know it).
int levelCountOf(CPosition &box, int most)
{
    int level = 1;
    XPtr<XChPosition> up;
    for (CPosition *at = &box; level < most && at->GetParent(&up) && up;) {
        at = static_cast<CPosition *>(up.Get());
        if (at->GetKind() != CPosition::pkSubChartTop && at->GetKind() != CPosition::pkGroupBox)
            ++level;
    }
    return level;
}

} // namespace box_design_defaults

int CBoxDesignDefaults::DesignIdOf(CPosition &box)
{
    switch (box.GetKind()) {
    case CPosition::pkAssistantBox:
        return assistantDesignId;
    case CPosition::pkCoManager:
    case CPosition::pkCoManaged:
    case CPosition::pkSubordinate:
        return std::min(box_design_defaults::levelCountOf(box, deepestLevel), deepestLevel);
    default:
        return -1;
    }
}

int CBoxDesignDefaults::RecordDesignIdOf(CPosition &box)
{
    CRecord *record = box.Record();
    if (!record)
        return -1;
    if (box.GetKind() == CPosition::pkAssistantBox)
        return assistantDesignId;
    return std::clamp(record->GetLevel(), 1, deepestLevel);
}

XPtr<XChBoxDesign> CBoxDesignDefaults::DesignOf(CPosition &box, bool viaRecord)
{
    CDataUnknown *chart = box.ChartObject();
    const int id = viaRecord ? RecordDesignIdOf(box) : DesignIdOf(box);
    XPtr<XObj> found;
    XPtr<XChBoxDesign> design;
    if (chart && chart->FindChild(ciBoxDesign, id, &found) && found)
        QueryFrom(found.Get(), &design);
    return design;
}

bool field_design_defaults::WithDesignOf(CPosition &box, bool viaRecord,
                                         const std::function<void(XFieldDesignDefaults &)> &use)
{
    // In a pass over many boxes the design and its items are read once for the pass.
    if (CDesignDefaultsRun *run = viaRecord ? nullptr : CDesignDefaultsRun::Current()) {
        XFieldDesignDefaults *kept = nullptr;
        if (run->DefaultsOf(box, kept)) {
            if (!kept)
                return false;
            use(*kept);
            return true;
        }
    }
    const XPtr<XChBoxDesign> design = CBoxDesignDefaults::DesignOf(box, viaRecord);
    if (!design)
        return false;
    CBoxDesignDefaults defaults(design.Get());
    use(defaults);
    return true;
}

CBoxDesignDefaults::CBoxDesignDefaults(XChBoxDesign *design)
    : m_design(design)
    , m_answering(dynamic_cast<XFieldDesignDefaults *>(design))
{}

bool CBoxDesignDefaults::GetFieldFormats(int fieldId, int kind, std::vector<CDataUnknown *> &out)
{
    if (m_answering)
        return m_answering->GetFieldFormats(fieldId, kind, out);
    CDesignItem *item = box_design_defaults::designItemOf(m_design, fieldId, kind);
    if (!item)
        return false;
    out.clear();
    for (int index = 0; index < CDesignItem::refCount; ++index) {
        XObj *format = item->HeldRef(index);
        out.push_back(format ? format->AsDataUnknown() : nullptr);
    }
    return true;
}

bool CBoxDesignDefaults::GetFieldProp(int fieldId, XProperty *property)
{
    if (m_answering)
        return m_answering->GetFieldProp(fieldId, property);
    if (!property)
        return false;
    CDesignItem *item = box_design_defaults::designItemOf(m_design, fieldId, property->GetPropId());
    return item && item->GetProp(property, false);
}

} // namespace kvx
