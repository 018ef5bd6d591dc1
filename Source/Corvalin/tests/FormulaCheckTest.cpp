// Formula checks: function, range and arguments checked and repaired, the schema a formula
// gives its field, the file versions that can hold a formula, and formulas that read their
// own field; a field definition repairs a formula when it is set and when a field it reads
// changes type.

#include "AnnotationTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FormulaCheck.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "FieldDefFormulaSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kvx::test::FormulaCheckTest {

using namespace field_def_formula_support;

/// One term of a formula: a literal of a kind or a field, with its operator.
struct Term
{
    enum EWhat { text, number, date, span, textField, numberField, dateField } what;
    std::int32_t key = 0;
};

struct Fields
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *text = NewField(*project, 0x101);
    CFieldDef *number = NewField(*project, 0x904);
    CFieldDef *date = NewField(*project, 0x806);

    CFormulaArg Argument(const Term &term) const
    {
        CFormulaArg argument;
        argument.key = term.key;
        switch (term.what) {
        case Term::text:
            argument.value.SetText(QStringLiteral("t"));
            break;
        case Term::number:
            argument.value.SetDouble(3, xvAmount);
            break;
        case Term::date:
            argument.value.SetDate(45000);
            break;
        case Term::span:
            argument.value.SetDateSpan(3, 10);
            break;
        case Term::textField:
            argument.value.SetObject(static_cast<XChFieldDef *>(text));
            break;
        case Term::numberField:
            argument.value.SetObject(static_cast<XChFieldDef *>(number));
            break;
        case Term::dateField:
            argument.value.SetObject(static_cast<XChFieldDef *>(date));
            break;
        }
        return argument;
    }

    void Fill(CFormula6 &formula, const char (&function)[4], const char (&scope)[4],
              const std::vector<Term> &terms) const
    {
        formula.m_members = CFormula6::mFunction;
        formula.m_function = function[0] ? ThreeLetterCode(function) : 0;
        formula.m_scope = scope[0] ? ThreeLetterCode(scope) : 0;
        formula.m_arguments.clear();
        for (const Term &term : terms)
            formula.m_arguments.push_back(Argument(term));
    }
};

TEST(FormulaCheck, FunctionsRangesAndArgumentsAreCheckedAndRepaired)
{
    Fields fields;
    ASSERT_TRUE(fields.text && fields.number && fields.date);
    using T = Term;
    struct Case
    {
        const char *what;
        char function[4];
        char scope[4];
        std::vector<Term> terms;
        bool valid;
        char repairedFunction[4];
        char repairedScope[4];
        std::size_t repairedCount;
    };
    const Case cases[] = {
        {"a total of a text", "sum", "all", {{T::text}}, false, "cnt", "all", 0},
        {"a total of a number field and a number",
         "sum",
         "mgr",
         {{T::numberField}, {T::number, 1}},
         true,
         "sum",
         "mgr",
         2},
        {"mid with a text and two numbers",
         "smd",
         "slf",
         {{T::text}, {T::number, 5}, {T::number, 6}},
         true,
         "smd",
         "slf",
         3},
        {"mid with one number", "smd", "mgr", {{T::text}, {T::number, 5}}, false, "trm", "mgr", 1},
        {"right with its number under the wrong operator",
         "srt",
         "mgr",
         {{T::textField}, {T::number, 5}},
         false,
         "trm",
         "mgr",
         1},
        {"equals of a date less a date",
         "eqs",
         "mgr",
         {{T::date}, {T::dateField, 2}},
         false,
         "day",
         "mgr",
         2},
        {"equals of a date plus a span",
         "eqs",
         "slf",
         {{T::dateField}, {T::span, 1}},
         true,
         "eqs",
         "slf",
         2},
        {"a year of a text", "yer", "mgr", {{T::text}}, false, "cnt", "mgr", 0},
        {"a numeric equals over the whole chart",
         "eqs",
         "all",
         {{T::number}},
         false,
         "eqs",
         "mgr",
         1},
        {"level over the whole chart", "ulv", "all", {}, true, "ulv", "all", 0},
        {"occurrences over the whole chart", "ocr", "all", {}, false, "ocr", "mgr", 0},
        {"a count with arguments", "cnt", "top", {{T::number}}, false, "cnt", "top", 0},
        {"a reference outside the manager's range",
         "ref",
         "all",
         {{T::numberField}},
         false,
         "ref",
         "mgr",
         1},
        {"a map with a text before its field",
         "map",
         "slf",
         {{T::text}, {T::textField}},
         false,
         "map",
         "slf",
         1},
        {"a map of a text", "map", "slf", {{T::text}}, false, "cnt", "slf", 0},
        {"upper with a first operator", "upr", "slf", {{T::text, 3}}, false, "upr", "slf", 1},
        {"no function with a range", "", "mgr", {{T::number}}, false, "", "", 0},
        {"a range without a function", "sum", "", {}, false, "", "", 0},
        {"a function nobody knows", "zzz", "mgr", {{T::number}}, false, "", "", 0},
    };
    for (const Case &c : cases) {
        XPropAuto<CFormula6Prop> formula;
        fields.Fill(formula, c.function, c.scope, c.terms);
        XPropAuto<CFormula6Prop> unchanged(formula);
        EXPECT_EQ(XValidateFormulaTypes(&formula, false), c.valid) << c.what;
        EXPECT_EQ(formula.m_function, unchanged.m_function)
            << c.what << ": a check changes nothing";
        EXPECT_EQ(formula.m_arguments.size(), unchanged.m_arguments.size()) << c.what;
        EXPECT_EQ(XValidateFormulaTypes(&formula, true), c.valid) << c.what;
        XPropAuto<CFormula6Prop> expected;
        fields.Fill(expected, c.repairedFunction, c.repairedScope, {});
        EXPECT_EQ(formula.m_function, expected.m_function) << c.what;
        EXPECT_EQ(formula.m_scope, expected.m_scope) << c.what;
        EXPECT_EQ(formula.m_arguments.size(), c.repairedCount) << c.what;
        EXPECT_TRUE(XValidateFormulaTypes(&formula, false)) << c.what << ": valid once repaired";
        if (!formula.m_arguments.empty()) {
            EXPECT_EQ(formula.m_arguments.front().key, 0) << c.what;
        }
    }
}

TEST(FormulaCheck, TheSchemaFollowsTheFunction)
{
    Fields fields;
    using T = Term;
    struct Case
    {
        const char *what;
        char function[4];
        std::vector<Term> terms;
        std::int32_t schema;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"equals of a date", "eqs", {{T::date}}, 0x10101, 0x806},
        {"equals of numbers", "eqs", {{T::number}}, 0x10101, 0x904},
        {"a map keeps the field's schema", "map", {{T::textField}}, 0x10303, 0x303},
        {"upper gives text", "upr", {{T::text}}, 0x904, 0x101},
        {"a reference gives the field's", "ref", {{T::dateField}}, 0x101, 0x806},
        {"a total keeps money", "sum", {{T::number}}, 0x10303, 0x303},
        {"a total of a text field's formula is a number", "sum", {{T::number}}, 0x101, 0x904},
    };
    for (const Case &c : cases) {
        XPropAuto<CFormula6Prop> formula;
        fields.Fill(formula, c.function, "mgr", c.terms);
        EXPECT_EQ(XGetSchemaFormula(&formula, c.schema), c.expected) << c.what;
    }
}

TEST(FormulaCheck, OlderFilesHoldOnlyTheFormulasTheyKnow)
{
    Fields fields;
    using T = Term;
    struct Case
    {
        const char *what;
        char function[4];
        std::vector<Term> terms;
        std::int32_t version;
        bool expected;
    };
    const Case cases[] = {
        {"a total of a field and a number",
         "sum",
         {{T::numberField}, {T::number, 1}},
         0x111F1,
         true},
        {"equals before equals was known",
         "eqs",
         {{T::numberField}, {T::number, 1}},
         0x111F1,
         false},
        {"mid before text parts", "smd", {{T::textField}}, 0x601F1, false},
        {"mid afterwards", "smd", {{T::textField}}, 0x601F2, true},
        {"trim before the newer functions", "trm", {{T::textField}}, 0x600F1, false},
        {"trim after them", "trm", {{T::textField}}, 0x600F2, true},
        {"two fields", "sum", {{T::numberField}, {T::numberField, 1}}, 0x500F2, false},
    };
    for (const Case &c : cases) {
        XPropAuto<CFormula6Prop> formula;
        fields.Fill(formula, c.function, "mgr", c.terms);
        EXPECT_EQ(XCompatibleFormula(&formula, c.version), c.expected) << c.what;
    }
}

TEST(FormulaCheck, AFormulaReadingItsOwnFieldThroughAnotherIsRefused)
{
    Fields fields;
    CFieldDef *total = NewField(*fields.project);
    ASSERT_NE(total, nullptr);
    SetFunction(*fields.project, *total, "sum", {FieldArgument(*fields.number)});
    XPropAuto<CFormula6Prop> readingTotal;
    readingTotal.m_members = CFormula6::mFunction;
    readingTotal.m_function = ThreeLetterCode("sum");
    readingTotal.m_arguments.push_back(FieldArgument(*total));
    EXPECT_FALSE(XValidateFormulaBasic(&readingTotal, fields.number));
    EXPECT_FALSE(XValidateFormulaBasic(&readingTotal, total));
    EXPECT_TRUE(XValidateFormulaBasic(&readingTotal, fields.text));
    std::set<XChFieldDef *> read;
    EXPECT_TRUE(XGetBasicFieldDefs(read, &readingTotal, true, true, true, nullptr));
    EXPECT_EQ(read, (std::set<XChFieldDef *>{total, fields.number}));
    read.clear();
    EXPECT_TRUE(XGetBasicFieldDefs(read, &readingTotal, true, true, false, nullptr));
    EXPECT_EQ(read, (std::set<XChFieldDef *>{total}));
}

TEST(FormulaCheck, AFieldRepairsItsFormulaWhenSetAndWhenAFieldItReadsChangesType)
{
    Fields fields;
    CFieldDef *formula = NewField(*fields.project);
    ASSERT_NE(formula, nullptr);
    SetFunction(*fields.project, *formula, "map", {FieldArgument(*fields.text)});
    EXPECT_EQ(formula->FormulaScope(), ThreeLetterCode("slf")) << "a map reads its own box";

    SetFunction(*fields.project, *formula, "sum", {FieldArgument(*fields.number)});
    ASSERT_EQ(formula->FormulaArguments().size(), 1u);
    {
        CDoingScope step(fields.project.Get());
        const std::int32_t text = 0x101;
        fields.number->SetFieldValue(CFieldDef::tagSchema, &text, 0);
    }
    EXPECT_EQ(formula->FormulaFunction(), ThreeLetterCode("cnt")) << "a total of a text counts";
    EXPECT_TRUE(formula->FormulaArguments().empty());
    EXPECT_EQ(fields.number->UsageCount(), 0);
    EXPECT_EQ(fields.project->UndoRedo(-1), 0);
    EXPECT_EQ(formula->FormulaFunction(), ThreeLetterCode("sum"));
    EXPECT_EQ(formula->FormulaArguments().size(), 1u);
}

} // namespace kvx::test::FormulaCheckTest
