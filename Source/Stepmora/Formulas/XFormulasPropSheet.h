#pragma once
// CXFormulasPropSheet: "Formula Properties", the sheet in which a user defines the formula of
// a computed field of "Define Fields": its function, range and arguments (CXFormulaPg_1), the
// criteria the boxes it reads must meet (CXFormulaCondition) and its options (CXOptionsDlg).
// The pages edit the sheet's copies of the field's formula and field-definition style; OK asks
// every page, from the last to the first, and only when all accept writes the copies back
// into the list's properties. Cancel writes nothing. "&Constants..." shows the chart's
// constants dialog.

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Dialogs/HelpPropertySheet.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CCmnFieldDef;
class CCmnPropFormulaFmt;
class CGridDefineLabels;
class CStdPropList;
class IConstantEdit;
class XProject;

class CXFormulasPropSheet final : public CExtHelpPropertySheet
{
public:
    static constexpr unsigned kConstantsId = 5452;
    static constexpr int kHelpId = 124;
    /// The entry point's answers.
    static constexpr int kConfirmed = 1;
    static constexpr int kCancelled = 2;

    /// The copies filled from `list`'s formula and field-definition style.
    CXFormulasPropSheet(CStdPropList &list, unsigned captionId, QWidget *parent,
                        unsigned selectPage);
    /// Empty copies: nothing to write back.
    CXFormulasPropSheet(const QString &caption, QWidget *parent, unsigned selectPage);
    ~CXFormulasPropSheet() override;

    CCmnPropFormulaFmt &Formula() { return *m_formula; }
    CFieldDefStyleProp &Style() { return *m_style; }
    CGridDefineLabels *Grid() const { return m_grid; }
    void SetGrid(CGridDefineLabels *grid) { m_grid = grid; }
    /// The field definition the grid has selected; none without a grid.
    CCmnFieldDef *SelectedField() const;

    void GetButtons(std::vector<ButtonInfo> &buttons) override;
    void accept() override;
    /// Shows the chart's constants through the criteria page's constant interface.
    void OnConstants();

protected:
    void OnInitDialog() override;

private:
    XPtr<CCmnPropFormulaFmt> m_formula;
    XPtr<CFieldDefStyleProp> m_style;
    XPtr<CCmnPropFormulaFmt> m_sourceFormula;
    XPtr<CFieldDefStyleProp> m_sourceStyle;
    CGridDefineLabels *m_grid = nullptr;
};

/// The formulas sheet for the field definition selected in `parent` (which must be the
/// "Define Fields" grid) over `list`'s formula and field-definition style; 1 after OK (the
/// list's properties hold the new formula, criteria and options), 2 otherwise.
int DoXFormulasPropSheet(CStdPropList &list, QWidget *parent, XProject *project,
                         IConstantEdit *constants);

} // namespace kvx
