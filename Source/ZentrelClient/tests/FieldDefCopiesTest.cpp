// The field-definition edit copies written back by the chart model: a list edited as the
// define-fields editor edits it (a field renamed, one deleted, an unnamed number field and a
// computed field reading the grade added) gives the chart the engine's own operations give
// when they make the same changes one by one, and an unchanged list changes nothing.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/tests/support/ProjectComparer.h"
#include "Smorvale/Model/XCommand.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace kvx::test::FieldDefCopiesTest {

using EState = CCmnFieldDef::EState;

std::string joined(const std::vector<std::string> &lines)
{
    std::string all;
    for (const std::string &line : lines)
        all += line + "\n";
    return all;
}

XObj *asObj(CFieldDef *field)
{
    return static_cast<XObj *>(static_cast<XChFieldDef *>(field));
}

class FieldDefCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(edited.built && expected.built);
    }
    CFieldDef *Field(COrgModel &org, int index)
    {
        return org.generator->Fields().Fields()[std::size_t(index)];
    }

    CModelTestApp app;
    COrgModel edited{app, 25};
    COrgModel expected{app, 25};
};

TEST_F(FieldDefCopies, AnEditedListWrittenBackGivesTheChartOfTheSameEngineChanges)
{
    constexpr int renamedField = 9; // the grade, a number every person holds
    constexpr int deletedField = 3;
    // The editor's changes on the copies, written back as one step.
    {
        CCmnFieldDefList list(edited.Model().GetProject());
        CCmnFieldDef *renamed = list.Find(Field(edited, renamedField)->GetId());
        CCmnFieldDef *deleted = list.Find(Field(edited, deletedField)->GetId());
        ASSERT_TRUE(renamed && deleted);
        renamed->SetName(QStringLiteral("Pay grade"));
        deleted->SetState(EState::Deleted);
        list.addNewField(0x904, QString(), false, false);
        CCmnFieldDef &bonus = list.addNewField(0x904, QStringLiteral("Year-end bonus"), true, false);
        CCmnFieldDef::SFormula formula;
        formula.function = ThreeLetterCode("sum");
        formula.range = ThreeLetterCode("slf");
        formula.uses.push_back({0, renamed->getID()});
        bonus.SetFormula(formula);
        ASSERT_EQ(edited.Model().ApplyFieldDefinitions(list), EFieldDefsResult::Applied);
    }
    // The same changes through the engine, one by one.
    {
        XChProject *project = expected.project;
        CDoingScope step(project);
        CFieldDef *grade = Field(expected, renamedField);
        XChFieldDef *gone = Field(expected, deletedField);
        project->ExecuteCommand(XCommand(static_cast<XObj *>(gone)));
        for (const QString &name : {QStringLiteral("UnnamedField"), QStringLiteral("Year-end bonus")}) {
            XPtr<XChFieldDef> made;
            ASSERT_GE(project->NewFieldDef(&made, -1), 0);
            auto *field = dynamic_cast<CFieldDef *>(made.Get());
            ASSERT_NE(field, nullptr);
            XVariant text;
            text.SetText(name);
            field->SetValue(text);
            const std::int32_t schema = 0x904;
            if ((made->TypeWord() & ~0x10000) != schema)
                field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
            if (name == QStringLiteral("Year-end bonus")) {
                XPropAuto<CFormula6Prop> sum(CFormula6::mFunction);
                sum.m_function = ThreeLetterCode("sum");
                sum.m_scope = ThreeLetterCode("slf");
                CFormulaArg argument;
                argument.value.SetObject(asObj(grade));
                sum.m_arguments.push_back(argument);
                field->SetProp(&sum);
            }
        }
        XVariant renamed;
        renamed.SetText(QStringLiteral("Pay grade"));
        grade->SetValue(renamed);
    }
    EXPECT_EQ(joined(CProjectComparer::Differences(*edited.project, *expected.project,
                                                   CComparerDrops::SaveAndOpenDates())),
              "");
}

TEST_F(FieldDefCopies, AnUnchangedListWrittenBackChangesNothing)
{
    const CProjectRecording before = CProjectRecording::Take(*edited.project);
    CCmnFieldDefList list(edited.Model().GetProject());
    list.restoreFirstOrder();
    ASSERT_EQ(edited.Model().ApplyFieldDefinitions(list), EFieldDefsResult::Applied);
    EXPECT_EQ(joined(CProjectComparer::Differences(before,
                                                   CProjectRecording::Take(*edited.project))),
              "");
}

} // namespace kvx::test::FieldDefCopiesTest
