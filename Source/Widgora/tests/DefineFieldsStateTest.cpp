// "Define Fields" hears the chart's steps: a step that retypes a field while the dialog is
// open (Apply writes one) retypes the conditions of the formula copies; a new formula stays
// new, a formula that does not read the field stays as it was.

#include "FieldDefsProject.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XCommand.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QPushButton>

#include <memory>

namespace kvx::test {
namespace {

using EState = CCmnFieldDef::EState;

class DefineFieldsState : public FieldDefsProject
{
protected:
    void Open()
    {
        list = std::make_unique<CCmnFieldDefList>(static_cast<XProject *>(project.Get()));
        dialog = std::make_unique<CGridDefineLabels>(*list, nullptr, nullptr, nullptr, nullptr);
        dialog->show();
        QCoreApplication::processEvents();
    }
    zt::test::RecordingPrompter prompter;
    std::unique_ptr<CCmnFieldDefList> list;
    std::unique_ptr<CGridDefineLabels> dialog;
};

TEST_F(DefineFieldsState, AFieldRetypedWhileTheDialogIsOpenRetypesTheConditionsOfTheFormulaCopies)
{
    CFieldDef *office = MakeField(QStringLiteral("Office"), 0x101);
    CFieldDef *budget = MakeField(QStringLiteral("Budget"), 0x904);
    ASSERT_TRUE(MakeCount(MakeField(QStringLiteral("Offices"), 0x904), office));
    ASSERT_TRUE(MakeCount(MakeField(QStringLiteral("Budgets"), 0x904), budget));
    Open();
    ASSERT_EQ(dialog->AttachedApp(), static_cast<XChartApp *>(&host));
    // A new formula of the dialog reads Office in its condition.
    CCmnFieldDef &paris = list->addNewField(0x10904, QStringLiteral("Paris Budget"), false, false);
    paris.SetFormula({ThreeLetterCode("sum"), ThreeLetterCode("all"),
                      {{1, list->FindByName(QStringLiteral("Budget"))->getID()}}});
    CCmnPropFormulaFmt *formula = paris.FormulaProp();
    ASSERT_NE(formula, nullptr);
    CExprParser parser(false, nullptr, false, true);
    formula->m_expression = parser.ReadExpression(QStringLiteral("[Office] = \"5\""),
                                                  static_cast<XProject *>(project.Get()));
    ASSERT_TRUE(formula->m_expression) << parser.GetLastError().toStdString();
    formula->m_hasExpression = 1;
    const QString conditionBefore = formula->m_expression->Stringize();
    dialog->Table()->RefreshRows();
    ASSERT_EQ(list->FindByName(QStringLiteral("Offices"))->GetState(), EState::Unchanged);

    // Office becomes a number in a step of the chart, the application's observers told of it
    // as the document tells them.
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema);
    style.m_schema = 0x904;
    project->OpenStep(1, 2, true);
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(office), &style));
    XUpdator *update = project->FinishStep();
    ASSERT_NE(update, nullptr);
    host.NotifyItemsChanged(update);
    update->Reset();
    ASSERT_EQ(office->TypeWord() & 0xffff, 0x904);

    EXPECT_EQ(list->FindByName(QStringLiteral("Budgets"))->GetState(), EState::Unchanged);
    EXPECT_EQ(paris.GetState(), EState::New) << "so that the write-back still makes it";
    ASSERT_TRUE(formula->m_expression);
    EXPECT_NE(formula->m_expression->Stringize(), conditionBefore) << "the condition follows";
}

} // namespace
} // namespace kvx::test
