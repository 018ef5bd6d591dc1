#include "Stepmora/Formulas/XFormulasPropSheet.h"

#include "Corvalin/Styles/ConstantStyles.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Expressions/DefineConstantDlg.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Expression/Expression.h"
#include "Stepmora/Formulas/XFormulaCondition.h"
#include "Stepmora/Formulas/XFormulaPg1.h"
#include "Stepmora/Formulas/XOptionsDlg.h"
#include "Stepmora/Texts/FormulaTexts.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtWidgets/QPushButton>

namespace kvx {

using nmFormulaText::formulaString;

CXFormulasPropSheet::CXFormulasPropSheet(CStdPropList &list, unsigned captionId, QWidget *parent,
                                         unsigned selectPage)
    : CXFormulasPropSheet(formulaString(captionId), parent, selectPage)
{
    m_sourceFormula = dynamic_cast<CCmnPropFormulaFmt *>(list.Find(xpFormula6));
    m_sourceStyle = dynamic_cast<CFieldDefStyleProp *>(list.Find(xpFieldDefStyle));
    if (m_sourceFormula)
        m_formula->CopyFrom(*m_sourceFormula);
    if (m_sourceStyle)
        m_style->CopyFrom(*m_sourceStyle);
}

CXFormulasPropSheet::CXFormulasPropSheet(const QString &caption, QWidget *parent,
                                         unsigned selectPage)
    : CExtHelpPropertySheet(caption, parent, selectPage, kHelpId, false)
    , m_formula(new CCmnPropFormulaFmt)
    , m_style(new CFieldDefStyleProp())
{
    setObjectName(QStringLiteral("FormulasPropSheet"));
}

CXFormulasPropSheet::~CXFormulasPropSheet()
{
    // The pages' windows go with the sheet's state before the page objects.
    OnDestroy();
}

CCmnFieldDef *CXFormulasPropSheet::SelectedField() const
{
    return m_grid ? m_grid->getSelectedFieldDef() : nullptr;
}

void CXFormulasPropSheet::GetButtons(std::vector<ButtonInfo> &buttons)
{
    buttons.push_back({formulaString(nmFormulaText::kConstants), kConstantsId, kLeftGroup});
    CExtHelpPropertySheet::GetButtons(buttons);
}

void CXFormulasPropSheet::OnInitDialog()
{
    CExtHelpPropertySheet::OnInitDialog();
    // Every page is made before the user sees the sheet: the pages read one another.
    for (int index = GetPageCount() - 1; index >= 0; --index)
        SetActivePage(index);
    SetActivePage(0);
    if (auto *button = qobject_cast<QPushButton *>(Control(kConstantsId)))
        connect(button, &QPushButton::clicked, this, [this] { OnConstants(); });
}

void CXFormulasPropSheet::accept()
{
    for (int index = GetPageCount() - 1; index >= 0; --index)
        if (auto *page = dynamic_cast<IApplyChanges *>(GetPage(index)); page && !page->ApplyChanges())
            return;
    if (m_sourceFormula)
        m_sourceFormula->CopyFrom(*m_formula);
    if (m_sourceStyle)
        m_sourceStyle->CopyFrom(*m_style);
    CExtHelpPropertySheet::accept();
}

void CXFormulasPropSheet::OnConstants()
{
    g_fnForceCloseActiveEditor();
    for (int index = 0; index < GetPageCount(); ++index) {
        auto *criteria = dynamic_cast<CXFormulaCondition *>(GetPage(index));
        if (!criteria || !criteria->Editor())
            continue;
        IConstantEdit *constants = criteria->Editor()->GetIConstEdit();
        if (!constants)
            return;
        CDefineConstantDlg dialog(constants, this, criteria->Editor()->getXProject());
        zt::platform::prompter().RunModal(&dialog);
        return;
    }
}

int DoXFormulasPropSheet(CStdPropList &list, QWidget *parent, XProject *project,
                         IConstantEdit *constants)
{
    auto *grid = dynamic_cast<CGridDefineLabels *>(parent);
    auto *formula = dynamic_cast<CCmnPropFormulaFmt *>(list.Find(xpFormula6));
    if (!grid || !formula || !list.Find(xpFieldDefStyle))
        return CXFormulasPropSheet::kCancelled;
    CXFormulasPropSheet sheet(list, nmFormulaText::kCaption, grid, 0);
    sheet.SetGrid(grid);
    CXFormulaPg_1 formulaPage(project, sheet);
    sheet.AddPage(&formulaPage);
    formulaPage.m_pSheet = &sheet;

    CCmnFieldDef *selected = grid->getSelectedFieldDef();
    XPtr<CExpression> criteria = formula->m_expression;
    // The fields criteria may test: neither removed nor waiting, computing nothing, not the
    // edited field, not smart.
    std::vector<expression::INamed *> testable;
    for (const auto &copy : grid->getCmnFieldDefList().Items()) {
        const CCmnFieldDef::EState state = copy->GetState();
        if (state == CCmnFieldDef::EState::Deleted || state == CCmnFieldDef::EState::Waiting ||
            copy->isFormula() || copy.get() == selected ||
            (copy->getSchema() & CCmnFieldDef::kSmartBit))
            continue;
        testable.push_back(copy.get());
    }
    testable.push_back(nullptr);
    auto *criteriaPage = new CXFormulaCondition(project, criteria, sheet, constants,
                                                std::move(testable));
    sheet.AddPage(criteriaPage);
    criteriaPage->m_pSheet = &sheet;

    CXOptionsDlg optionsPage(sheet);
    sheet.AddPage(&optionsPage);
    optionsPage.m_pSheet = &sheet;

    const int result = zt::platform::prompter().RunModal(&sheet);
    sheet.RemovePage(criteriaPage);
    delete criteriaPage;
    if (result != QDialog::Accepted)
        return CXFormulasPropSheet::kCancelled;
    if (selected && selected->GetState() != CCmnFieldDef::EState::New)
        selected->SetChangedFlag();
    formula->m_expression = criteria;
    formula->m_hasExpression = criteria ? 1 : 0;
    formula->m_members |= CFormula6::mExpression;
    return CXFormulasPropSheet::kConfirmed;
}

} // namespace kvx
