#include "Corvalin/Styles/StyleKinds.h"

#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"

namespace kvx {

namespace {

// The creators of these kinds enter the table while the engine loads.
const XPropRegistrar<CBoxStyleProp> s_boxStyle;
const XPropRegistrar<CBoxShadowProp> s_boxShadow;
const XPropRegistrar<CLineStyleProp> s_lineStyle;
const XPropRegistrar<CLineShadowProp> s_lineShadow;
const XPropRegistrar<CTextStyleProp> s_textStyle;
const XPropRegistrar<CTextShadowProp> s_textShadow;
const XPropRegistrar<CFieldDefStyleProp> s_fieldDefStyle;
const XPropRegistrar<CLSHorzLineProp> s_lsHorzLine;
const XPropRegistrar<CLSVertLineProp> s_lsVertLine;
const XPropRegistrar<CTextStyle2Prop> s_textStyle2;
const XPropRegistrar<CReportText1Prop> s_reportText1;
const XPropRegistrar<CReportText2Prop> s_reportText2;
const XPropRegistrar<CReportText3Prop> s_reportText3;
const XPropRegistrar<CReportText4Prop> s_reportText4;
const XPropRegistrar<CPictureShadowProp> s_pictureShadow;
const XPropRegistrar<CProjectShadowProp> s_projectShadow;
const XPropRegistrar<CBranchLayoutProp> s_branchLayout;
const XPropRegistrar<CSpacingStyleProp> s_spacingStyle;
const XPropRegistrar<CPictureImageProp> s_pictureImage;
const XPropRegistrar<CPictureStyleProp> s_pictureStyle;
const XPropRegistrar<CImageStyleProp> s_imageStyle;
const XPropRegistrar<CProjectStyleProp> s_projectStyle;
const XPropRegistrar<CL5PosStyleProp> s_l5PosStyle;
const XPropRegistrar<CGroupLayoutProp> s_groupLayout;
const XPropRegistrar<CDesignItemStyleProp> s_designItemStyle;
const XPropRegistrar<CFormulaStyleProp> s_formulaStyle;
const XPropRegistrar<CExpGroupStyleProp> s_expGroupStyle;
const XPropRegistrar<CConstantStyleProp> s_constantStyle;
const XPropRegistrar<CFormula6Prop> s_formula6;
const XPropRegistrar<CSubChartStyleProp> s_subChartStyle;
const XPropRegistrar<CSubTitleStyleProp> s_subTitleStyle;
const XPropRegistrar<CDateTimeStyleProp> s_dateTimeStyle;
const XPropRegistrar<CAmountStyleProp> s_amountStyle;
const XPropRegistrar<CMoneyStyleProp> s_moneyStyle;
const XPropRegistrar<CFieldValStyleProp> s_fieldValStyle;
const XPropRegistrar<CNameStyleProp> s_nameStyle;
// Position layout, version-5 box layouts and drawings.
const XPropRegistrar<CPosLayoutProp> s_posLayout;
const XPropRegistrar<CLSBoxLayoutStyleProp> s_lsBoxLayoutStyle;
const XPropRegistrar<CLSItemStyleProp> s_lsItemStyle;
const XPropRegistrar<CDrawingStyleProp> s_drawingStyle;

// Drawings, lines, indexes and version-6 layouts.
const XPropRegistrar<CAuxLineStyleProp> s_auxLineStyle;
const XPropRegistrar<CIndexItemStyleProp> s_indexItemStyle;
const XPropRegistrar<CIndexStyleProp> s_indexStyle;
const XPropRegistrar<CLineLabelStyleProp> s_lineLabelStyle;
const XPropRegistrar<CIncrementStyleProp> s_incrementStyle;
const XPropRegistrar<CDrawingTableStyleProp> s_drawingTableStyle;
const XPropRegistrar<CDrawingTableItemStyleProp> s_drawingTableItemStyle;
const XPropRegistrar<CDrawingLegendItemStyleProp> s_drawingLegendItemStyle;
const XPropRegistrar<CL6BoxLayoutStyleProp> s_l6BoxLayoutStyle;
const XPropRegistrar<CL6CellStyleProp> s_l6CellStyle;
const XPropRegistrar<CL6ItemStyleProp> s_l6ItemStyle;
const XPropRegistrar<CL6PosStyleProp> s_l6PosStyle;

// Charts, reports, profiles, summaries and tracking.
const XPropRegistrar<CChartStyleProp> s_chartStyle;
const XPropRegistrar<CSplitStyleProp> s_splitStyle;
const XPropRegistrar<CReportStyleProp> s_reportStyle;
const XPropRegistrar<CProfileStyleProp> s_profileStyle;
const XPropRegistrar<CRepGroupStyleProp> s_repGroupStyle;
const XPropRegistrar<CProfileItemStyleProp> s_profileItemStyle;
const XPropRegistrar<CSummaryStyleProp> s_summaryStyle;
const XPropRegistrar<CSummaryItemStyleProp> s_summaryItemStyle;
const XPropRegistrar<CTrackingStyleProp> s_trackingStyle;

} // namespace

} // namespace kvx

