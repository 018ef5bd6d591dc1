// What a rule set gives one box: the rules that are on and whose condition holds for the box
// are collected in the set's order, then their looks are laid over the property one after the
// other, so that a later rule wins where two give the same value.

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProperty.h"

#include <vector>

namespace kvx {

namespace clamping_conditions {

/// Boxes that share one record place show the layout of the first such box of their container.
constexpr std::uint32_t sharedPlaceFlag = 0x400000;

XPtr<kvxl6::ILSBoxLayout> layoutOfStyle(XChPosition *box, std::int32_t member)
{
    CDataUnknown *data = box ? box->AsDataUnknown() : nullptr;
    XPropAuto<CL6PosStyleProp> style(member);
    // The stored layouts: the rules' own layout must not be asked while rules are evaluated.
    if (!data || !data->GetProp(&style, false) || !(style.GetMembers() & member))
        return {};
    return member == CL6PosStyle::mBoxLayout ? style.m_boxLayout : style.m_secondBoxLayout;
}

/// The layout a rule's condition is tested against for `box`.
XPtr<kvxl6::ILSBoxLayout> conditionLayoutOf(XChPosition *box)
{
    if (box->GetFlags(false) & sharedPlaceFlag) {
        XPtr<XChPosition> container;
        if (!box->GetParent(&container) || !container)
            return {};
        // Every box of a wide branch asks this: the search stops at the first box that shares
        // the place and copies no list of the children, so a branch costs what its boxes up
        // to that first one cost, not its width for every box.
        if (auto *own = CPosition::Of(container.Get())) {
            // The children's display order: the assistant group, the co-manager box, the rest.
            CPosition *special[2] = {own->AssistantGroup(), own->CoManagerBox()};
            for (CPosition *shown : special) {
                if (shown && (shown->GetFlags(false) & sharedPlaceFlag))
                    return layoutOfStyle(shown, CL6PosStyle::mSecondBoxLayout);
            }
            for (const XPtr<CPosition> &shown : own->Children()) {
                if (shown.Get() != special[0] && shown.Get() != special[1] &&
                    (shown->GetFlags(false) & sharedPlaceFlag))
                    return layoutOfStyle(shown.Get(), CL6PosStyle::mSecondBoxLayout);
            }
            return {};
        }
        for (const XPtr<XChPosition> &shown : XChPosition::ChildrenOf(container.Get())) {
            if (shown->GetFlags(false) & sharedPlaceFlag)
                return layoutOfStyle(shown.Get(), CL6PosStyle::mSecondBoxLayout);
        }
        return {};
    }
    return layoutOfStyle(box, CL6PosStyle::mBoxLayout);
}

} // namespace clamping_conditions

int CClamping::ApplyConditions(XProperty *property, XChPosition *box, long key, EConditionMode mode)
{
    namespace cc = clamping_conditions;
    if (!property)
        return 0;
    std::vector<CBoxDesign *> matching;
    // One context for every rule: the box and the layout its conditions read are the same.
    XPtr<kvxutils::CPosCountContext> context;
    expression::ICountContext *forBox = nullptr;
    for (const XPtr<CClampingItem> &item : std::vector<XPtr<CClampingItem>>(m_items)) {
        CDataUnknown *held = item->Design();
        CBoxDesign *design = held ? held->AsBoxDesign() : nullptr;
        if (!item->IsOn() || !design)
            continue;
        XPtr<CExpression> condition;
        if (item->ExpGroup())
            item->ExpGroup()->GetExpression(&condition);
        // No box, or a rule without a condition: the rule holds.
        bool holds = !box || !condition || condition->IsEmpty();
        if (!holds) {
            if (!context) {
                CDataUnknown *data = box->AsDataUnknown();
                context.Assign(
                    new kvxutils::CPosCountContext(data ? data->GetProject() : nullptr, false));
                forBox = context->SetPosition(box, cc::conditionLayoutOf(box).Get());
            }
            holds = condition->Count(forBox);
        }
        if (holds)
            matching.push_back(design);
    }
    if (mode == cmFill)
        property->SetMembers(0);
    std::int32_t applied = 0;
    const auto kind = property->GetPropId();
    for (CBoxDesign *design : matching) {
        XPtr<CDesignList> list;
        XPtr<CDesignItem> entry;
        if (!design->CDesignMap::FindList(static_cast<int>(key), &list) || !list ||
            !list->FindItem(kind, &entry) || !entry)
            continue;
        const std::int32_t mask = entry->HeldMembers();
        XProperty *made = nullptr;
        if (mask == 0 || !XCreateProp(&made, kind) || !made)
            continue;
        XPtr<XProperty> values;
        values.Assign(made);
        made->Release();
        values->SetMembers(mask);
        if (!entry->GetProp(values.Get(), false))
            continue;
        property->CompleteFrom(*values, mask);
        applied |= mask;
    }
    const std::int32_t result = mode == cmFill ? property->GetMembers() : applied;
    property->SetApplicableMembers(property->GetApplicableMembers() & ~result);
    return result;
}

} // namespace kvx
