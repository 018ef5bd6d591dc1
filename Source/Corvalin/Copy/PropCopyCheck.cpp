#include "Corvalin/Copy/PropCopyCheck.h"

#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XProperty.h"

#include <cstdint>

namespace kvx {

namespace prop_copy_check {

// Members that describe where a thing sits in its source chart and mean nothing elsewhere.
constexpr std::int32_t branchDisplacement = CBranchLayout::mDisplacement;
constexpr std::int32_t boxPlacement =
    CPosLayout::mOffset | CPosLayout::mFurther | CPosLayout::mFreeForm | CPosLayout::mMultiRecord;

// Aggregates that count or level boxes read no field: they survive any copy.
bool functionReadsNoField(std::int32_t function)
{
    return function == 0 || function == ThreeLetterCode("lvl") ||
           function == ThreeLetterCode("alc") || function == ThreeLetterCode("cnt") ||
           function == ThreeLetterCode("ocr") || function == ThreeLetterCode("slv");
}

void clearMembers(XProperty &property, std::int32_t members)
{
    property.SetMembers(property.GetMembers() & ~members);
}

XObj *asObj(CDataUnknown *object)
{
    return object ? static_cast<XObj *>(static_cast<XObject *>(object)) : nullptr;
}

} // namespace prop_copy_check

CPropCopyCheck::CPropCopyCheck(XObj *destination, XProject *destinationProject,
                               XProject *sourceProject, IXFieldAssigner *assigner)
    : m_destination(destination)
    , m_destinationProject(destinationProject)
    , m_sourceProject(sourceProject)
    , m_assigner(assigner)
{}

bool CPropCopyCheck::IsValid(XObj *object) const
{
    return object && m_destinationProject && XGetProject(object) == m_destinationProject;
}

bool CPropCopyCheck::mayCarryAcross() const
{
    return m_destinationProject == m_sourceProject || m_assigner;
}

XObj *CPropCopyCheck::mappedField(XObj *field) const
{
    if (!field)
        return nullptr;
    if (m_destinationProject == m_sourceProject)
        return field;
    XChFieldDef *definition = field->AsFieldDef();
    if (!m_assigner || !definition || !m_destinationProject)
        return nullptr;
    const long mapped = m_assigner->GetAssoc(definition->GetId());
    if (mapped < 0)
        return nullptr;
    XChFieldDef *found = nullptr;
    if (!m_destinationProject->GetFieldDef(mapped, &found) || !found)
        return nullptr;
    XObj *result = found;
    found->Release(); // the destination project keeps it alive
    return result;
}

void CPropCopyCheck::Adjust(XProperty &property) const
{
    switch (property.GetPropId()) {
    case xpBranchLayout:
        prop_copy_check::clearMembers(property, prop_copy_check::branchDisplacement);
        break;
    case xpPosLayout:
        prop_copy_check::clearMembers(property, prop_copy_check::boxPlacement);
        break;
    case xpL6PosStyle:
        adjustBoxLayouts(property);
        break;
    case xpFormulaStyle:
        adjustFormula(property);
        break;
    case xpDrawingStyle:
        adjustDrawingLink(property);
        break;
    case xpDrawingLegendItemStyle:
        adjustLegendItem(property);
        break;
    case xpExpGroupStyle:
    case xpReportStyle:
        adjustExpressionOf(property);
        break;
    case xpSplitStyle:
        adjustSplit(property);
        break;
    default:
        break; // no references, or references the destination resolves itself
    }
}

void CPropCopyCheck::adjustFormula(XProperty &property) const
{
    auto *style = ExactCast<CFormulaStyle>(&property);
    if (!style || !(style->m_members & CFormulaStyle::mFunction))
        return;
    if (prop_copy_check::functionReadsNoField(style->m_function))
        return;
    if (!IsValid(style->m_field.Get())) {
        style->m_members &= ~CFormulaStyle::mFunction;
        style->m_field.Release();
    }
}

namespace prop_copy_check {

// The layout in the destination that stands for `layout`: itself when it is valid there;
// given an assigner a new layout root of the destination filled from it; else none.
XPtr<kvxl6::ILSBoxLayout> layoutFor(const CPropCopyCheck &check, XProject *destination,
                                    kvxl6::ILSBoxLayout *layout, IXFieldAssigner *assigner)
{
    if (!layout)
        return {};
    if (check.IsValid(layout))
        return XPtr<kvxl6::ILSBoxLayout>(layout);
    CDataUnknown *source = layout->AsDataUnknown();
    CDataUnknown *project = destination ? destination->AsDataUnknown() : nullptr;
    CDataHolder *factory = project ? project->GetFactory() : nullptr;
    if (!assigner || !source || !factory)
        return {};
    // The layout's fields become the destination's through the assigner's pairs.
    if (XPtr<kvxl6::ILSBoxLayout> mapped = box_layout_copy::NewCopy(*factory, layout, assigner))
        return mapped;
    XPtr<CDataUnknown> root = factory->CreateObject(project, ciBoxLayout6, -1, nullptr);
    XPtr<kvxl6::ILSBoxLayout> copied(asObj(root.Get()));
    if (!copied) {
        if (root)
            CDataUnknown::Delete(root.Get());
        return {};
    }
    CFullCopy copy(asObj(root.Get()));
    copy.CopyFrom(layout);
    return copied;
}

} // namespace prop_copy_check

void CPropCopyCheck::adjustBoxLayouts(XProperty &property) const
{
    auto *style = ExactCast<CL6PosStyle>(&property);
    if (!style)
        return;
    if (style->m_members & CL6PosStyle::mBoxLayout) {
        style->m_boxLayout = prop_copy_check::layoutFor(*this, m_destinationProject,
                                                        style->m_boxLayout.Get(), m_assigner);
        if (!style->m_boxLayout)
            style->m_members &= ~CL6PosStyle::mBoxLayout;
    }
    if (style->m_members & CL6PosStyle::mSecondBoxLayout) {
        // Only a box that shows several records has a second layout.
        auto *box = CPosition::Of(m_destination);
        if (box && (box->Flags() & CPosition::pfMultiRecord))
            style->m_secondBoxLayout = prop_copy_check::layoutFor(
                *this, m_destinationProject, style->m_secondBoxLayout.Get(), m_assigner);
        else
            style->m_secondBoxLayout.Release();
        if (!style->m_secondBoxLayout)
            style->m_members &= ~CL6PosStyle::mSecondBoxLayout;
    }
}

void CPropCopyCheck::adjustDrawingLink(XProperty &property) const
{
    auto *style = ExactCast<CDrawingStyle>(&property);
    if (!style || !(style->m_members & CDrawingStyle::mAnchor))
        return;
    if (!style->m_anchor) {
        style->m_anchorMode = 0; // no link: nothing to bind to
        return;
    }
    if (!IsValid(style->m_anchor.Get())) {
        style->m_members &= ~CDrawingStyle::mAnchor;
        style->m_anchor.Release();
    }
}

void CPropCopyCheck::adjustLegendItem(XProperty &property) const
{
    auto *style = ExactCast<CDrawingLegendItemStyle>(&property);
    if (style && style->m_reference && !IsValid(style->m_reference.Get())) {
        style->m_reference.Release();
        style->m_members &= ~CDrawingLegendItemStyle::mReference;
    }
}

namespace prop_copy_check {

// Keeps, copies or drops one formula of a property: answers false when it must be dropped.
bool carryExpression(XPtr<CExpression> &expression, XProject *destination, XProject *source,
                     IXFieldAssigner *assigner)
{
    if (!expression || destination == source)
        return true;
    if (!assigner)
        return false;
    expression = expression->CopyTo(destination, assigner);
    return expression != nullptr;
}

} // namespace prop_copy_check

void CPropCopyCheck::adjustExpressionOf(XProperty &property) const
{
    if (auto *group = ExactCast<CExpGroupStyle>(&property)) {
        if ((group->m_members & CExpGroupStyle::mExpression) &&
            !prop_copy_check::carryExpression(group->m_expression, m_destinationProject,
                                              m_sourceProject, m_assigner)) {
            group->m_members &= ~CExpGroupStyle::mExpression;
            group->m_expression.Release();
        }
        return;
    }
    if (auto *report = ExactCast<CReportStyle>(&property)) {
        if ((report->m_members & CReportStyle::mExpression) &&
            !prop_copy_check::carryExpression(report->m_expression, m_destinationProject,
                                              m_sourceProject, m_assigner)) {
            report->m_members &= ~CReportStyle::mExpression;
            report->m_expression.Release();
        }
    }
}

void CPropCopyCheck::adjustSplit(XProperty &property) const
{
    auto *style = ExactCast<CSplitStyle>(&property);
    if (!style)
        return;
    if ((style->m_members & CSplitStyle::mCriterion) && style->m_criterion.GetObject()) {
        XObj *held = style->m_criterion.GetObject();
        bool kept = true;
        if (auto *expression = ExactCast<CExpression>(held)) {
            XPtr<CExpression> carried(expression);
            kept = prop_copy_check::carryExpression(carried, m_destinationProject, m_sourceProject,
                                                    m_assigner);
            if (kept && carried.Get() != expression)
                style->m_criterion.SetObject(carried.Get());
        } else if (held->AsFieldDef()) {
            XObj *mapped = mayCarryAcross() ? mappedField(held) : nullptr;
            kept = mapped != nullptr;
            if (kept && mapped != held)
                style->m_criterion.SetObject(mapped);
        }
        if (!kept) {
            style->m_members &= ~CSplitStyle::mCriterion;
            style->m_criterion.Clear();
        }
    }
    if ((style->m_members & CSplitStyle::mNameField) && style->m_nameField) {
        XObj *mapped = mayCarryAcross() ? mappedField(style->m_nameField.Get()) : nullptr;
        if (mapped) {
            style->m_nameField = XPtr<XObj>(mapped);
        } else {
            style->m_members &= ~CSplitStyle::mNameField;
            style->m_nameField.Release();
        }
    }
}

} // namespace kvx
