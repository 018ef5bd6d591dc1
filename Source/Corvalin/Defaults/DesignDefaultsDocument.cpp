// The design defaults of the document's own kinds: drawings, field definitions, the project,
// formulas, profiles, auxiliary lines, reports, charts, constants and drawing tables.

#include "Corvalin/Defaults/DesignDefaultFills_p.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Formats/LocaleAnswer.h"
#include "Corvalin/Model/Environment.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/ConstantStyle.h"

#include <limits>

namespace kvx::design_default_fills {

namespace design_defaults_document {

constexpr double lowestFinite = std::numeric_limits<double>::lowest();
constexpr double highestFinite = std::numeric_limits<double>::max();
/// The locale item that tells the system of measurement ("0" metric, "1" U.S.).
constexpr std::uint32_t measurementItem = 13;
constexpr std::int32_t paperA4 = 9;
constexpr std::int32_t paperLetter = 1;

void emptyPicture(CProjectServices *project, CBackground &background)
{
    background.m_picture.Release();
    if (project)
        project->Pictures().GetPicture0(&background.m_picture);
}

void emptyNumbers(XVariant &value)
{
    value.SetNumbers(0, nullptr);
}

/// A4 where the locale measures in metric units, Letter otherwise.
std::int32_t localePaper(CProjectServices *project)
{
    const XEnvironment *environment = project ? project->Factory().GetEnvironment() : nullptr;
    QString text;
    if (environment && environment->LocaleInfo(text, measurementItem) && LeadingInteger(text) == 0)
        return paperA4;
    return paperLetter;
}

} // namespace design_defaults_document

void FillDrawing(CProjectServices *, CDrawingStyle &style)
{
    style.m_kind = dkBox;
    style.m_options1 = 0;
    style.m_options2 = 16;
    style.m_anchorMode = 0;
    style.m_anchor.Release();
    style.m_rect = CDRect{};
    style.m_flag1 = 1;
    style.m_flag2 = 0;
    style.m_members |= 0x3FF;
}

void FillFieldDef(CProjectServices *, CFieldDefStyle &style)
{
    style.m_schema = 0x20101;
    style.m_owner = 0;
    style.m_flags = 0xC00;
    style.m_members |= 0x3FFF;
}

void FillProject(CProjectServices *, CProjectStyle &style)
{
    style.SetNewProjectValues();
}

void FillFormula(CProjectServices *, CFormulaStyle &style)
{
    style.m_option1 = 0;
    style.m_option2 = 0;
    style.m_option3 = 0;
    style.m_option4 = 1;
    style.m_option5 = 0;
    style.m_expression.Release();
    style.m_function = 0;
    style.m_scope = 0;
    style.m_argKind = 0;
    style.m_argValue = 0.0;
    style.m_lower = design_defaults_document::lowestFinite;
    style.m_upper = design_defaults_document::highestFinite;
    style.m_members |= CFormulaStyle::AllMembers;
}

void FillFormula6(CProjectServices *, CFormula6 &style)
{
    style.m_option1 = 1;
    style.m_option2 = 0;
    style.m_option3 = 0;
    style.m_option4 = 1;
    style.m_option5 = 0;
    style.m_hasExpression = 0;
    style.m_expression.Release();
    style.m_function = 0;
    style.m_scope = 0;
    style.m_arguments.clear();
    style.m_lower = design_defaults_document::lowestFinite;
    style.m_upper = design_defaults_document::highestFinite;
    style.m_extraSelector = 0;
    style.m_extraValue = 0;
    style.m_valueMap.Release();
    style.m_members |= CFormula6::AllMembers;
}

void FillProfile(CProjectServices *, CProfileStyle &style)
{
    style.m_options = poShowGrid | poShowForTopBox;
    style.m_profileType = 0;
    style.m_profileData.Clear();
    style.m_profileValue = -1;
    style.m_idSet.clear();
    // Type, data and value hold these values without counting as defined.
    style.m_members |= 0x71F;
}

void FillAuxLine(CProjectServices *, CAuxLineStyle &style)
{
    style.m_lineFlag = 0;
    design_defaults_document::emptyNumbers(style.m_displacement);
    style.m_firstEnd = 4;
    style.m_firstPosition.Release();
    style.m_secondEnd = 2;
    style.m_secondPosition.Release();
    style.m_lineMode = 0;
    style.m_members |= 0x1F81;
}

void FillReport(CProjectServices *project, CReportStyle &style)
{
    style.m_expand = 1;
    style.m_percentage = 0;
    style.m_landscape = 1;
    style.m_showGrid = 1;
    style.m_expression.Release();
    for (CBackground *background : {&style.m_oddBackground, &style.m_evenBackground}) {
        background->SetType(bkTransparent);
        design_defaults_document::emptyPicture(project, *background);
    }
    style.m_paperSize = design_defaults_document::localePaper(project);
    style.m_customPaperWidth = 0.0;
    style.m_customPaperHeight = 0.0;
    style.m_totalWidth = 0;
    style.m_countWidth = 0;
    style.m_fieldWidth = 0;
    style.m_includePeers = 0;
    style.m_lowRange = 2;
    style.m_lowLevel = 1;
    style.m_highRange = 2;
    style.m_highLevel = 1;
    style.m_members |= 0x3FF;
}

void FillChart(CProjectServices *, CChartStyle &style)
{
    style.m_flagA = 0;
    style.m_flagB = 0;
    style.m_orientation = 0;
    style.m_boxAlignment = 5;
    style.m_arrowStyle = 0;
    style.m_useBoxColors = 1;
    style.m_arrowFillColor = noColor;
    style.m_arrowBorderColor = noColor;
    style.m_drillLabelType = -1;
    style.m_drillLabelPlacement = 0;
    style.m_dottedReportType = 0;
    style.m_firstDottedReference.Release();
    style.m_secondDottedReference.Release();
    style.m_numberBase = 1;
    style.m_numberStep = 1;
    // Held without counting as defined.
    style.m_collapseBranches = 1;
    style.m_uniformBoxSize = 0;
    style.m_uniformMaxWidthOn = 0;
    style.m_uniformMaxWidth = 0.625;
    style.m_mergeFields = 0;
    style.m_members |= 0x7FF;
}

void FillConstant(CProjectServices *, CConstantStyle &style)
{
    style.m_members = CConstantStyle::maskName | CConstantStyle::maskKind;
    style.m_name.SetText(QString());
    style.m_kindWord = 0;
}

void FillDrawingTable(CProjectServices *, CDrawingTableStyle &style)
{
    style.m_members = 0xF;
    style.m_columnCount = 0;
    style.m_rowCount = 0;
    design_defaults_document::emptyNumbers(style.m_firstValue);
    design_defaults_document::emptyNumbers(style.m_secondValue);
}

void FillDrawingTableItem(CProjectServices *, CDrawingTableItemStyle &style)
{
    // Bit 0x10 lies outside the class's mask and is kept as it is given.
    style.m_members = 0x1F;
    style.m_itemValue = 0;
    style.m_itemContent.SetText(QString());
    style.m_itemBackground.SetType(bkTransparent);
}

} // namespace kvx::design_default_fills
