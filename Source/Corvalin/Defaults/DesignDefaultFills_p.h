#pragma once

// The filling operations of the design defaults that live beside the table: those of the
// document's own kinds and those of the layout and value kinds. Each fills the class of its
// kind; the table reaches it through `filling`, which asks the property made for the kind for
// that class once.

#include "Corvalin/Model/ExactCast.h"

namespace kvx {
class CAuxLineStyle;
class CChartStyle;
class CConstantStyle;
class CDrawingStyle;
class CDrawingTableItemStyle;
class CDrawingTableStyle;
class CFieldDefStyle;
class CFormula6;
class CFormulaStyle;
class CL5PosStyle;
class CL6BoxLayoutStyle;
class CL6ItemStyle;
class CL6PosStyle;
class CLSItemStyle;
class CPictureImage;
class CPictureStyle;
class CPosLayout;
class CProfileStyle;
class CProjectServices;
class CProjectStyle;
class CReportStyle;
class XProperty;
} // namespace kvx

namespace kvx::design_default_fills {

/// The table's entry of a kind whose properties are of class `Style`: `fill` fills it (a
/// property of another class is left as it is).
template <class Style, void (*fill)(CProjectServices *, Style &)>
void filling(CProjectServices *project, XProperty &property)
{
    if (auto *style = ExactCast<Style>(&property))
        fill(project, *style);
}

// The document's own kinds.
void FillDrawing(CProjectServices *project, CDrawingStyle &style);
void FillFieldDef(CProjectServices *project, CFieldDefStyle &style);
void FillProject(CProjectServices *project, CProjectStyle &style);
void FillFormula(CProjectServices *project, CFormulaStyle &style);
void FillFormula6(CProjectServices *project, CFormula6 &style);
void FillProfile(CProjectServices *project, CProfileStyle &style);
void FillAuxLine(CProjectServices *project, CAuxLineStyle &style);
void FillReport(CProjectServices *project, CReportStyle &style);
void FillChart(CProjectServices *project, CChartStyle &style);
void FillConstant(CProjectServices *project, CConstantStyle &style);
void FillDrawingTable(CProjectServices *project, CDrawingTableStyle &style);
void FillDrawingTableItem(CProjectServices *project, CDrawingTableItemStyle &style);

// Layouts, pictures and value formats.
void FillFromDefaultFormat(CProjectServices *project, XProperty &property);
void FillPosLayout(CProjectServices *project, CPosLayout &style);
void FillLSItem(CProjectServices *project, CLSItemStyle &style);
void FillL5Pos(CProjectServices *project, CL5PosStyle &style);
void FillPictureImage(CProjectServices *project, CPictureImage &style);
void FillL6BoxLayout(CProjectServices *project, CL6BoxLayoutStyle &style);
void FillL6Item(CProjectServices *project, CL6ItemStyle &style);
void FillL6Pos(CProjectServices *project, CL6PosStyle &style);
void FillPicture(CProjectServices *project, CPictureStyle &style);

} // namespace kvx::design_default_fills
