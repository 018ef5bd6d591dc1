// The contents a criteria row suggests when the editor chooses among the edit copies of the
// chart's field definitions (as the Formula Properties sheet's criteria page of Define Fields
// gives them): a copy of a chart field suggests the values the chart's boxes hold, a number
// field's by value (9, 10, 100), a text field's by its characters; a new copy the chart does
// not have yet suggests nothing. The values are written through the engine's value command.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/tests/support/NamedField.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/tests/ComboKeys.h"
#include "Widgora/tests/EditCopiesChart.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::CriteriaNamedSuggestionsTest {

using combokeys::choose;
using combokeys::items;
using zt::test::RecordingPrompter;

/// The digits before the decimal point of each text.
std::string digitsOf(const QStringList &texts)
{
    QStringList digits;
    for (const QString &text : texts) {
        QString kept;
        for (QChar c : text.section(QLocale().decimalPoint(), 0, 0))
            if (c.isDigit())
                kept += c;
        digits << kept;
    }
    return digits.join(u'|').toStdString();
}

class CriteriaNamedSuggestions : public EditCopiesChart
{
protected:
    void SetUp() override
    {
        EditCopiesChart::SetUp();
        points = MakeNamedField(*project.Get(), QStringLiteral("Points"), 0x904);
        code = MakeNamedField(*project.Get(), QStringLiteral("Code"), 0x101);
        ASSERT_TRUE(points && code);
    }
    void TearDown() override
    {
        named.clear();
        copies.reset();
        EditCopiesChart::TearDown();
    }
    /// `values` written into `field` of the first record boxes, one a box, each by the
    /// engine's value command on the box's person.
    void Write(CFieldDef *field, const std::vector<XVariant> &values)
    {
        std::size_t at = 0;
        for (CPosition *box : org->Boxes()) {
            if (at == values.size())
                break;
            XPtr<XChPerson> person;
            if (!box->IsRecordBox() || !box->Record() || !box->Record()->GetPerson(&person) ||
                !person)
                continue;
            CPerson *own = person->AsDataUnknown() ? person->AsDataUnknown()->AsPerson() : nullptr;
            ASSERT_NE(own, nullptr);
            XPtr<XObj> held;
            ASSERT_TRUE(own->GetFieldValue(int(field->GetId()), &held) && held);
            ASSERT_EQ(project->ExecuteCommand(XCommand(held.Get(), values[at])), 0) << at;
            ++at;
        }
        ASSERT_EQ(at, values.size());
    }
    /// The contents the first row of an editor over the edit copies suggests for `field`.
    QStringList Suggested(const QString &field, EExprCtrlMode mode)
    {
        copies = std::make_unique<CCmnFieldDefList>(AsProject());
        copies->AddNew(QStringLiteral("Fresh"), 0x904);
        named.clear();
        for (const auto &copy : copies->Items())
            named.push_back(copy.get());
        named.push_back(nullptr);
        CExpressionCtrl ctrl(AsProject(), mode, nullptr, CExpressionCtrl::flagGroup, nullptr,
                             named.data());
        ctrl.resize(700, 400);
        ctrl.show();
        if (mode == emFull)
            ctrl.EnableFirstRow();
        choose(ctrl.fieldBox(0), field);
        return items(ctrl.contentsBox(0));
    }

    CFieldDef *points = nullptr;
    CFieldDef *code = nullptr;
    std::unique_ptr<CCmnFieldDefList> copies;
    std::vector<expression::INamed *> named;
    RecordingPrompter prompter;
};

TEST_F(CriteriaNamedSuggestions, ACopyOfAChartFieldSuggestsTheChartsValuesInTheirOrder)
{
    // As the user types them, as numbers of the field's kind, and as whole numbers.
    std::vector<XVariant> numbers(9);
    numbers[0].SetText(QStringLiteral("100"));
    numbers[1].SetText(QStringLiteral("9"));
    numbers[2].SetText(QStringLiteral("10"));
    numbers[3].SetAmount(100);
    numbers[4].SetAmount(9);
    numbers[5].SetAmount(10);
    numbers[6].SetInt(100);
    numbers[7].SetInt(9);
    numbers[8].SetInt(10);
    Write(points, numbers);
    std::vector<XVariant> texts(3);
    texts[0].SetText(QStringLiteral("b2"));
    texts[1].SetText(QStringLiteral("A1"));
    texts[2].SetText(QStringLiteral("b2"));
    Write(code, texts);
    for (const EExprCtrlMode mode : {emFull, emList}) {
        SCOPED_TRACE(mode == emFull ? "full form" : "list form");
        const QStringList shown = Suggested(QStringLiteral("Points"), mode);
        EXPECT_EQ(digitsOf(shown), "9|10|100") << shown.join(u'|').toStdString();
        EXPECT_EQ(Suggested(QStringLiteral("Code"), mode).join(u'|').toStdString(), "A1|b2");
        EXPECT_TRUE(Suggested(QStringLiteral("Fresh"), mode).isEmpty()) << "not in the chart";
    }
    EXPECT_TRUE(prompter.Prompts().empty());
}

} // namespace kvx::test::CriteriaNamedSuggestionsTest
