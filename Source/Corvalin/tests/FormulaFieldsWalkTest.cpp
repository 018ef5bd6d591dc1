// Formula fields walked over the shapes a chart takes (a chain of boxes far deeper than any call
// stack, co-managers, shared branches, assistant groups), money past its limit, and the stored
// forms of a formula: the binary form round-tripped and the earlier form converted.

#include "FormulaFieldsFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::FormulaFieldsWalkTest {

using namespace kvx::test::FormulaFieldsFixture;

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

} // namespace kvx::test::FormulaFieldsWalkTest
