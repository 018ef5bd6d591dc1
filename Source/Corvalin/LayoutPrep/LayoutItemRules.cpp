#include "Corvalin/LayoutPrep/LayoutItemRules.h"

#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/LayoutPrep/ClampingStyleCollector.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvxutils {

namespace layout_item_rules {

/// The output type of a field value that hides the value.
constexpr std::int32_t hiddenOutput = 3;
/// The box flag that turns the box's pictures off.
constexpr std::uint32_t picturesOffFlag = 0x400;
constexpr int pictureType = 5;

/// The rule set of the field that `item` shows; null for other items and fields without one.
kvx::CClamping *clampingOfItem(kvxl6::ILSItem *item)
{
    if (!item || item->GetType() != 0)
        return nullptr;
    // An item of this engine names its definition directly; another is asked for it.
    kvx::CDataUnknown *data = nullptr;
    kvx::XPtr<kvx::XChFieldDef> def;
    if (kvx::CL6Item *own = kvx::CL6Item::Of(static_cast<kvx::XObj *>(item)))
        data = own->FieldDefObject();
    else if (item->GetFieldDef(&def) >= 0 && def)
        data = def->AsDataUnknown();
    // The project's own map of the fields' rule sets: asked for every item of every box.
    kvx::CProjectServices *services = kvx::ProjectOf(data);
    if (!services)
        return nullptr;
    kvx::CDataUnknown *rules = services->Fields().FieldRuleSet(data->GetId());
    return rules ? rules->AsClamping() : nullptr;
}

/// The condition a display criteria holds; null for none.
kvx::XPtr<CExpression> conditionOf(kvx::XObj *criteria)
{
    if (auto *own = kvx::ExactCast<kvx::CCriteria>(criteria))
        return kvx::XPtr<CExpression>(own->Expression());
    kvx::CDataUnknown *data = criteria ? criteria->AsDataUnknown() : nullptr;
    kvx::XVariant value;
    if (!data || !data->GetValue(value) || value.GetKind() != kvx::xvObject)
        return {};
    return kvx::XPtr<CExpression>(kvx::ExactCast<CExpression>(value.GetObject()));
}

/// The box's own layout, the one its conditions are evaluated against.
kvx::XPtr<kvxl6::ILSBoxLayout> ownLayoutOf(kvx::XChPosition *box)
{
    kvx::CDataUnknown *data = box ? box->AsDataUnknown() : nullptr;
    kvx::XPropAuto<kvx::CL6PosStyleProp> style(kvx::CL6PosStyle::mBoxLayout);
    if (!data || !data->GetProp(&style, false) || !(style.GetMembers() & kvx::CL6PosStyle::mBoxLayout))
        return {};
    return style.m_boxLayout;
}

} // namespace layout_item_rules

bool CopyLayoutByType(kvxl6::ILSBoxLayout *&slot, kvxl6::ILSBoxLayout *source, int type)
{
    if (slot)
        slot->Release();
    slot = nullptr;
    if (!source)
        return false;
    switch (type) {
    case kvxl6::l6Plain:
        source->Clone(&slot);
        break;
    case kvxl6::l6WithSubBox:
        source->MakeSubBoxCopy(&slot, false);
        break;
    default:
        source->CloneSimple(&slot);
        break;
    }
    return slot != nullptr;
}

bool HidesFieldByClamping(kvx::XChBoxDesign *design)
{
    kvx::CBoxDesign *own = kvx::CBoxDesign::Of(design);
    kvx::XPtr<kvx::CDesignList> list;
    if (!own || !own->kvx::CDesignMap::FindList(kvx::CDesignList::defaultListId, &list) || !list)
        return false;
    kvx::XPtr<kvx::CDesignItem> entry;
    if (!list->FindItem(kvx::xpFieldValStyle, &entry) || !entry)
        return false;
    kvx::XPropAuto<kvx::CFieldValStyleProp> copy(entry->HeldMembers());
    if (!entry->GetProp(&copy, false))
        return false;
    return (copy.GetMembers() & kvx::CFieldValStyle::mMode) &&
           copy.m_mode == layout_item_rules::hiddenOutput;
}

bool TestItemCondition(kvxl6::ILSItem *item, kvx::XChPosition *box, const BoxDesignList *designs)
{
    if (!item)
        return false;
    kvx::XPropAuto<kvx::CL6ItemStyleProp> style(kvx::CL6ItemStyle::mCriteria);
    if (item->GetStyle(&style) && (style.GetMembers() & kvx::CL6ItemStyle::mCriteria) &&
        style.m_criteria) {
        kvx::XPtr<CExpression> condition = layout_item_rules::conditionOf(style.m_criteria.Get());
        return condition && TestPosition(box, condition.Get(), nullptr);
    }
    if (!designs)
        return false;
    for (kvx::XChBoxDesign *design : *designs) {
        if (HidesFieldByClamping(design))
            return true;
    }
    return false;
}

bool CollectFieldClampings(kvxl6::ILSItem *item, kvx::XChPosition *box, BoxDesignList &out)
{
    kvx::CClamping *rules = layout_item_rules::clampingOfItem(item);
    if (rules) {
        kvx::XPtr<kvxl6::ILSBoxLayout> layout;
        bool layoutRead = false;
        for (const kvx::XPtr<kvx::CClampingItem> &rule : rules->Items()) {
            if (!rule->IsOn())
                continue;
            kvx::XPtr<kvx::XChBoxDesign> design;
            rule->GetBoxDesign(&design);
            // The criterion's own expression is evaluated as it is (as an item's display
            // condition is): a copy of it for every item of every box was a heap tree each.
            kvx::XPtr<CExpression> condition;
            if (kvx::CRefGroup *group = rule->ExpGroup()) {
                condition = kvx::XPtr<CExpression>(group->CriterionExpression());
                if (!condition)
                    group->GetExpression(&condition);
            }
            if (!layoutRead) {
                layout = layout_item_rules::ownLayoutOf(box);
                layoutRead = true;
            }
            if (design && TestPosition(box, condition.Get(), layout.Get()))
                out.push_back(design.Get());
        }
    }
    return !out.empty();
}

void ApplyFieldClampings(kvxl6::ILSItem *item, kvx::XChPosition *box, const BoxDesignList &designs)
{
    if (!box || !box->IsKindFrom2To4() || !layout_item_rules::clampingOfItem(item))
        return;
    CClampingStyleCollector collector(item);
    for (kvx::XChBoxDesign *design : designs)
        collector.Feed(design);
}

bool IsAllFieldsMode(kvx::XProject *project)
{
    kvx::CDataUnknown *data = project ? project->AsDataUnknown() : nullptr;
    kvx::XPropAuto<kvx::CProjectStyleProp> style(kvx::CProjectStyle::mShowHiddenFields);
    return data && data->GetProp(&style, false) &&
           (style.GetMembers() & kvx::CProjectStyle::mShowHiddenFields) &&
           style.m_showHiddenFields != 0;
}

bool IsPictureOff(kvx::XChPosition *box)
{
    return box && (box->GetFlags(false) & layout_item_rules::picturesOffFlag) != 0;
}

bool IsTypeCode5(kvx::XObj *object)
{
    kvx::XChFieldDef *def = object ? object->AsFieldDef() : nullptr;
    return def && def->FieldType() == layout_item_rules::pictureType;
}

bool IsItemInCell(kvxl6::ILSItem *item, kvxl6::ILSCell **out)
{
    if (out)
        *out = nullptr;
    auto *cell = item ? dynamic_cast<kvxl6::ILSCell *>(item->GetParent()) : nullptr;
    if (cell && out) {
        *out = cell;
        cell->AddRef();
    }
    return cell != nullptr;
}

} // namespace kvxutils
