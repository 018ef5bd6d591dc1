#pragma once

// The filling operations of the design defaults that live beside the table: those of the
// document's own kinds and those of the layout and value kinds.

namespace kvx {
class CProject;
class XProperty;
} // namespace kvx

namespace kvx::design_default_fills {

// The document's own kinds.
void FillDrawing(CProject *project, XProperty &property);
void FillFieldDef(CProject *project, XProperty &property);
void FillProject(CProject *project, XProperty &property);
void FillFormula(CProject *project, XProperty &property);
void FillFormula6(CProject *project, XProperty &property);
void FillProfile(CProject *project, XProperty &property);
void FillAuxLine(CProject *project, XProperty &property);
void FillReport(CProject *project, XProperty &property);
void FillChart(CProject *project, XProperty &property);
void FillConstant(CProject *project, XProperty &property);
void FillDrawingTable(CProject *project, XProperty &property);
void FillDrawingTableItem(CProject *project, XProperty &property);

// Layouts, pictures and value formats.
void FillFromDefaultFormat(CProject *project, XProperty &property);
void FillPosLayout(CProject *project, XProperty &property);
void FillLSItem(CProject *project, XProperty &property);
void FillL5Pos(CProject *project, XProperty &property);
void FillPictureImage(CProject *project, XProperty &property);
void FillL6BoxLayout(CProject *project, XProperty &property);
void FillL6Item(CProject *project, XProperty &property);
void FillL6Pos(CProject *project, XProperty &property);
void FillPicture(CProject *project, XProperty &property);

} // namespace kvx::design_default_fills
