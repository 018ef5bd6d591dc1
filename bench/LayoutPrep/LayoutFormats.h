#pragma once

// The conditional format the layout benchmarks give the boxes of a generated organisation: a
// smart field whose one rule fills the field's item, for every box or for the boxes a
// condition holds for.

#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XVariant.h"

#include <QByteArray>

#include <cstdint>

namespace kvx::bench {

/// A new smart text field of the project; null when none could be made.
inline CFieldDef *NewSmartField(CProject &project)
{
    XPtr<XChFieldDef> made;
    project.NewFieldDef(&made, -1);
    auto *smart = dynamic_cast<CFieldDef *>(made.Get());
    const std::int32_t schema = 0x101 | CFieldDef::smartSchemaBit;
    if (smart) {
        CDoingScope step(&project);
        smart->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }
    return smart;
}

/// The stored form of [Salary] > 110,000: about half of the boxes of a generated organisation
/// (salaries of 20,000 to 200,000, on the persons that hold one).
inline QByteArray SalaryAbove110000(CFieldDef *salary)
{
    using namespace expression;
    XVariant limit;
    limit.SetMoney(std::int64_t{110000} * 10000);
    const IExprNodePtr value(new CExprValueNode(static_cast<XChFieldDef *>(salary)));
    const IExprNodePtr bound(new CExprConstNode(limit, false));
    const IExprNodePtr above(new CExprBinaryNode(value.Get(), bound.Get(), boGreater));
    const XPtr<CExpression> condition(new CExpression(above.Get(), nullptr));
    return condition->ToBytes();
}

/// The item of `kind` in the default list of `rule`'s box design (made when missing); null
/// when the rule has no such design.
inline XPtr<CDesignItem> RuleDesignItem(CClampingItem &rule, EXProperty kind)
{
    XPtr<XChBoxDesign> design;
    XPtr<CDesignList> list;
    auto *look = rule.GetBoxDesign(&design) ? dynamic_cast<CBoxDesign *>(design.Get()) : nullptr;
    if (!look || !look->CDesignMap::FindList(CDesignList::defaultListId, &list) || !list)
        return {};
    return list->EnsureItem(kind);
}

/// Gives a smart field one rule that fills the field's item: for every box when `condition` is
/// empty, else for the boxes the condition (a stored form) holds for.
inline bool GiveAFormat(CProject &project, CFieldDef *smart, const QByteArray &condition)
{
    XPtr<XChCriteria> criteria;
    project.NewCriteria(&criteria, -1);
    if (auto *own = dynamic_cast<CCriteria *>(criteria.Get()); own && !condition.isEmpty()) {
        CDoingScope step(&project);
        own->SetFieldValue(CCriteria::tagExpression, condition.constData(),
                           static_cast<int>(condition.size()));
    }
    XPtr<XChClamping> rules;
    auto *own = criteria && smart->GetSmartRule(&rules) ? dynamic_cast<CClamping *>(rules.Get())
                                                        : nullptr;
    XPtr<CClampingItem> rule;
    if (!own || !own->GetItem(criteria->GetId(), &rule) || !rule)
        return false;
    XPtr<CDesignItem> entry = RuleDesignItem(*rule, xpBoxStyle);
    if (!entry)
        return false;
    CDoingScope step(&project);
    XVariant on;
    on.SetBool(true);
    rule->SetValue(on);
    XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
    fill.m_background.m_type = bkSimple;
    fill.m_background.m_color = 0x00336699;
    const std::int32_t mask = fill.GetMembers();
    entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
    entry->SetProp(&fill);
    return true;
}

} // namespace kvx::bench
