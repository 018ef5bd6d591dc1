// The criteria editor choosing among the edit copies of a chart's field definitions in place
// of the fields themselves (as a dialog editing fields gives them): the field boxes list the
// copies (a renamed one under its new name, a new one that the chart does not have yet), the
// comparisons follow each copy's kind, rows build conditions on the copies and read back into
// rows exactly, money contents are read by the copy's own format, the text form finds names
// among the copies (case ignored) and refuses a chart field that no copy stands for.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XIterator.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/tests/ComboKeys.h"
#include "Widgora/tests/ReportWizardChart.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kvx::test::CriteriaNamedItemsTest {

using combokeys::choose;
using combokeys::items;
using zt::test::RecordingPrompter;

void type(QComboBox *box, const QString &text)
{
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), text);
}

class CriteriaNamedItems : public ReportWizardChart
{
protected:
    void SetUp() override
    {
        ReportWizardChart::SetUp();
        MakeField("Title", Text);
        MakeField("Salary", Money);
        MakeField("Photo", Picture);
        MakeField("Hired", Date);
        copies = std::make_unique<CCmnFieldDefList>(Project());
        // The user renames Salary to Pay and adds a number field Grade, not written back yet.
        for (const auto &copy : copies->Items())
            if (copy->GetName() == QLatin1String("Salary"))
                copy->SetName(QStringLiteral("Pay"));
        copies->AddNew(QStringLiteral("Grade"), 0x904);
        for (const auto &copy : copies->Items())
            named.push_back(copy.get());
        named.push_back(nullptr);
    }
    void TearDown() override
    {
        named.clear();
        copies.reset();
        ReportWizardChart::TearDown();
    }
    std::unique_ptr<CExpressionCtrl> Make(EExprCtrlMode mode, CExpression *criteria = nullptr)
    {
        auto ctrl = std::make_unique<CExpressionCtrl>(Project(), mode, criteria, 0, nullptr,
                                                      named.data());
        ctrl->resize(700, 400);
        ctrl->show();
        return ctrl;
    }
    CCmnFieldDef *Copy(const QString &name) const { return copies->FindByName(name); }

    std::unique_ptr<CCmnFieldDefList> copies;
    std::vector<expression::INamed *> named;
    RecordingPrompter prompter;
};

/// The named item a comparison's left side refers to.
XObj *leftField(expression::IExprNode *node)
{
    auto *compare = dynamic_cast<expression::CExprBinaryNode *>(node);
    auto *value = compare ? dynamic_cast<expression::CExprValueNode *>(compare->GetLeft().Get())
                          : nullptr;
    return value ? value->GetFieldDef() : nullptr;
}

TEST_F(CriteriaNamedItems, TheRowsChooseAmongTheCopiesByTheirKinds)
{
    auto ctrl = Make(emList);
    QStringList expected{QStringLiteral("Any Field")};
    for (const auto &copy : copies->Items())
        expected << copy->GetName();
    EXPECT_EQ(items(ctrl->fieldBox(0)), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("Pay")));
    EXPECT_FALSE(expected.contains(QStringLiteral("Salary")));
    const struct
    {
        const char *field;
        int comparisons;
    } cases[] = {{"Title", 13}, {"Pay", 10}, {"Grade", 10}, {"Hired", 10}, {"Photo", 4}};
    for (const auto &c : cases) {
        choose(ctrl->fieldBox(0), QString::fromLatin1(c.field));
        EXPECT_EQ(ctrl->comparisonBox(0)->count(), c.comparisons) << c.field;
    }
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(CriteriaNamedItems, RowsBuildConditionsOnTheCopiesAndReadBack)
{
    auto ctrl = Make(emList);
    choose(ctrl->fieldBox(0), QStringLiteral("Pay"));
    choose(ctrl->comparisonBox(0), QStringLiteral(">"));
    type(ctrl->contentsBox(0), QStringLiteral("$1,000.50"));
    choose(ctrl->andOrBox(1), QStringLiteral("and"));
    choose(ctrl->fieldBox(1), QStringLiteral("Grade"));
    choose(ctrl->comparisonBox(1), QStringLiteral("<="));
    type(ctrl->contentsBox(1), QStringLiteral("[pay]"));
    XPtr<CExpression> built;
    ASSERT_TRUE(ctrl->getExpression(built, true)) << prompter.Prompts().size();
    ASSERT_TRUE(built);
    auto *join = dynamic_cast<expression::CExprLogNode *>(built->Root());
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(leftField(join->GetLeft().Get()), static_cast<XObj *>(Copy(QStringLiteral("Pay"))));
    EXPECT_EQ(leftField(join->GetRight().Get()),
              static_cast<XObj *>(Copy(QStringLiteral("Grade"))));
    // Money by the copy's own format: 1000.50 exactly.
    auto *first = dynamic_cast<expression::CExprBinaryNode *>(join->GetLeft().Get());
    auto *amount = dynamic_cast<expression::CExprConstNode *>(first->GetRight().Get());
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->GetValue().GetKind(), xvMoney);
    EXPECT_EQ(amount->GetValue().GetMoney(), 10005000);
    // The bracketed name is the copy too.
    auto *second = dynamic_cast<expression::CExprBinaryNode *>(join->GetRight().Get());
    auto *other = dynamic_cast<expression::CExprValueNode *>(second->GetRight().Get());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetFieldDef(), static_cast<XObj *>(Copy(QStringLiteral("Pay"))));

    // Another editor over the same copies shows it exactly in its rows.
    auto again = Make(emFull, built.Get());
    EXPECT_TRUE(again->FillByExpression());
    EXPECT_EQ(again->fieldBox(0)->currentText(), QStringLiteral("Pay"));
    EXPECT_EQ(again->fieldBox(1)->currentText(), QStringLiteral("Grade"));
    EXPECT_EQ(again->contentsBox(1)->currentText(), QStringLiteral("[Pay]"));
    // Rebuilt from those rows after an edit, it is the same criterion.
    QTest::mouseClick(again->matchCase(), Qt::LeftButton);
    QTest::mouseClick(again->matchCase(), Qt::LeftButton);
    XPtr<CExpression> rebuilt;
    ASSERT_TRUE(again->getExpression(rebuilt, true));
    ASSERT_NE(rebuilt.Get(), built.Get());
    EXPECT_EQ(rebuilt->Stringize(), built->Stringize());
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(CriteriaNamedItems, TheTextFormFindsNamesAmongTheCopies)
{
    const struct
    {
        const char *text;
        bool reads;
    } cases[] = {
        {"[grade] > 2 AND [TITLE] CONTAINS \"a\"", true},
        {"[Pay] >= [Grade]", true},
        {"[Salary] > 5", false}, // the chart's field, renamed in the copies
        {"[Unknown] = 1", false},
    };
    for (const auto &c : cases) {
        auto ctrl = Make(emFull);
        QTest::mouseClick(ctrl->manualButton(), Qt::LeftButton);
        ASSERT_TRUE(ctrl->manualText()->isEnabled()) << c.text;
        ctrl->manualText()->setFocus();
        ctrl->manualText()->selectAll();
        QTest::keyClicks(ctrl->manualText(), QString::fromLatin1(c.text));
        const std::size_t before = prompter.Prompts().size();
        XPtr<CExpression> read;
        EXPECT_EQ(ctrl->getExpression(read, true), c.reads) << c.text;
        EXPECT_EQ(prompter.Prompts().size(), before + (c.reads ? 0 : 1)) << c.text;
        if (!c.reads)
            continue;
        ASSERT_TRUE(read) << c.text;
        // Every field of the tree is one of the copies.
        XPtr<XIterator> fields;
        read->GetFieldDefs(&fields);
        ASSERT_TRUE(fields);
        fields->Reset();
        XPtr<XObj> field;
        int count = 0;
        while (fields->Next(field)) {
            ++count;
            EXPECT_NE(std::find(named.begin(), named.end(),
                                dynamic_cast<expression::INamed *>(field.Get())),
                      named.end())
                << c.text;
            EXPECT_EQ(field->AsFieldDef(), nullptr) << c.text;
        }
        EXPECT_EQ(count, 2) << c.text;
    }
}

} // namespace kvx::test::CriteriaNamedItemsTest
