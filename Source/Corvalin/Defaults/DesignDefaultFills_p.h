#pragma once

// The filling operations of the design defaults that live beside the table: those of the
// document's own kinds and those of the layout and value kinds.

namespace kvx {
class CProjectServices;
class XProperty;
} // namespace kvx

namespace kvx::design_default_fills {

// The document's own kinds.
void FillDrawing(CProjectServices *project, XProperty &property);
void FillFieldDef(CProjectServices *project, XProperty &property);
void FillProject(CProjectServices *project, XProperty &property);
void FillFormula(CProjectServices *project, XProperty &property);
void FillFormula6(CProjectServices *project, XProperty &property);
void FillProfile(CProjectServices *project, XProperty &property);
void FillAuxLine(CProjectServices *project, XProperty &property);
void FillReport(CProjectServices *project, XProperty &property);
void FillChart(CProjectServices *project, XProperty &property);
void FillConstant(CProjectServices *project, XProperty &property);
void FillDrawingTable(CProjectServices *project, XProperty &property);
void FillDrawingTableItem(CProjectServices *project, XProperty &property);

// Layouts, pictures and value formats.
void FillFromDefaultFormat(CProjectServices *project, XProperty &property);
void FillPosLayout(CProjectServices *project, XProperty &property);
void FillLSItem(CProjectServices *project, XProperty &property);
void FillL5Pos(CProjectServices *project, XProperty &property);
void FillPictureImage(CProjectServices *project, XProperty &property);
void FillL6BoxLayout(CProjectServices *project, XProperty &property);
void FillL6Item(CProjectServices *project, XProperty &property);
void FillL6Pos(CProjectServices *project, XProperty &property);
void FillPicture(CProjectServices *project, XProperty &property);

} // namespace kvx::design_default_fills
