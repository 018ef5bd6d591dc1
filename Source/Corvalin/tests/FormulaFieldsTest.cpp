// Formula fields over one generated organisation, each built the way the user builds it (a new
// field, its formula set as a property, person values edited, boxes joined in dotted-line
// rings through the chart's fields) and recalculated through the chart: the ranges as a table
// over the tree, the functions as a table over a few staged boxes, rounding and limits, dates,
// texts, error markers, a formula without a known function, and a chain of boxes far deeper
// than any call stack.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FormulaExports.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formulas/Aggregates.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "OrgGenerator.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/DateTime/OleDate.h"
#include "ProjectTeardownFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kvx::test::FormulaFieldsTest {

XObj *AsObj(CFieldDef *field)
{
    return static_cast<XObj *>(static_cast<XChFieldDef *>(field));
}

XVariant Number(double value)
{
    XVariant out;
    out.SetDouble(value, xvAmount);
    return out;
}

XVariant Text(const QString &text)
{
    XVariant out;
    out.SetText(text);
    return out;
}

XVariant Date(int year, int month, int day)
{
    XVariant out;
    out.SetDate(static_cast<double>(zt::platform::oleDayNumber(year, month, day)));
    return out;
}

CFormulaArg Arg(std::int32_t op, const XVariant &value)
{
    CFormulaArg argument;
    argument.key = op;
    argument.value = value;
    return argument;
}

/// What a formula sets beside its function, range and arguments.
struct Options
{
    int duplicates = 1;
    int assistants = 0;
    bool excludeEmpty = true;
    bool excludeZero = false;
    int rounding = 0;
    int digits = 0;
    std::optional<std::pair<double, double>> limits;
};

class FormulaFields : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 60);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        chart = dynamic_cast<CChart *>(generator->Charts().front());
        grade = generator->Fields().Fields()[9];
        ASSERT_TRUE(chart && grade && grade->FieldType() == 4);
        for (CPosition *box : generator->Boxes()) {
            CPosition *above = box->ParentBoxSkippingGroup();
            manager[box] = above && above->IsRecordBox() ? above : nullptr;
            if (manager[box])
                subordinates[manager[box]].push_back(box);
        }
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    CFieldDef *Formula(const char (&function)[4], const char (&range)[4],
                       std::vector<CFormulaArg> arguments, const Options &options = {})
    {
        XPtr<XChFieldDef> made;
        {
            CDoingScope step(&Project());
            Project().NewFieldDef(&made, -1);
        }
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return nullptr;
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mOption1 |
                                         CFormula6::mOption2 | CFormula6::mOption4 |
                                         CFormula6::mOption5 | CFormula6::mExtra);
        formula.m_function = ThreeLetterCode(function);
        formula.m_scope = ThreeLetterCode(range);
        formula.m_arguments = std::move(arguments);
        formula.m_option1 = options.duplicates;
        formula.m_option2 = options.assistants;
        formula.m_option4 = options.excludeEmpty ? 1 : 0;
        formula.m_option5 = options.excludeZero ? 1 : 0;
        formula.m_extraSelector = options.rounding;
        formula.m_extraValue = options.digits;
        if (options.limits) {
            formula.m_members |= CFormula6::mRange;
            formula.m_lower = options.limits->first;
            formula.m_upper = options.limits->second;
        }
        CDoingScope step(&Project());
        field->SetProp(&formula);
        return field;
    }
    CFieldDef *OfGrade(const char (&function)[4], const char (&range)[4],
                       const Options &options = {})
    {
        return Formula(function, range, {Arg(0, ObjectOf(grade))}, options);
    }
    static XVariant ObjectOf(CFieldDef *field)
    {
        XVariant out;
        out.SetObject(AsObj(field));
        return out;
    }

    static XVariant ValueIn(CPosition *box, CFieldDef *field)
    {
        CFieldVal *held = box_field_value::ValueOf(box, field);
        return held ? held->StoredValue() : XVariant();
    }
    void SetGrade(CPosition *box, const XVariant &value)
    {
        CDoingScope step(&Project());
        box_field_value::ValueOf(box, grade)->SetValue(value);
    }
    std::optional<double> Grade(CPosition *box) const
    {
        const XVariant value = ValueIn(box, grade);
        if (value.GetKind() != xvAmount)
            return std::nullopt;
        return value.GetDouble();
    }
    void Recalculate() { chart->RecalcAggregates(); }

    /// Whether neither box is the other or one of the other's subordinates.
    bool Unrelated(CPosition *a, CPosition *b)
    {
        auto under = [this](CPosition *box, CPosition *of) {
            const auto &below = subordinates[of];
            return std::find(below.begin(), below.end(), box) != below.end();
        };
        return a != b && !under(a, b) && !under(b, a);
    }
    /// A manager with at least `count` subordinates, no assistant among them, unrelated to
    /// the boxes `others` (nulls ignored).
    CPosition *ManagerOf(std::size_t count, std::initializer_list<CPosition *> others = {})
    {
        for (const auto &[box, below] : subordinates) {
            bool plain = below.size() >= count;
            for (CPosition *other : others)
                plain = plain && (!other || Unrelated(box, other));
            for (CPosition *each : below)
                plain = plain && each->GetKind() == CPosition::pkSubordinate;
            if (plain)
                return box;
        }
        return nullptr;
    }

    std::unique_ptr<COrgGenerator> generator;
    CChart *chart = nullptr;
    CFieldDef *grade = nullptr;
    std::map<CPosition *, CPosition *> manager;
    std::map<CPosition *, std::vector<CPosition *>> subordinates;
};

TEST_F(FormulaFields, EveryRangeTotalsTheBoxesAroundEachBox)
{
    // Some boxes without a grade: a total leaves them out.
    for (std::size_t at = 3; at < generator->Boxes().size(); at += 7)
        SetGrade(generator->Boxes()[at], XVariant());
    std::map<CPosition *, int> depth;
    std::map<int, std::vector<CPosition *>> atDepth;
    for (CPosition *box : generator->Boxes()) {
        int levels = 0;
        for (CPosition *at = manager[box]; at; at = manager[at])
            ++levels;
        depth[box] = levels;
        atDepth[levels].push_back(box);
    }
    auto total = [this](const std::vector<CPosition *> &boxes) -> std::optional<double> {
        std::optional<double> sum;
        for (CPosition *box : boxes)
            if (const auto value = Grade(box))
                sum = sum.value_or(0) + *value;
        return sum;
    };
    std::function<std::vector<CPosition *>(CPosition *)> branchBelow = [&](CPosition *box) {
        std::vector<CPosition *> all;
        for (CPosition *child : subordinates[box]) {
            all.push_back(child);
            for (CPosition *deeper : branchBelow(child))
                all.push_back(deeper);
        }
        return all;
    };
    auto with = [](std::vector<CPosition *> boxes, CPosition *box) {
        boxes.push_back(box);
        return boxes;
    };
    auto managers = [this](CPosition *box) {
        std::vector<CPosition *> chain;
        for (CPosition *at = manager[box]; at; at = manager[at])
            chain.push_back(at);
        return chain;
    };
    auto coWorkers = [&](CPosition *box) {
        return manager[box] ? subordinates[manager[box]] : atDepth[0];
    };
    struct Row
    {
        char range[4];
        std::function<std::vector<CPosition *>(CPosition *)> boxes;
    };
    const Row rows[] = {
        {"slf", [](CPosition *b) { return std::vector<CPosition *>{b}; }},
        {"mgr",
         [&](CPosition *b) {
             return managers(b).empty() ? managers(b) : std::vector<CPosition *>{manager[b]};
         }},
        {"top", [&](CPosition *) { return atDepth[0]; }},
        {"all", [&](CPosition *) { return generator->Boxes(); }},
        {"ame", [&](CPosition *b) { return managers(b); }},
        {"ami", [&](CPosition *b) { return with(managers(b), b); }},
        {"bre", [&](CPosition *b) { return branchBelow(b); }},
        {"brn", [&](CPosition *b) { return with(branchBelow(b), b); }},
        {"sib", [&](CPosition *b) { return coWorkers(b); }},
        {"lvl", [&](CPosition *b) { return atDepth[depth[b]]; }},
        {"sub", [&](CPosition *b) { return subordinates[b]; }},
        {"sui", [&](CPosition *b) { return with(subordinates[b], b); }},
    };
    std::vector<CFieldDef *> fields;
    for (const Row &row : rows)
        fields.push_back(OfGrade("sum", row.range));
    Recalculate();
    for (std::size_t at = 0; at < fields.size(); ++at) {
        ASSERT_NE(fields[at], nullptr) << rows[at].range;
        for (CPosition *box : generator->Boxes()) {
            const std::optional<double> expected = total(rows[at].boxes(box));
            const XVariant got = ValueIn(box, fields[at]);
            if (!expected) {
                EXPECT_EQ(got.GetKind(), xvEmpty) << rows[at].range << " box " << box->GetId();
                continue;
            }
            ASSERT_EQ(got.GetKind(), xvAmount) << rows[at].range << " box " << box->GetId();
            EXPECT_DOUBLE_EQ(got.GetDouble(), *expected) << rows[at].range;
        }
    }
}

TEST_F(FormulaFields, CurrentManagerOfTheTopBoxesIsEmptyForTotalAndZeroForCount)
{
    CFieldDef *total = OfGrade("sum", "mgr");
    CFieldDef *count = Formula("cnt", "mgr", {});
    Recalculate();
    CPosition *top = generator->Boxes().front();
    EXPECT_EQ(ValueIn(top, total).GetKind(), xvEmpty);
    ASSERT_EQ(ValueIn(top, count).GetKind(), xvAmount);
    EXPECT_EQ(ValueIn(top, count).GetDouble(), 0.0);
    CPosition *below = subordinates[top].front();
    EXPECT_EQ(ValueIn(below, total), ValueIn(top, grade));
    EXPECT_EQ(ValueIn(below, count).GetDouble(), 1.0);
}

TEST_F(FormulaFields, FunctionsOverStagedSubordinates)
{
    // Staged: one manager's subordinates hold 2, 4 and empties; another's all empty; a third's
    // all zero (and the manager 5).
    CPosition *staged = ManagerOf(3);
    ASSERT_NE(staged, nullptr);
    CPosition *allEmpty = ManagerOf(2, {staged});
    ASSERT_NE(allEmpty, nullptr);
    CPosition *allZero = ManagerOf(1, {staged, allEmpty});
    ASSERT_NE(allZero, nullptr);
    const std::size_t stagedCount = subordinates[staged].size();
    for (std::size_t at = 0; at < stagedCount; ++at)
        SetGrade(subordinates[staged][at], at == 0 ? Number(2) : at == 1 ? Number(4) : XVariant());
    for (CPosition *box : subordinates[allEmpty])
        SetGrade(box, XVariant());
    for (CPosition *box : subordinates[allZero])
        SetGrade(box, Number(0));
    SetGrade(allZero, Number(5));
    SetGrade(staged, Number(6));

    Options countEmpty;
    countEmpty.excludeEmpty = false;
    struct Row
    {
        const char *name;
        char function[4];
        char range[4];
        Options options;
        CPosition *box;
        std::optional<double> expected;
    };
    const Row rows[] = {
        {"total", "sum", "sub", {}, staged, 6.0},
        {"average without empties", "avg", "sub", {}, staged, 3.0},
        {"average with empties as 0", "avg", "sub", countEmpty, staged, 6.0 / stagedCount},
        {"average of nothing", "avg", "sub", {}, allEmpty, std::nullopt},
        {"variance", "var", "sub", {}, staged, 2.0},
        {"standard deviation", "std", "sub", {}, staged, std::sqrt(2.0)},
        {"product", "prd", "sub", {}, staged, 8.0},
        {"maximum", "max", "sub", {}, staged, 4.0},
        {"minimum", "min", "sub", {}, staged, 2.0},
        {"maximum of empties", "max", "sub", {}, allEmpty, std::nullopt},
        {"non-zero count", "cmp", "sub", {}, allZero, 0.0},
        {"non-zero count of 2 and 4", "cmp", "sub", {}, staged, 2.0},
        {"fraction of a total", "fot", "sui", {}, staged, 6.0 / 12.0},
        {"fraction of a zero total", "fot", "sub", {}, allZero, 1e16},
        {"fraction without an own value",
         "fot",
         "sui",
         {},
         subordinates[staged].back(),
         std::nullopt},
        {"equals", "eqs", "mgr", {}, subordinates[allZero].front(), 5.0},
    };
    std::vector<CFieldDef *> fields;
    for (const Row &row : rows)
        fields.push_back(OfGrade(row.function, row.range, row.options));
    Recalculate();
    for (std::size_t at = 0; at < fields.size(); ++at) {
        ASSERT_NE(fields[at], nullptr) << rows[at].name;
        const XVariant got = ValueIn(rows[at].box, fields[at]);
        if (!rows[at].expected) {
            EXPECT_EQ(got.GetKind(), xvEmpty) << rows[at].name;
            continue;
        }
        ASSERT_EQ(got.GetKind(), xvAmount) << rows[at].name;
        EXPECT_NEAR(got.GetDouble(), *rows[at].expected, 1e-12) << rows[at].name;
    }
}

TEST_F(FormulaFields, RoundingAndLimitsOfOneValue)
{
    struct Row
    {
        const char *name;
        double given;
        Options options;
        double expected;
    };
    auto rounded = [](int mode, int digits) {
        Options options;
        options.rounding = mode;
        options.digits = digits;
        return options;
    };
    Options limited = rounded(0, 2);
    limited.limits = std::make_pair(-3.0, 5.0);
    const Row rows[] = {
        {"up to 2 digits", 1.231, rounded(1, 2), 1.24},
        {"up, negative", -1.231, rounded(1, 2), -1.24},
        {"down, a binary fraction", 1.23, rounded(2, 2), 1.23},
        {"up, a binary fraction", 1.1, rounded(1, 1), 1.1},
        {"down to a whole number", 7.9, rounded(2, 0), 7.0},
        {"up to tens", 41.0, rounded(1, -1), 50.0},
        {"no rounding, only limited", 7.25, limited, 5.0},
        {"raised to the minimum", -7.25, limited, -3.0},
        {"out of range: the marker", 2e15, {}, 1e16},
    };
    std::vector<CFieldDef *> fields;
    for (const Row &row : rows)
        fields.push_back(Formula("sum", "slf", {Arg(0, Number(row.given))}, row.options));
    Recalculate();
    CPosition *box = generator->Boxes()[5];
    for (std::size_t at = 0; at < fields.size(); ++at) {
        ASSERT_NE(fields[at], nullptr) << rows[at].name;
        ASSERT_EQ(ValueIn(box, fields[at]).GetKind(), xvAmount) << rows[at].name;
        EXPECT_DOUBLE_EQ(ValueIn(box, fields[at]).GetDouble(), rows[at].expected) << rows[at].name;
    }
}

TEST_F(FormulaFields, DatesTextsAndTheirParts)
{
    XVariant oneMonth;
    ASSERT_TRUE(oneMonth.SetDateSpan(dsCount8, 1));
    XVariant tenDays;
    ASSERT_TRUE(tenDays.SetDateSpan(dsCount32, 10));
    struct Row
    {
        const char *name;
        char function[4];
        std::vector<CFormulaArg> arguments;
        XVariant expected;
    };
    const std::vector<Row> rows = {
        {"31 January and a month",
         "eqs",
         {Arg(0, Date(2025, 1, 31)), Arg(1, oneMonth)},
         Date(2025, 3, 3)},
        {"in a leap year", "eqs", {Arg(0, Date(2024, 1, 31)), Arg(1, oneMonth)}, Date(2024, 3, 2)},
        {"a month back runs over",
         "eqs",
         {Arg(0, Date(2025, 3, 31)), Arg(2, oneMonth)},
         Date(2025, 3, 3)},
        {"days between", "day", {Arg(0, Date(2025, 3, 1)), Arg(2, Date(2025, 2, 1))}, Number(28)},
        {"a month and ten days",
         "day",
         {Arg(0, Date(2025, 2, 1)), Arg(1, oneMonth), Arg(1, tenDays), Arg(2, Date(2025, 2, 1))},
         Number(38)},
        {"year of a date", "yer", {Arg(0, Date(2031, 7, 4))}, Number(2031)},
        {"month of a date", "mon", {Arg(0, Date(2031, 7, 4))}, Number(7)},
        {"upper case",
         "upr",
         {Arg(0, Text(QStringLiteral("straße")))},
         Text(QStringLiteral("STRASSE"))},
        {"lower case", "lwr", {Arg(0, Text(QStringLiteral("ÄBC")))}, Text(QStringLiteral("äbc"))},
        {"trim",
         "trm",
         {Arg(0, Text(QStringLiteral("  a \t  b  c ")))},
         Text(QStringLiteral("a b c"))},
        {"length", "len", {Arg(0, Text(QStringLiteral("abcdef")))}, Number(6)},
        {"left of 0 is one",
         "slt",
         {Arg(0, Text(QStringLiteral("abcdef"))), Arg(5, Number(0))},
         Text(QStringLiteral("a"))},
        {"mid",
         "smd",
         {Arg(0, Text(QStringLiteral("abcdef"))), Arg(5, Number(3)), Arg(6, Number(2))},
         Text(QStringLiteral("cd"))},
        {"right",
         "srt",
         {Arg(0, Text(QStringLiteral("abcdef"))), Arg(6, Number(2))},
         Text(QStringLiteral("ef"))},
    };
    std::vector<CFieldDef *> fields;
    for (const Row &row : rows)
        fields.push_back(Formula(row.function, "slf", row.arguments));
    Recalculate();
    CPosition *box = generator->Boxes()[7];
    for (std::size_t at = 0; at < fields.size(); ++at) {
        ASSERT_NE(fields[at], nullptr) << rows[at].name;
        ASSERT_EQ(fields[at]->FormulaFunction(), ThreeLetterCode(rows[at].function))
            << rows[at].name << ": the formula was repaired";
        const XVariant got = ValueIn(box, fields[at]);
        EXPECT_EQ(got.GetKind(), rows[at].expected.GetKind()) << rows[at].name;
        EXPECT_EQ(got, rows[at].expected)
            << rows[at].name << ": " << got.GetText().toStdString() << got.GetDouble();
    }
}

TEST_F(FormulaFields, CaseFollowsTheCodePagesLanguage)
{
    CFieldDef *upper = Formula("upr", "slf", {Arg(0, Text(QStringLiteral("istanbul")))});
    ASSERT_TRUE(zt::platform::setAnsiCodePage(QStringLiteral("windows-1254")));
    Recalculate();
    ASSERT_TRUE(zt::platform::setAnsiCodePage(QString()));
    EXPECT_EQ(ValueIn(generator->Boxes().front(), upper).GetText(), QStringLiteral("İSTANBUL"));
    Recalculate();
    EXPECT_EQ(ValueIn(generator->Boxes().front(), upper).GetText(), QStringLiteral("ISTANBUL"));
}

TEST_F(FormulaFields, AllocationAndOccurrencesOfAPersonShownThrice)
{
    const std::vector<CPosition *> &boxes = generator->Boxes();
    CPosition *shown[] = {boxes[4], boxes[9], boxes[20]};
    {
        CDoingScope step(&Project());
        for (int at = 0; at < 2; ++at) {
            const std::int32_t link[2] = {shown[at]->GetId(), shown[at + 1]->GetId()};
            chart->SetFieldValue(150, link, 0);
        }
    }
    ASSERT_TRUE(shown[0]->Flags() & 0x80);
    Options allocate;
    allocate.duplicates = 2;
    CFieldDef *allocation = Formula("alc", "slf", {}, allocate);
    CFieldDef *occurrences = Formula("ocr", "slf", {}, allocate);
    CFieldDef *shared = OfGrade("sum", "slf", allocate);
    Options primaryOnly;
    CFieldDef *counted = Formula("cnt", "all", {}, primaryOnly);
    Recalculate();
    for (CPosition *box : shown) {
        EXPECT_NEAR(ValueIn(box, allocation).GetDouble(), 1.0 / 3.0, 1e-12);
        EXPECT_EQ(ValueIn(box, occurrences).GetDouble(), 3.0);
        EXPECT_NEAR(ValueIn(box, shared).GetDouble(), *Grade(box) / 3.0, 1e-12);
    }
    EXPECT_EQ(ValueIn(boxes[5], allocation).GetDouble(), 1.0);
    // Only the ring's primary box counts when duplicates are excluded.
    EXPECT_EQ(ValueIn(boxes[0], counted).GetDouble(), static_cast<double>(boxes.size() - 2));
}

TEST_F(FormulaFields, AFormulaWithoutAKnownFunctionEmptiesTheFieldEverywhere)
{
    CFieldDef *field = OfGrade("sum", "slf");
    Recalculate();
    ASSERT_EQ(ValueIn(generator->Boxes().front(), field).GetKind(), xvAmount);
    XPropAuto<CFormula6Prop> unknown(CFormula6::mFunction);
    unknown.m_function = ThreeLetterCode("zzz");
    unknown.m_scope = ThreeLetterCode("slf");
    {
        CDoingScope step(&Project());
        field->SetProp(&unknown);
    }
    Recalculate();
    for (CPosition *box : generator->Boxes())
        EXPECT_EQ(ValueIn(box, field).GetKind(), xvEmpty);
}

TEST_F(FormulaFields, ALaterFieldSeesAnEarlierOnesValuesOfTheSamePass)
{
    CFieldDef *first = OfGrade("sum", "slf");
    CFieldDef *second = Formula("sum", "slf", {Arg(0, ObjectOf(first)), Arg(3, Number(2))});
    CFieldDef *third = Formula("sum", "slf", {Arg(0, ObjectOf(second))});
    ASSERT_TRUE(first && second && third);
    Recalculate();
    CPosition *box = generator->Boxes()[2];
    EXPECT_DOUBLE_EQ(ValueIn(box, third).GetDouble(), *Grade(box) * 2);
}

TEST_F(FormulaFields, AChainFarDeeperThanTheCallStackIsWalked)
{
    constexpr int depth = 100000;
    CFieldDef *levels = Formula("cnt", "ame", {});
    CFieldDef *below = Formula("cnt", "bre", {});
    CFieldDef *level = Formula("ulv", "slf", {});
    ASSERT_TRUE(levels && below && level);
    std::vector<CPosition *> chain;
    chain.reserve(depth);
    CHierarchyEdit edit(*generator->Hierarchy());
    {
        CDoingScope step(&Project());
        CPosition *last = generator->Boxes().back();
        for (int made = 0; made < depth; ++made) {
            XPtr<CPosition> next;
            edit.AddSubordinate(&next, last, -1);
            ASSERT_TRUE(next);
            last = next.Get();
            chain.push_back(last);
        }
    }
    Recalculate();
    const double aboveChain = ValueIn(chain.front(), levels).GetDouble();
    EXPECT_EQ(ValueIn(chain.back(), levels).GetDouble(), aboveChain + depth - 1);
    EXPECT_EQ(ValueIn(chain.back(), below).GetDouble(), 0.0);
    EXPECT_EQ(ValueIn(chain.front(), below).GetDouble(), depth - 1.0);
    EXPECT_EQ(ValueIn(chain.back(), level).GetDouble(),
              ValueIn(chain.front(), level).GetDouble() + depth - 1);
    EXPECT_EQ(ValueIn(generator->Boxes().front(), below).GetDouble(),
              static_cast<double>(generator->Boxes().size() - 1 + depth));
    // Taking a branch apart deletes its boxes from the top down, one call inside the other:
    // the chain goes from the bottom up, each box a leaf when it goes.
    CDoingScope step(&Project());
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        edit.DeleteBoxInCharts(*at);
}

TEST_F(FormulaFields, CoManagersSharedBranchesAndAssistantGroupsInEveryWalker)
{
    // Under a leaf of the generated chart: a manager whose two subordinates become its
    // co-managers (the user's co-manager branch style), two shared subordinates added under
    // one of them, one more below the first shared one, and an assistant of the manager.
    std::map<int, std::size_t> generatedAtDepth;
    std::map<CPosition *, int> depth;
    CPosition *leaf = nullptr;
    for (CPosition *box : generator->Boxes()) {
        for (CPosition *at = manager[box]; at; at = manager[at])
            ++depth[box];
        ++generatedAtDepth[depth[box]];
        if (!leaf && manager[box] && subordinates[box].empty())
            leaf = box;
    }
    ASSERT_NE(leaf, nullptr);
    CHierarchyEdit edit(*generator->Hierarchy());
    XPtr<CPosition> head, coA, coB, sharedA, sharedB, deeper, assistant;
    {
        CDoingScope step(&Project());
        edit.AddSubordinate(&head, leaf, -1);
        ASSERT_TRUE(head);
        edit.AddSubordinate(&coA, head.Get(), -1);
        edit.AddSubordinate(&coB, head.Get(), -1);
        ASSERT_TRUE(coA && coB);
    }
    {
        CDoingScope step(&Project());
        edit.SetBranchStyle(head.Get(), 20, -1);
    }
    ASSERT_EQ(coA->GetKind(), CPosition::pkCoManaged);
    ASSERT_EQ(coB->GetKind(), CPosition::pkCoManaged);
    CPosition *group = head->CoManagerBox();
    ASSERT_NE(group, nullptr);
    {
        CDoingScope step(&Project());
        edit.AddSubordinate(&sharedA, coA.Get(), -1);
        edit.AddSubordinate(&sharedB, coA.Get(), -1);
        ASSERT_TRUE(sharedA && sharedB);
        edit.AddSubordinate(&deeper, sharedA.Get(), -1);
        edit.AddAssistant(&assistant, head.Get(), -1);
        ASSERT_TRUE(deeper && assistant);
    }
    ASSERT_EQ(sharedA->ParentBox(), group) << "shared subordinates sit under the group";
    ASSERT_EQ(sharedB->ParentBox(), group);
    ASSERT_EQ(assistant->GetKind(), CPosition::pkAssistantBox);
    ASSERT_NE(head->AssistantGroup(), nullptr);
    ASSERT_EQ(head->Children().front().Get(), head->AssistantGroup());

    const int d = depth[leaf] + 1; // the manager's depth; the group counts as a level
    const double above = d;        // managers above the manager
    const auto gen = [&](int at) { return static_cast<double>(generatedAtDepth[at]); };
    struct Row
    {
        char range[4];
        CPosition *box;
        double expected;
    };
    const Row rows[] = {
        {"mgr", sharedA.Get(), 2},   // both co-managers
        {"mgr", coA.Get(), 1},       // the manager
        {"mgr", assistant.Get(), 1}, // the manager
        {"mgr", deeper.Get(), 1},
        {"ame", head.Get(), above},
        {"ame", coA.Get(), above + 1},
        {"ame", sharedB.Get(), above + 3}, // the manager and both co-managers
        {"ame", deeper.Get(), above + 4},
        {"ami", deeper.Get(), above + 5},
        {"bre", head.Get(), 6}, // the shared branch once, the assistant too
        {"bre", coA.Get(), 3},  // a co-manager's branch is the shared one
        {"bre", coB.Get(), 3},
        {"bre", sharedA.Get(), 1},
        {"brn", head.Get(), 7},
        {"brn", coB.Get(), 4},
        {"brn", leaf, 8},
        {"sub", head.Get(), 3}, // co-managers and the assistant through its group
        {"sub", coB.Get(), 2},  // the shared subordinates
        {"sub", sharedA.Get(), 1},
        {"sui", coA.Get(), 3},
        {"sib", sharedA.Get(), 2}, // the shared subordinates only of each other
        {"sib", coA.Get(), 3},     // the other co-manager and the manager's assistant
        {"sib", assistant.Get(), 3},
        {"lvl", head.Get(), gen(d) + 1},
        {"lvl", coA.Get(), gen(d + 1) + 3}, // the assistant group adds no level
        {"lvl", assistant.Get(), gen(d + 1) + 3},
        {"lvl", sharedB.Get(), gen(d + 2) + 2}, // the shared group does
        {"lvl", deeper.Get(), gen(d + 3) + 1},
        {"all", sharedA.Get(), static_cast<double>(generator->Boxes().size()) + 7},
    };
    std::vector<CFieldDef *> fields;
    for (const Row &row : rows)
        fields.push_back(Formula("cnt", row.range, {}));
    Recalculate();
    for (std::size_t at = 0; at < fields.size(); ++at) {
        ASSERT_NE(fields[at], nullptr) << rows[at].range;
        const XVariant got = ValueIn(rows[at].box, fields[at]);
        ASSERT_EQ(got.GetKind(), xvAmount) << "row " << at << " " << rows[at].range;
        EXPECT_EQ(got.GetDouble(), rows[at].expected) << "row " << at << " " << rows[at].range;
    }
}

TEST_F(FormulaFields, AMoneyResultPastTheLargestMoneyIsTheMoneyMinimum)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t minimum = std::numeric_limits<std::int64_t>::min();
    struct Row
    {
        const char *name;
        double given;
        std::int64_t expected;
    };
    const Row rows[] = {
        {"an amount", 12.5, 125000},
        {"the largest money", 922337203685477.625, largest},
        {"past the largest", 922337203685478.0, minimum},
        {"past the number limit", 2e15, minimum},
    };
    std::vector<CFieldDef *> fields;
    for (const Row &row : rows) {
        CFieldDef *field = Formula("sum", "slf", {Arg(0, Number(row.given))});
        ASSERT_NE(field, nullptr) << row.name;
        const std::int32_t money = (field->Schema() & ~0xff) | 3;
        CDoingScope step(&Project());
        field->SetFieldValue(CFieldDef::tagSchema, &money, 0);
        fields.push_back(field);
    }
    Recalculate();
    CPosition *box = generator->Boxes()[3];
    for (std::size_t at = 0; at < fields.size(); ++at) {
        ASSERT_EQ(fields[at]->FieldType(), 3) << rows[at].name;
        const XVariant got = ValueIn(box, fields[at]);
        ASSERT_EQ(got.GetKind(), xvMoney) << rows[at].name;
        EXPECT_EQ(got.GetMoney(), rows[at].expected) << rows[at].name;
    }
}

} // namespace kvx::test::FormulaFieldsTest

namespace kvx::test::FormulaFieldsTest {

TEST_F(FormulaFields, TheBinaryFormRoundTripsAndStopsAtAnUnknownField)
{
    CFieldDef *read = grade;
    XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
    formula.m_function = ThreeLetterCode("sum");
    formula.m_scope = ThreeLetterCode("brn");
    formula.m_arguments = {Arg(0, ObjectOf(read)), Arg(1, Number(2.5)),
                           Arg(3, Text(QStringLiteral("abc")))};
    const int size = XSerializeFormula(&formula, nullptr, 0, &Project());
    EXPECT_EQ(size, 12 + 12 + 20 + 16 + 2 * 3);
    std::vector<char> bytes(static_cast<std::size_t>(size));
    ASSERT_EQ(XSerializeFormula(&formula, bytes.data(), 0, &Project()), size);

    XPropAuto<CFormula6Prop> back(CFormula6::mFunction);
    EXPECT_EQ(XSerializeFormula(&back, bytes.data(), size, &Project()), 0);
    EXPECT_EQ(back.m_function, formula.m_function);
    EXPECT_EQ(back.m_scope, formula.m_scope);
    ASSERT_EQ(back.m_arguments.size(), 3u);
    for (std::size_t at = 0; at < 3; ++at) {
        EXPECT_EQ(back.m_arguments[at].key, formula.m_arguments[at].key);
        EXPECT_EQ(back.m_arguments[at].value, formula.m_arguments[at].value);
    }

    // A field id the project lacks: reading stops there, the argument kept empty.
    const std::int32_t unknownId = 987654;
    std::memcpy(bytes.data() + 12 + 8, &unknownId, sizeof unknownId);
    XPropAuto<CFormula6Prop> cut(CFormula6::mFunction);
    EXPECT_EQ(XSerializeFormula(&cut, bytes.data(), size, &Project()), size - 12 - 12);
    ASSERT_EQ(cut.m_arguments.size(), 1u);
    EXPECT_EQ(cut.m_arguments[0].value.GetKind(), xvEmpty);

    // A blob cut inside a value is refused whole.
    ASSERT_EQ(XSerializeFormula(&formula, bytes.data(), 0, &Project()), size);
    XPropAuto<CFormula6Prop> refused(CFormula6::mFunction);
    EXPECT_EQ(XSerializeFormula(&refused, bytes.data(), size - 3, &Project()), -1);
    EXPECT_TRUE(refused.m_arguments.empty());
    EXPECT_EQ(XSerializeFormula(nullptr, nullptr, 0, &Project()), -1);
}

TEST_F(FormulaFields, TheEarlierFormConvertsGroupByGroup)
{
    CFormulaStyle earlier(CFormulaStyle::mFunction | CFormulaStyle::mRange |
                          CFormulaStyle::mOption2);
    earlier.m_function = ThreeLetterCode("avg");
    earlier.m_scope = ThreeLetterCode("sub");
    earlier.m_field = XPtr<XObj>(AsObj(grade));
    earlier.m_argKind = 3;
    earlier.m_argValue = 4.0;
    earlier.m_option2 = 2;
    earlier.m_lower = -1;
    earlier.m_upper = 9;
    XPropAuto<CFormula6Prop> converted(CFormula6::AllMembers);
    ASSERT_TRUE(XConvertFormula(&converted, &earlier));
    EXPECT_EQ(converted.m_members, CFormula6::mFunction | CFormula6::mRange | CFormula6::mOption2);
    EXPECT_EQ(converted.m_function, ThreeLetterCode("avg"));
    ASSERT_EQ(converted.m_arguments.size(), 2u);
    EXPECT_EQ(converted.m_arguments[0].value.GetObject(), AsObj(grade));
    EXPECT_EQ(converted.m_arguments[1].key, 3);
    EXPECT_EQ(converted.m_arguments[1].value, Number(4.0));
    EXPECT_EQ(converted.m_option2, 2);
    EXPECT_EQ(converted.m_upper, 9);
    EXPECT_FALSE(XConvertFormula(nullptr, &earlier));
}

} // namespace kvx::test::FormulaFieldsTest
