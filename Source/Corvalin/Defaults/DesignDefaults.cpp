#include "Corvalin/Defaults/DesignDefaults.h"

#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/Defaults/DesignDefaultFills_p.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StagingAreaItemStyle.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/ConstantStyle.h"

#include <map>

namespace kvx {

namespace design_defaults_impl {

constexpr double pointInches = 1.0 / 72.0;
constexpr std::int32_t solidLinePattern = 0x12000;
constexpr std::int32_t noLinePattern = 5;

/// The project's empty picture into a background; empty when the project has none.
void setEmptyPicture(CProjectServices *project, CBackground &background)
{
    background.m_picture.Release();
    if (project)
        project->Pictures().GetPicture0(&background.m_picture);
}

void fillBox(CProjectServices *project, CBoxStyle &style)
{
    style.m_shape = 1;
    style.m_outerFigure = 0;
    style.m_borderStyle = 2;
    style.m_borderColor = 0x666666;
    style.m_borderPattern = solidLinePattern;
    style.m_background.SetType(bkSimple);
    setEmptyPicture(project, style.m_background);
    style.m_members |= CBoxStyle::AllMembers;
}

void writeShadow(CShadowStyle &style)
{
    style.m_style = ssNone;
    style.m_offsetX = 4 * pointInches;
    style.m_offsetY = 4 * pointInches;
    style.m_direction = 0;
    style.m_color = 0;
    style.m_highlight = 0xFFFFFF;
}

void fillShadow(CProjectServices *, CShadowStyle &style)
{
    writeShadow(style);
    style.m_members |= CShadowStyle::AllMembers;
}

/// The picture and project shadows take the same values, but their word is set, not added to.
void fillItemShadow(CProjectServices *, CShadowStyle &style)
{
    style.m_members = CShadowStyle::AllMembers;
    writeShadow(style);
}

void clearArrow(CArrowSpec &arrow)
{
    arrow = CArrowSpec();
    arrow.m_kind = CArrowSpec::akNone;
}

void fillLine(CProjectServices *, CLineStyle &style)
{
    style.m_pattern = solidLinePattern;
    style.m_direction = 0;
    style.m_color = 0;
    style.m_width = pointInches;
    clearArrow(style.m_startArrow);
    clearArrow(style.m_endArrow);
    style.m_connectorCode = 2;
    style.m_members |= CLineStyle::AllMembers;
}

/// The box-layout lines: no line drawn, no colour, and the seventh member left alone.
void writeLayoutLine(CLineStyle &style, std::int32_t direction)
{
    style.m_pattern = noLinePattern;
    style.m_direction = direction;
    style.m_color = noColor;
    style.m_width = pointInches;
    clearArrow(style.m_startArrow);
    clearArrow(style.m_endArrow);
    style.m_members |= CLineStyle::AllMembers & ~CLineStyle::mConnectorCode;
}

void fillHorzLine(CProjectServices *, CLineStyle &style)
{
    writeLayoutLine(style, 3);
}

void fillVertLine(CProjectServices *, CLineStyle &style)
{
    writeLayoutLine(style, 5);
}

void fillText(CProjectServices *, CTextStyle &style)
{
    auto &font = style.m_font;
    static constexpr char16_t face[] = u"Calibri";
    constexpr int room = zt::platform::LogFontW::FaceSize;
    int at = 0;
    for (; at < room - 1 && face[at]; ++at)
        font.lfFaceName[at] = face[at];
    for (; at < room; ++at)
        font.lfFaceName[at] = 0;
    font.lfCharSet = 0;
    font.lfHeight = -12;
    font.lfWeight = 400;
    font.lfItalic = 0;
    font.lfUnderline = 0;
    font.lfStrikeOut = 0;
    style.m_wordWrap = 0;
    style.m_alignment = 6;
    style.m_color = 0x282828;
    style.m_members |= CTextStyle::AllMembers;
}

void fillBranchLayout(CProjectServices *, CBranchLayout &style)
{
    style.m_assistantStyle = 53;
    style.m_branchStyle = 0;
    style.m_displacement = CBranchPoint();
    style.m_members |= CBranchLayout::AllMembers;
}

void fillSpacing(CProjectServices *, CSpacingStyle &style)
{
    style.m_top = 11 * pointInches;
    style.m_bottom = 11 * pointInches;
    style.m_horizontal = 11 * pointInches;
    style.m_groupDistance = 11 * pointInches;
    style.m_vertical = 7 * pointInches;
    style.m_members |= CSpacingStyle::AllMembers;
}

void fillGroupLayout(CProjectServices *, CGroupLayout &style)
{
    style.m_branchStyle = 256;
    style.m_groupAction = 0;
    style.m_demoteLevels = -1;
    style.m_members |= CGroupLayout::AllMembers;
}

void fillDesignItemStyle(CProjectServices *, CDesignItemStyle &style)
{
    style.m_propKind = -1;
    style.m_memberMask = 0;
    style.m_members |= CDesignItemStyle::AllMembers;
}

void fillSummary(CProjectServices *, CSummaryStyle &style)
{
    style.m_gridSwitch = 1;
    style.m_members |= CSummaryStyle::mGridSwitch;
}

void fillSummaryItem(CProjectServices *, CSummaryItemStyle &style)
{
    style.m_firstBackground.SetType(bkTransparent);
    style.m_secondBackground.SetType(bkTransparent);
    style.m_rowFlag = 0;
    style.m_caption.SetText(u"", 0);
    style.m_members |= CSummaryItemStyle::AllMembers;
}

void fillLineLabel(CProjectServices *, CLineLabelStyle &style)
{
    style.m_labelMode = 0;
    style.m_labelText.clear();
    style.m_members |= CLineLabelStyle::AllMembers;
}

void fillStagingAreaItem(CProjectServices *, CStagingAreaItemStyle &style)
{
    style.m_members = CStagingAreaItemStyle::AllMembers;
    style.m_firstValue = 0;
    style.m_secondValue = 0;
}

void fillIncrement(CProjectServices *, CIncrementStyle &style)
{
    style.m_members = CIncrementStyle::AllMembers;
    style.m_flags = 0;
    style.m_firstValue = 0;
    style.m_secondValue = 1;
    style.m_thirdValue = 0x7FFFFFFF;
}

void fillSubTitle(CProjectServices *, CSubTitleStyle &style)
{
    style.m_width = 0.0;
    style.m_members |= CSubTitleStyle::mWidth;
}

void fillDateTime(CProjectServices *, CDateTimeStyle &style)
{
    style.m_format.SetText(u"%x");
    style.m_members |= CDateTimeStyle::mFormat;
}

void fillFieldValue(CProjectServices *, CFieldValStyle &style)
{
    style.m_link.SetText(u"", 0);
    style.m_flag = 0;
    style.m_mode = 4;
    style.m_members |= CFieldValStyle::mLink | CFieldValStyle::mFlag | CFieldValStyle::mMode;
}

void fillName(CProjectServices *, CNameStyle &style)
{
    style.m_nameFormat = 0;
    style.m_members |= CNameStyle::mNameFormat;
}

void fillIndexItem(CProjectServices *project, CIndexItemStyle &style)
{
    style.m_columnWidth = 0;
    style.m_firstBackground.SetType(bkTransparent);
    setEmptyPicture(project, style.m_firstBackground);
    style.m_secondBackground.SetType(bkTransparent);
    setEmptyPicture(project, style.m_secondBackground);
    style.m_itemFlag = 0;
    style.m_members |= CIndexItemStyle::AllMembers;
}

void fillIndex(CProjectServices *project, CIndexStyle &style)
{
    style.m_oddRows.SetType(bkSimple);
    style.m_oddRows.m_color = 0xFFFFFF;
    setEmptyPicture(project, style.m_oddRows);
    style.m_evenRows.SetType(bkSimple);
    style.m_evenRows.m_color = 0xFAFAFA;
    setEmptyPicture(project, style.m_evenRows);
    style.m_gridLines = 1;
    style.m_members |= CIndexStyle::AllMembers;
}

void fillL6Cell(CProjectServices *, CL6CellStyle &style)
{
    style.m_members = CL6CellStyle::AllMembers;
    style.m_rowSpan = 1;
    style.m_columnSpan = 1;
    style.m_cellSetting = 0;
}

void fillExpGroup(CProjectServices *, CExpGroupStyle &style)
{
    style.m_expression.Release();
    style.m_groupValue = 0;
    style.m_groupFlag = 0;
    style.m_members |= CExpGroupStyle::AllMembers;
}

void fillRepGroup(CProjectServices *, CRepGroupStyle &style)
{
    style.m_groupFlags = 0;
    style.m_groupType = 0;
    style.m_groupOptions = 0;
    style.m_groupWidth = 0;
    style.m_members |= CRepGroupStyle::AllMembers;
}

void fillLegendItem(CProjectServices *, CDrawingLegendItemStyle &style)
{
    style.m_members = CDrawingLegendItemStyle::AllMembers;
    style.m_flags = 0;
    style.m_reference.Release();
}

void fillSplit(CProjectServices *, CSplitStyle &style)
{
    style.m_splitKind = -1;
    style.m_criterion = XVariant();
    style.m_nameField.Release();
    style.m_branchCount = -1;
    style.m_members |= CSplitStyle::AllMembers;
}

void writeImage(CProjectServices *project, CZtImageStyle &style)
{
    style.m_sizeMode = 1;
    style.m_scale = CDSize{100.0, 100.0};
    style.m_rect = CDRect{0.0, 0.0, 20 * pointInches, 25 * pointInches};
    style.m_keepAspect = 1;
    style.m_secondFlag = 0;
    style.m_alignment = 30;
    style.m_frameStyle = 0;
    style.m_frameColor = 0;
    style.m_framePattern = solidLinePattern;
    style.m_background.SetType(bkTransparent);
    setEmptyPicture(project, style.m_background);
    style.m_members |= CZtImageStyle::AllMembers;
}

/// A new sub-property of the kind with that kind's defaults; the old one is released.
template <class Prop> void renewSubProp(CProjectServices *project, XPtr<Prop> &slot)
{
    XPtr<Prop> made(new Prop());
    if (made)
        CDesignDefaults::Apply(made.Get(), project);
    slot = std::move(made);
}

void fillProfileItem(CProjectServices *project, CProfileItemStyle &style)
{
    style.m_itemFlag = 0;
    style.m_itemValue = 0;
    for (CBackground *background : {&style.m_firstBackground, &style.m_secondBackground}) {
        background->SetType(bkTransparent);
        setEmptyPicture(project, *background);
    }
    style.m_firstText.SetText(u"", 0);
    style.m_secondText.SetText(u"", 0);
    style.m_firstSource.Release();
    style.m_secondSource.Release();
    renewSubProp(project, style.m_firstPictureStyle);
    renewSubProp(project, style.m_firstPictureShadow);
    renewSubProp(project, style.m_secondPictureStyle);
    renewSubProp(project, style.m_secondPictureShadow);
    style.m_lastFlag = 0;
    style.m_members |= CProfileItemStyle::AllMembers;
}

void fillLSBoxLayout(CProjectServices *, CLSBoxLayoutStyle &style)
{
    const double margin = 2 * pointInches;
    style.m_margins = CDRect{margin, margin, margin, margin};
    style.m_rows = 1;
    style.m_columns = 1;
    style.m_setting1 = 0;
    style.m_setting2 = 0;
    style.m_setting3 = 0;
    style.m_members |= CLSBoxLayoutStyle::AllMembers;
}

using DefaultsTable = std::map<int, CDesignDefaults::FillFn>;

DefaultsTable buildDefaultsTable()
{
    using design_default_fills::filling;
    DefaultsTable table;
    table[xpBoxStyle] = &filling<CBoxStyle, &fillBox>;
    for (EXProperty kind : {xpBoxShadow, xpLineShadow, xpTextShadow})
        table[kind] = &filling<CShadowStyle, &fillShadow>;
    for (EXProperty kind : {xpPictureShadow, xpProjectShadow})
        table[kind] = &filling<CShadowStyle, &fillItemShadow>;
    table[xpLineStyle] = &filling<CLineStyle, &fillLine>;
    table[xpLSHorzLine] = &filling<CLineStyle, &fillHorzLine>;
    table[xpLSVertLine] = &filling<CLineStyle, &fillVertLine>;
    for (EXProperty kind :
         {xpTextStyle, xpTextStyle2, xpReportText1, xpReportText2, xpReportText3, xpReportText4})
        table[kind] = &filling<CTextStyle, &fillText>;
    table[xpBranchLayout] = &filling<CBranchLayout, &fillBranchLayout>;
    table[xpSpacingStyle] = &filling<CSpacingStyle, &fillSpacing>;
    table[xpGroupLayout] = &filling<CGroupLayout, &fillGroupLayout>;
    table[xpDesignItemStyle] = &filling<CDesignItemStyle, &fillDesignItemStyle>;
    table[xpSummaryStyle] = &filling<CSummaryStyle, &fillSummary>;
    table[xpSummaryItemStyle] = &filling<CSummaryItemStyle, &fillSummaryItem>;
    table[xpLineLabelStyle] = &filling<CLineLabelStyle, &fillLineLabel>;
    table[xpIncrementStyle] = &filling<CIncrementStyle, &fillIncrement>;
    table[xpStagingAreaItemStyle] = &filling<CStagingAreaItemStyle, &fillStagingAreaItem>;
    table[xpSubTitleStyle] = &filling<CSubTitleStyle, &fillSubTitle>;
    table[xpDateTimeStyle] = &filling<CDateTimeStyle, &fillDateTime>;
    table[xpFieldValStyle] = &filling<CFieldValStyle, &fillFieldValue>;
    table[xpNameStyle] = &filling<CNameStyle, &fillName>;
    table[xpIndexItemStyle] = &filling<CIndexItemStyle, &fillIndexItem>;
    table[xpIndexStyle] = &filling<CIndexStyle, &fillIndex>;
    table[xpL6CellStyle] = &filling<CL6CellStyle, &fillL6Cell>;
    table[xpExpGroupStyle] = &filling<CExpGroupStyle, &fillExpGroup>;
    table[xpRepGroupStyle] = &filling<CRepGroupStyle, &fillRepGroup>;
    table[xpDrawingLegendItemStyle] = &filling<CDrawingLegendItemStyle, &fillLegendItem>;
    table[xpSplitStyle] = &filling<CSplitStyle, &fillSplit>;
    table[xpImageStyle] = &filling<CZtImageStyle, &writeImage>;
    table[xpLSBoxLayoutStyle] = &filling<CLSBoxLayoutStyle, &fillLSBoxLayout>;
    table[xpProfileItemStyle] = &filling<CProfileItemStyle, &fillProfileItem>;

    using namespace design_default_fills;
    table[xpDrawingStyle] = &filling<CDrawingStyle, &FillDrawing>;
    table[xpFieldDefStyle] = &filling<CFieldDefStyle, &FillFieldDef>;
    table[xpProjectStyle] = &filling<CProjectStyle, &FillProject>;
    table[xpFormulaStyle] = &filling<CFormulaStyle, &FillFormula>;
    table[xpFormula6] = &filling<CFormula6, &FillFormula6>;
    table[xpProfileStyle] = &filling<CProfileStyle, &FillProfile>;
    table[xpAuxLineStyle] = &filling<CAuxLineStyle, &FillAuxLine>;
    table[xpReportStyle] = &filling<CReportStyle, &FillReport>;
    table[xpChartStyle] = &filling<CChartStyle, &FillChart>;
    table[xpConstantStyle] = &filling<CConstantStyle, &FillConstant>;
    table[xpDrawingTableStyle] = &filling<CDrawingTableStyle, &FillDrawingTable>;
    table[xpDrawingTableItemStyle] = &filling<CDrawingTableItemStyle, &FillDrawingTableItem>;
    for (EXProperty kind : {xpSubChartStyle, xpAmountStyle, xpMoneyStyle})
        table[kind] = &FillFromDefaultFormat;
    table[xpPosLayout] = &filling<CPosLayout, &FillPosLayout>;
    table[xpLSItemStyle] = &filling<CLSItemStyle, &FillLSItem>;
    table[xpL5PosStyle] = &filling<CL5PosStyle, &FillL5Pos>;
    table[xpPictureImage] = &filling<CPictureImage, &FillPictureImage>;
    table[xpL6BoxLayoutStyle] = &filling<CL6BoxLayoutStyle, &FillL6BoxLayout>;
    table[xpL6ItemStyle] = &filling<CL6ItemStyle, &FillL6Item>;
    table[xpL6PosStyle] = &filling<CL6PosStyle, &FillL6Pos>;
    table[xpPictureStyle] = &filling<CPictureStyle, &FillPicture>;
    return table;
}

const DefaultsTable &defaultsTable()
{
    // Built on first use, which the engine makes while it loads; read-only afterwards.
    static const DefaultsTable table = buildDefaultsTable();
    return table;
}

} // namespace design_defaults_impl

namespace {

// New box layout items take their looks from these defaults.
bool layoutItemDesignDefault(CDataUnknown *object, XProperty &property)
{
    CProjectServices *project = ProjectOf(object);
    return project && CDesignDefaults::Apply(&property, project);
}

const bool g_layoutItemDefaultsInstalled =
    (l6services::InstallDesignDefaults(&layoutItemDesignDefault), true);

} // namespace

void CDesignDefaults::Register()
{
    design_defaults_impl::defaultsTable();
}

CDesignDefaults::FillFn CDesignDefaults::Find(EXProperty kind)
{
    const auto &table = design_defaults_impl::defaultsTable();
    const auto found = table.find(kind);
    return found == table.end() ? nullptr : found->second;
}

bool CDesignDefaults::Apply(XProperty *property, CProjectServices *project)
{
    if (!property)
        return false;
    const FillFn fill = Find(property->GetPropId());
    if (!fill)
        return false;
    fill(project, *property);
    return true;
}

int CDesignDefaults::Count()
{
    return static_cast<int>(design_defaults_impl::defaultsTable().size());
}

} // namespace kvx
