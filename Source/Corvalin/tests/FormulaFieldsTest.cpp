// Formula fields over one generated organisation, each built the way the user builds it (a new
// field, its formula set as a property, person values edited) and recalculated through the
// chart: the ranges as a table over the tree, the functions as a table over a few staged
// boxes, rounding and limits, dates, texts, error markers and a formula without a known function.

#include "FormulaFieldsFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::FormulaFieldsTest {

using namespace kvx::test::FormulaFieldsFixture;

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

} // namespace kvx::test::FormulaFieldsTest
