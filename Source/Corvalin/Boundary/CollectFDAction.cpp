#include "Corvalin/Boundary/CollectFDAction.h"

#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Annotations/RepSummary.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FormulaCheck.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChDesignMap.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>

namespace kvx {

CCollectFDAction::CCollectFDAction(CProject &project)
    : m_project(project)
{
    project.forAllData(*this);

    XPtr<XIterator> all;
    project.GetFieldDefs(&all);
    for (const XPtr<XObj> &object : IteratedObjects(all.Get())) {
        XChFieldDef *fieldDef = object->AsFieldDef();
        if (fieldDef && !m_used.contains(fieldDef))
            m_candidates.push_back(object);
    }
    if (m_candidates.empty())
        return;
    // What the formulas of used definitions are built on is used too, however deep.
    std::set<XChFieldDef *> basic;
    for (XChFieldDef *fieldDef : m_used) {
        CFieldDef *own = CFieldDef::Of(fieldDef);
        CFormula6 formula(CFormula6::AllMembers);
        if (own && own->GetFormula(formula))
            XGetBasicFieldDefs(basic, &formula, true, true, true, nullptr);
    }
    std::erase_if(m_candidates, [&basic](const XPtr<XObj> &candidate) {
        return basic.contains(candidate->AsFieldDef());
    });
}

void CCollectFDAction::useDefinition(XObj *fieldDef)
{
    if (XChFieldDef *definition = fieldDef ? fieldDef->AsFieldDef() : nullptr)
        m_used.insert(definition);
}

void CCollectFDAction::useDefinitionWithId(long id)
{
    XChFieldDef *found = nullptr;
    if (m_project.GetFieldDef(id, &found) && found) {
        m_used.insert(found);
        found->Release(); // the project keeps it
    }
}

void CCollectFDAction::useExpression(CExpression *expression)
{
    XIterator *raw = nullptr;
    if (!expression)
        return;
    expression->GetFieldDefs(&raw);
    XPtr<XIterator> fieldDefs;
    fieldDefs.Attach(raw);
    for (const XPtr<XObj> &fieldDef : IteratedObjects(fieldDefs.Get()))
        useDefinition(fieldDef.Get());
}

void CCollectFDAction::useBoxDesign(CDataUnknown *design)
{
    CBoxDesign *boxDesign = design ? design->AsBoxDesign() : nullptr;
    if (!boxDesign)
        return;
    XPtr<XIterator> entries;
    boxDesign->GetLists(&entries);
    XPtr<XObj> first;
    if (!entries || !entries->Next(first) || !first)
        return;
    auto *entry = dynamic_cast<XChDesignEntry *>(first.Get());
    XPtr<CDataUnknown> stored;
    if (!entry || !entry->FindProp(xpFieldValStyle, &stored) || !stored)
        return;
    XPropAuto<CFieldValStyleProp> value(CFieldValStyle::mMode | CFieldValStyle::mSecondValue);
    stored->GetProp(&value, false);
    constexpr std::int32_t both = CFieldValStyle::mMode | CFieldValStyle::mSecondValue;
    if ((value.m_members & both) == both && value.m_mode == 1 &&
        value.m_secondValue.GetKind() == xvObject)
        useDefinition(value.m_secondValue.GetObject());
}

void CCollectFDAction::Apply(CDataUnknown *object)
{
    if (!object)
        return;
    switch (object->GetClassId()) {
    case ciL6Item:
        if (auto *item = dynamic_cast<CL6Item *>(object))
            useDefinition(item->FieldDefObject());
        break;
    case ciCriteria:
        if (auto *criteria = dynamic_cast<CCriteria *>(object))
            useExpression(criteria->Expression());
        break;
    case ciSummaryItem:
    case ciRepGroupItem:
    case ciRepSortItem:
    case ciRepSelItem:
    case ciIndexItem:
    case ciProfileItem:
        // These name their definition by their own id.
        useDefinitionWithId(object->GetId());
        break;
    case ciRepSummary:
        if (auto *summary = dynamic_cast<CRepSummary *>(object)) {
            for (const XPtr<CDataUnknown> &fieldDef : summary->FieldDefs())
                useDefinition(fieldDef.Get());
        }
        break;
    case ciChart:
        if (auto *chart = object ? object->AsChart() : nullptr)
            useExpression(chart->SplitFormula());
        break;
    case ciBoxDesign:
        useBoxDesign(object);
        break;
    case ciRefGroup:
        if (auto *group = dynamic_cast<CRefGroup *>(object)) {
            XPtr<CExpression> expression;
            group->GetExpression(&expression);
            useExpression(expression.Get());
        }
        break;
    case ciReport:
        if (auto *report = dynamic_cast<CReport *>(object)) {
            XPtr<CExpression> filter;
            report->GetFilter(&filter);
            useExpression(filter.Get());
        }
        break;
    default:
        break;
    }
}

void CCollectFDAction::DeleteCandidates()
{
    if (m_candidates.empty())
        return;
    XPtr<CStdListIterator> targets;
    targets.Assign(new CStdListIterator);
    for (const XPtr<XObj> &candidate : m_candidates)
        targets->append(candidate.Get());
    targets->xiRestart();
    CDataUnknown *first = m_candidates.front()->AsDataUnknown();
    XProject *owner = first ? first->GetProject() : nullptr;
    if (owner)
        owner->ExecuteCommand(
            XCommand(static_cast<XObj *>(static_cast<XIterator *>(targets.Get()))));
}

} // namespace kvx
