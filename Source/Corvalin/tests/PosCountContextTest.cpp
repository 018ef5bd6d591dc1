// The count context of one box: levels and the two level variables, fields shown by a layout,
// empty fields, the fields an any-field comparison reads, a person in place of a box, and the
// box test that the rules run.

#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace kvx::test::PosCountContextTest {

using kvxutils::CPosCountContext;

// A layout that shows the fields it is given, in that order.
class ShownFields final : public CObj, public kvxl6::ILSBoxLayout
{
public:
    explicit ShownFields(std::vector<XObj *> shown)
        : fields(std::move(shown))
    {}
    bool GetFieldDefs(XIterator **out) override
    {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (XObj *field : fields)
            list->append(field);
        list->xiRestart();
        *out = list.Get();
        (*out)->AddRef();
        return true;
    }
    std::vector<XObj *> fields;
};

XObj *AsObj(CFieldDef *field)
{
    return static_cast<XObj *>(static_cast<XChFieldDef *>(field));
}

class PosCountContextFixture : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 40);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        top = generator->Boxes().front();
        root = COrgGenerator::RootOf(generator->Charts().front());
        for (CPosition *box : generator->Boxes()) {
            if (box->ParentBox() == top && box->GetKind() == CPosition::pkSubordinate) {
                child = box;
                break;
            }
        }
        ASSERT_TRUE(top && root && child);
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    CFieldDef *Field(int index) const
    {
        return generator->Fields().Fields()[static_cast<std::size_t>(index)];
    }
    void SetValue(CPosition *box, CFieldDef *field, const XVariant &value)
    {
        CFieldVal *held = box_field_value::ValueOf(box, field);
        ASSERT_TRUE(held);
        CDoingScope step(&Project());
        held->SetValue(value);
    }
    /// A field definition of the given owner and type word, made in a step.
    CFieldDef *NewField(std::int16_t owner, std::int32_t schema)
    {
        CDoingScope step(&Project());
        XPtr<XChFieldDef> made;
        Project().NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (field) {
            field->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
            field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        }
        return field;
    }
    static std::vector<XObj *> FieldsOf(CPosCountContext &context)
    {
        XPtr<XIterator> fields;
        EXPECT_TRUE(context.GetFields(&fields));
        std::vector<XObj *> listed;
        fields->xiRestart();
        for (XPtr<XObj> field; fields->Next(field);)
            listed.push_back(field.Get());
        return listed;
    }

    std::unique_ptr<COrgGenerator> generator;
    CPosition *top = nullptr;
    CPosition *root = nullptr;
    CPosition *child = nullptr;
};

XPtr<CExpression> VariableEquals(const char16_t *name, double value)
{
    XVariant constant;
    constant.SetAmount(value);
    expression::IExprNodePtr variable(new expression::CExprVarNode(name, expression::rvNumber));
    expression::IExprNodePtr number(new expression::CExprConstNode(constant, false));
    expression::IExprNodePtr equal(
        new expression::CExprBinaryNode(variable.Get(), number.Get(), expression::boEqual));
    return XPtr<CExpression>(new CExpression(equal.Get(), nullptr));
}

TEST_F(PosCountContextFixture, TestPositionPassesWithoutBoxOrConditionAndEvaluatesOtherwise)
{
    XPtr<CExpression> never = CExpression::New(false);
    XPtr<CExpression> empty(new CExpression);
    EXPECT_TRUE(kvxutils::TestPosition(nullptr, never.Get(), nullptr));
    EXPECT_TRUE(kvxutils::TestPosition(top, nullptr, nullptr));
    EXPECT_TRUE(kvxutils::TestPosition(top, empty.Get(), nullptr));
    EXPECT_FALSE(kvxutils::TestPosition(top, never.Get(), nullptr));
    EXPECT_TRUE(kvxutils::TestPosition(child, VariableEquals(u"ABSLEVEL", 2).Get(), nullptr));
    EXPECT_FALSE(kvxutils::TestPosition(top, VariableEquals(u"ABSLEVEL", 2).Get(), nullptr));
    // An unknown variable makes the evaluation fail, whatever the comparison would say.
    XPtr<CExpression> unknown = VariableEquals(u"LEVEL", 1);
    EXPECT_FALSE(kvxutils::TestPosition(top, unknown.Get(), nullptr));
}

TEST_F(PosCountContextFixture, LevelsCountBoxesBelowTheTopAndRecordsUpTheHierarchy)
{
    struct Row
    {
        const char *what;
        CPosition *box;
        int level;
        bool hasAbsolute;
        double absolute;
    };
    const Row rows[] = {
        {"the root of the chart", root, -1, false, 0},
        {"the top box", top, 1, true, 1},
        {"a subordinate of the top box", child, 2, true, 2},
    };
    CPosCountContext context(&Project(), false);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        context.SetPosition(row.box, nullptr);
        EXPECT_EQ(context.GetLevel(), row.level);
        XVariant relative;
        ASSERT_TRUE(context.GetVariable(u"rellevel", relative));
        EXPECT_EQ(relative.GetKind(), xvAmount);
        EXPECT_EQ(relative.GetDouble(), row.level);
        XVariant absolute;
        EXPECT_EQ(context.GetVariable(u"aBsLeVeL", absolute), row.hasAbsolute);
        if (row.hasAbsolute) {
            EXPECT_EQ(absolute.GetDouble(), row.absolute);
        }
    }
    XVariant untouched;
    EXPECT_FALSE(context.GetVariable(u"LEVEL", untouched));
    EXPECT_TRUE(untouched.IsEmpty());

    CPosCountContext none(&Project(), false);
    EXPECT_EQ(none.GetLevel(), 0);
    EXPECT_FALSE(none.GetVariable(u"ABSLEVEL", untouched));
}

TEST_F(PosCountContextFixture, OnlyTheFieldsTheLayoutShowsAreShown)
{
    CFieldDef *twice = Field(0);
    CFieldDef *once = Field(1);
    CFieldDef *notShown = Field(2);
    XPtr<ShownFields> layout(new ShownFields({AsObj(twice), AsObj(once), AsObj(twice)}));
    CPosCountContext context(&Project(), false);
    context.SetPosition(top, layout.Get());
    EXPECT_FALSE(context.IsFieldHidden(AsObj(twice)));
    EXPECT_FALSE(context.IsFieldHidden(AsObj(once)));
    EXPECT_TRUE(context.IsFieldHidden(AsObj(notShown)));
    EXPECT_FALSE(context.IsFieldEmpty(AsObj(notShown))) << "hidden, yet it holds a value";
    // Without a layout of its own a box shows nothing.
    context.SetPosition(top, nullptr);
    EXPECT_TRUE(context.IsFieldHidden(AsObj(twice)));
}

TEST_F(PosCountContextFixture, ABoxsOwnLayoutShowsTheFieldsPlacedInItsCells)
{
    CFieldDef *shown = Field(0);
    CFieldDef *hidden = Field(1);
    XPtr<CDataUnknown> made;
    ASSERT_TRUE(CDataHolder::CreateByClass(&Project(), ciBoxLayout6,
                                           Project().GetCache()->NextIdOf(ciBoxLayout6), &made));
    auto *layout = dynamic_cast<CL6Root *>(made.Get());
    ASSERT_TRUE(layout);
    int key = -1;
    ASSERT_TRUE(layout->PlaceFieldDef(AsObj(shown), &key));
    {
        CDoingScope step(&Project());
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
        style.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(static_cast<kvxl6::ILSBoxLayout *>(layout));
        top->SetProp(&style);
    }
    CPosCountContext context(&Project(), false);
    context.SetPosition(top, nullptr);
    EXPECT_FALSE(context.IsFieldHidden(AsObj(shown)));
    EXPECT_TRUE(context.IsFieldHidden(AsObj(hidden)));
}

TEST_F(PosCountContextFixture, TheLayoutIsListedAgainOnlyWhenItIsAnotherObject)
{
    XPtr<ShownFields> first(new ShownFields({AsObj(Field(0))}));
    XPtr<ShownFields> second(new ShownFields({AsObj(Field(1))}));
    CPosCountContext context(&Project(), false);
    context.SetPosition(top, first.Get());
    context.SetPosition(child, first.Get());
    EXPECT_EQ(context.LayoutReads(), 1);
    context.SetPosition(child, second.Get());
    EXPECT_EQ(context.LayoutReads(), 2);
    EXPECT_TRUE(context.IsFieldHidden(AsObj(Field(0))));
    EXPECT_FALSE(context.IsFieldHidden(AsObj(Field(1))));
}

TEST_F(PosCountContextFixture, EmptyMeansNoValueOrAnEmptyTextButNotZero)
{
    CFieldDef *text = Field(COrgFields::departmentField);
    CFieldDef *number = Field(7); // an amount
    CFieldDef *formula = NewField(3, 4);
    ASSERT_TRUE(formula);
    XVariant emptyText;
    emptyText.SetText(QString());
    SetValue(top, text, emptyText);
    XVariant zero;
    zero.SetAmount(0);
    SetValue(top, number, zero);

    CPosCountContext context(&Project(), false);
    context.SetPosition(top, nullptr);
    EXPECT_TRUE(context.IsFieldEmpty(AsObj(text)));
    EXPECT_FALSE(context.IsFieldEmpty(AsObj(number)));
    EXPECT_TRUE(context.IsFieldEmpty(AsObj(formula))) << "a new formula field's value is empty";
    EXPECT_TRUE(context.IsFieldEmpty(nullptr));

    XVariant value;
    ASSERT_TRUE(context.GetFieldValue(AsObj(number), value, false));
    EXPECT_EQ(value.GetKind(), xvAmount);
    EXPECT_EQ(value.GetDouble(), 0.0);
    ASSERT_TRUE(context.GetFieldText(AsObj(number), value, false));
    EXPECT_EQ(value.GetText(), QStringLiteral("0"));

    // The chart's top shows no record, so it holds no value of a person's field at all.
    context.SetPosition(root, nullptr);
    EXPECT_TRUE(context.IsFieldEmpty(AsObj(text)));
    XVariant untouched;
    EXPECT_FALSE(context.GetFieldValue(AsObj(text), untouched, false));
    EXPECT_FALSE(context.GetFieldText(AsObj(text), untouched, false));
    EXPECT_TRUE(untouched.IsEmpty());
}

TEST_F(PosCountContextFixture, AnyFieldLeavesOutConditionalFieldsAndInFiltersFormulaFields)
{
    CFieldDef *formula = NewField(3, 4);
    CFieldDef *conditional = NewField(1, 0x40000 | 1);
    ASSERT_TRUE(formula && conditional);
    CPosCountContext test(&Project(), false);
    CPosCountContext filter(&Project(), true);
    const std::vector<XObj *> tested = FieldsOf(test);
    const std::vector<XObj *> filtered = FieldsOf(filter);
    auto holds = [](const std::vector<XObj *> &list, CFieldDef *field) {
        return std::find(list.begin(), list.end(), AsObj(field)) != list.end();
    };
    EXPECT_TRUE(holds(tested, formula));
    EXPECT_FALSE(holds(filtered, formula));
    EXPECT_FALSE(holds(tested, conditional));
    EXPECT_FALSE(holds(filtered, conditional));
    EXPECT_TRUE(holds(tested, Field(0)));
    EXPECT_TRUE(holds(filtered, Field(0)));
    EXPECT_EQ(tested.size(), static_cast<std::size_t>(COrgFields::fieldCount + 1));
}

TEST_F(PosCountContextFixture, APersonShowsEveryFieldAndHasNoPlaceInAChart)
{
    XPtr<XChPerson> person;
    ASSERT_TRUE(top->Record()->GetPerson(&person) && person);
    CFieldDef *surname = Field(COrgFields::surnameField);
    XVariant expected;
    ASSERT_TRUE(box_field_value::ValueOf(top, surname));
    expected = box_field_value::ValueOf(top, surname)->StoredValue();

    CPosCountContext context(&Project(), false);
    context.SetPerson(person.Get());
    EXPECT_FALSE(context.IsFieldHidden(AsObj(Field(COrgFields::fieldCount - 1))));
    XVariant value;
    ASSERT_TRUE(context.GetFieldValue(AsObj(surname), value, false));
    EXPECT_EQ(value, expected);
    EXPECT_EQ(context.GetLevel(), 0);
    EXPECT_FALSE(context.GetVariable(u"ABSLEVEL", value));
    EXPECT_FALSE(context.IsCountExcluded());
    EXPECT_FALSE(context.IsCalculateExcluded(AsObj(surname)));
    // Back on a box, the box's own (empty) layout counts again.
    context.SetPosition(top, nullptr);
    EXPECT_TRUE(context.IsFieldHidden(AsObj(surname)));
}

TEST_F(PosCountContextFixture, ABoxLeftOutOfCountsSaysSo)
{
    CPosCountContext context(&Project(), false);
    context.SetPosition(child, nullptr);
    EXPECT_FALSE(context.IsCountExcluded());
    {
        CDoingScope step(&Project());
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mOption13);
        layout.m_options = poOption13;
        child->SetProp(&layout);
    }
    EXPECT_TRUE(context.IsCountExcluded());
    context.SetPosition(top, nullptr);
    EXPECT_FALSE(context.IsCountExcluded()) << "only that box";
}

TEST_F(PosCountContextFixture, AFieldLeftOutOfCalculationsIsTheBoxsOwn)
{
    CFieldDef *salary = Field(7);
    CFieldDef *other = Field(COrgFields::departmentField);
    {
        XPtr<XObj> own;
        ASSERT_TRUE(child->FindField(salary->GetId(), &own) && own);
        CDoingScope step(&Project());
        XPropAuto<CFieldValStyleProp> excluded(CFieldValStyle::mFlag);
        excluded.m_flag = 1;
        own->AsDataUnknown()->SetProp(&excluded);
    }
    CPosCountContext context(&Project(), false);
    context.SetPosition(child, nullptr);
    EXPECT_TRUE(context.IsCalculateExcluded(AsObj(salary)));
    EXPECT_FALSE(context.IsCalculateExcluded(AsObj(other))) << "only that field";
    EXPECT_FALSE(context.IsCalculateExcluded(nullptr));
    context.SetPosition(top, nullptr);
    EXPECT_FALSE(context.IsCalculateExcluded(AsObj(salary))) << "only that box";
    XPtr<XChPerson> person;
    ASSERT_TRUE(child->Record()->GetPerson(&person) && person);
    context.SetPerson(person.Get());
    EXPECT_FALSE(context.IsCalculateExcluded(AsObj(salary))) << "a person's values count";
}

// An any-field comparison over a box whose fields hold a date, numbers, money and a text: each
// row's answer is the one the fields' display texts give, compared one by one, whatever
// shortcut the comparison takes past values whose texts could not match.
TEST_F(PosCountContextFixture, AnyFieldOverDatesNumbersMoneyAndTextsAnswersAsTheirTexts)
{
    using expression::boContains;
    using expression::boEqual;
    using expression::boGreater;
    using expression::boNotEqual;
    struct Typed
    {
        std::int32_t type;
        XVariant value;
    };
    std::vector<Typed> typed(6);
    typed[0].type = 6;
    typed[0].value.SetDate(44270.75); // 15 March 2021, evening
    typed[1].type = 4;
    typed[1].value.SetAmount(1.5e20);
    typed[2].type = 4;
    typed[2].value.SetAmount(std::numeric_limits<double>::infinity());
    typed[3].type = 4;
    typed[3].value.SetAmount(-0.25);
    typed[4].type = 3;
    typed[4].value.SetMoney(125000);
    typed[5].type = 1;
    typed[5].value.SetText(u"Alpha 7");
    for (Typed &each : typed) {
        CFieldDef *field = NewField(1, each.type);
        ASSERT_TRUE(field);
        SetValue(top, field, each.value);
    }

    struct Row
    {
        expression::EBinaryOper oper;
        const char16_t *needle;
        bool caseSensitive;
        bool wholeWord;
        bool holds;
    };
    const Row rows[] = {
        {boContains, u"2021-03", false, false, true},
        {boContains, u"03-15", false, false, true},
        {boEqual, u"2021-03-15", false, false, true},
        {boContains, u"2021-03-15T", false, false, false},
        {boContains, u"e+20", false, false, true},
        {boContains, u"E+20", false, false, true},
        {boContains, u"E+20", true, false, false},
        {boEqual, u"1.5E+20", false, false, true},
        {boEqual, u"INF", false, false, true},
        {boEqual, u"INF", true, false, false},
        {boContains, u"inf", false, true, true},
        {boEqual, u"-0.25", false, false, true},
        {boContains, u"0.2", false, false, true},
        {boContains, u"12.5", false, false, true},
        {boContains, u"lpha", false, false, true},
        {boContains, u"lpha", false, true, false},
        {boEqual, u"alpha 7", false, false, true},
        {boEqual, u"alpha 7", true, false, false},
        {boContains, u"Qzx-15", false, false, false},
        {boNotEqual, u"2021-03-15", false, false, true},
        {boGreater, u"~", false, false, false},
    };
    auto expressionOf = [](const Row &row) {
        XVariant needle;
        needle.SetText(QString::fromUtf16(row.needle));
        expression::CountOptions options;
        options.caseSensitive = row.caseSensitive;
        options.wholeWord = row.wholeWord;
        return XPtr<CExpression>(new CExpression(
            new expression::CExprBinaryNode(new expression::CExprAnyFieldNode(),
                                            new expression::CExprConstNode(needle, true), row.oper),
            &options));
    };
    // The answer of the fields' texts: every field formatted and compared.
    auto textsAnswer = [this](const Row &row, CPosition *box) {
        CPosCountContext context(&Project(), false);
        context.SetPosition(box, nullptr);
        expression::CountOptions options;
        options.caseSensitive = row.caseSensitive;
        options.wholeWord = row.wholeWord;
        const QString needle = QString::fromUtf16(row.needle);
        for (XObj *field : FieldsOf(context)) {
            XVariant text;
            context.GetFieldText(field, text, false);
            const QString shown = text.GetKind() == xvText ? text.GetText() : QString();
            if (expression::CExprBinaryNode::DoCompare(shown, needle, row.oper, options))
                return true;
        }
        return false;
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.needle).toStdString() + " operator " +
                     std::to_string(row.oper));
        XPtr<CExpression> condition = expressionOf(row);
        EXPECT_EQ(textsAnswer(row, top), row.holds);
        EXPECT_EQ(kvxutils::TestPosition(top, condition.Get(), nullptr), row.holds);
        // A box without those values answers as its own texts do.
        EXPECT_EQ(kvxutils::TestPosition(child, condition.Get(), nullptr),
                  textsAnswer(row, child));
    }
}

} // namespace kvx::test::PosCountContextTest
