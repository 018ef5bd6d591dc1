// Formulas made together in one step on a designed organisation: the formulas of a box's own
// and of its manager's value share one walk of the chart at the step's close, and every box
// holds what each formula computed on its own walk, in the project's order, gives (the saved
// objects the same); a formula of another range between them, and formulas reading each
// other, keep their order. Formulas over fields that hold no value in any box or person (fields
// made in the same step) write what their own walks write: nothing where the function gives no
// value without values, the function's value otherwise, and a field emptied later clears, on
// recalculation, what its formulas had written.

#include "Corvalin/Formulas/FormulaFun.h"
#include "Corvalin/Formulas/FormulaRecalc.h"
#include "FormulaFieldsFixture.h"
#include "OrgDesign.h"
#include "Corvalin/tests/support/ProjectComparer.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kvx::test::FormulaRunTest {

using namespace kvx::test::FormulaFieldsFixture;

namespace {

class FormulaRun : public FormulaFields
{
protected:
    XIFHolder *Host() override { return &COrgDesign::Host(); }
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 120);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        chart = dynamic_cast<CChart *>(generator->Charts().front());
        ASSERT_NE(chart, nullptr);
        for (CFieldDef *field : generator->Fields().Fields()) {
            if (field && field->FieldType() == 4 && !grade)
                grade = field;
        }
        ASSERT_NE(grade, nullptr);
        for (CPosition *box : generator->Boxes()) {
            CPosition *above = box->ParentBoxSkippingGroup();
            manager[box] = above && above->IsRecordBox() ? above : nullptr;
        }
    }
    /// Every box's value of every field of `fields`, as text, box by box.
    std::vector<std::string> Held(const std::vector<CFieldDef *> &fields) const
    {
        std::vector<std::string> out;
        for (CPosition *box : generator->Boxes()) {
            std::string line = std::to_string(box->GetId());
            for (CFieldDef *field : fields) {
                const XVariant value = ValueIn(box, field);
                line += " " + std::to_string(value.GetKind()) + ":" +
                        (value.GetKind() == xvAmount ? std::to_string(value.GetDouble())
                                                     : std::string());
            }
            out.push_back(line);
        }
        return out;
    }
    /// Each formula field of the project computed on its own walk, in the project's order.
    void EachOnItsOwn()
    {
        XPtr<XIterator> fields;
        Project().GetFieldDefs(&fields);
        XPtr<XObj> next;
        CDoingScope step(&Project());
        while (fields && fields->Next(next)) {
            CFieldDef *field = CFieldDef::Of(next.Get());
            XPropAuto<CFormula6Prop> formula;
            if (!field || !field->IsFormulaField() || !field->GetFormula(formula))
                continue;
            kvxutils::MakeFormulaFunction(Project(), *chart, *field, formula)
                ->Calculate(*chart->MainRootBox());
        }
    }
};

} // namespace

TEST_F(FormulaRun, FormulasMadeInOneStepHoldWhatEachComputedOnItsOwnGives)
{
    std::vector<CFieldDef *> made;
    {
        CDoingScope step(&Project());
        CFieldDef *own = OfGrade("sum", "slf");
        CFieldDef *managers = OfGrade("sum", "mgr");
        CFieldDef *ofOwn = Formula("max", "mgr", {Arg(0, ObjectOf(own))});
        CFieldDef *branch = OfGrade("sum", "brn"); // another range: its own walk between
        CFieldDef *ofBranch = Formula("max", "slf", {Arg(0, ObjectOf(branch))});
        CFieldDef *managersBranch = Formula("sum", "mgr", {Arg(0, ObjectOf(ofBranch))});
        CFieldDef *counted = Formula("cnt", "slf", {});
        made = {own, managers, ofOwn, branch, ofBranch, managersBranch, counted};
        for (CFieldDef *field : made)
            ASSERT_TRUE(field && field->IsFormulaField());
    }
    const std::vector<std::string> together = Held(made);
    const CProjectRecording saved = CProjectRecording::Take(Project());

    // Independent of any walk: a box's own grade, and its manager's.
    int withManager = 0;
    for (CPosition *box : generator->Boxes()) {
        if (!box->IsRecordBox())
            continue;
        EXPECT_EQ(ValueIn(box, made[0]), ValueIn(box, grade)) << "box " << box->GetId();
        if (CPosition *above = manager[box]; above && Grade(above)) {
            ++withManager;
            EXPECT_EQ(ValueIn(box, made[1]), ValueIn(above, grade)) << "box " << box->GetId();
            EXPECT_EQ(ValueIn(box, made[2]), ValueIn(above, made[0])) << "box " << box->GetId();
        }
    }
    EXPECT_GT(withManager, 60);

    // Each formula run again on its own walk changes nothing the chart saves.
    EachOnItsOwn();
    EXPECT_EQ(Held(made), together);
    EXPECT_EQ(CProjectComparer::Differences(saved, CProjectRecording::Take(Project())),
              std::vector<std::string>{});
}

TEST_F(FormulaRun, FormulasOverFieldsHoldingNoValueWriteWhatTheirOwnWalksWrite)
{
    CPosition *chosen = nullptr;
    for (CPosition *box : generator->Boxes()) {
        int subordinates = 0;
        for (CPosition *other : generator->Boxes())
            subordinates += manager[other] == box ? 1 : 0;
        if (box->IsRecordBox() && subordinates >= 3 && !chosen)
            chosen = box;
    }
    ASSERT_NE(chosen, nullptr);
    CFieldDef *blank = nullptr;
    CFieldDef *sparse = nullptr;
    std::vector<CFieldDef *> made;
    {
        CDoingScope step(&Project());
        for (CFieldDef **plain : {&blank, &sparse}) {
            XPtr<XChFieldDef> field;
            Project().NewFieldDef(&field, -1);
            *plain = dynamic_cast<CFieldDef *>(field.Get());
            ASSERT_NE(*plain, nullptr);
        }
        // One value of the sparse field, in one box, as a user types it.
        CFieldVal *typed = box_field_value::ValueOf(chosen, sparse);
        ASSERT_NE(typed, nullptr);
        typed->SetValue(Text(QStringLiteral("Seven")));
        // A text formula kept in the boxes, then another walk between.
        CFieldDef *title = generator->Fields().Fields()[COrgFields::designedTitleField];
        ASSERT_NE(title, nullptr);
        CFieldDef *upperTitle = Formula("upr", "slf", {Arg(0, ObjectOf(title))});
        CFieldDef *branch = OfGrade("sum", "brn");
        made = {
            Formula("upr", "slf", {Arg(0, ObjectOf(blank))}), // nothing in any box
            Formula("upr", "slf", {Arg(1, ObjectOf(blank))}), // a number turned to no text
            Formula("len", "slf", {Arg(0, ObjectOf(blank))}), // 0 in every box
            Formula("ref", "mgr", {Arg(0, ObjectOf(sparse))}), // "Seven" under the chosen box
            Formula("lwr", "slf", {Arg(0, ObjectOf(upperTitle))}), // the boxes' own texts
            upperTitle,
            branch,
        };
        for (CFieldDef *field : made)
            ASSERT_TRUE(field && field->IsFormulaField());
    }
    struct Case
    {
        const char *what;
        std::size_t formula;
        std::function<XVariant(CPosition *)> expected;
    };
    const std::vector<Case> cases = {
        {"upper of a blank field", 0, [](CPosition *) { return XVariant(); }},
        {"upper of a blank number", 1, [](CPosition *) { return XVariant(); }},
        {"length of a blank field", 2, [](CPosition *) { return Number(0); }},
        {"the manager's sparse value", 3,
         [&](CPosition *box) {
             return manager[box] == chosen ? Text(QStringLiteral("Seven")) : XVariant();
         }},
        {"the lower case of the box's upper-case title", 4,
         [&](CPosition *box) {
             const XVariant upper = ValueIn(box, made[5]);
             return upper.GetKind() == xvText && upper.GetTextLength() > 0
                        ? Text(upper.GetText().toLower())
                        : XVariant();
         }},
    };
    int records = 0;
    for (CPosition *box : generator->Boxes()) {
        if (!box->IsRecordBox())
            continue;
        ++records;
        for (const Case &each : cases)
            EXPECT_EQ(ValueIn(box, made[each.formula]), each.expected(box))
                << each.what << ", box " << box->GetId();
    }
    EXPECT_GT(records, 100);

    // Each formula run again on its own walk changes nothing the chart saves.
    const std::vector<std::string> together = Held(made);
    const CProjectRecording saved = CProjectRecording::Take(Project());
    EachOnItsOwn();
    EXPECT_EQ(Held(made), together);
    EXPECT_EQ(CProjectComparer::Differences(saved, CProjectRecording::Take(Project())),
              std::vector<std::string>{});

    // The one value taken back and the formulas recalculated: no field of the formula holds a
    // value now, but its boxes hold what it wrote before, and lose it.
    {
        CDoingScope step(&Project());
        CFieldVal *typed = box_field_value::ValueOf(chosen, sparse);
        ASSERT_NE(typed, nullptr);
        typed->SetValue(XVariant());
    }
    {
        CDoingScope step(&Project()); // Recalculate Formulas
        Recalculate();
    }
    for (CPosition *box : generator->Boxes())
        EXPECT_EQ(ValueIn(box, made[3]), XVariant()) << "box " << box->GetId();
    const std::vector<std::string> cleared = Held(made);
    const CProjectRecording clearedSaved = CProjectRecording::Take(Project());
    EachOnItsOwn();
    EXPECT_EQ(Held(made), cleared);
    EXPECT_EQ(CProjectComparer::Differences(clearedSaved, CProjectRecording::Take(Project())),
              std::vector<std::string>{});
}

TEST_F(FormulaRun, AValueClearedInAStepLeavesTheFormulasOverItAtTheStepsClose)
{
    // A new field and the designed title, each kept by the persons and read by a formula of
    // the box's own value and by one of its manager's; a value typed in one step, emptied in
    // the next, the emptying undone and redone: each step's close computes the formulas over
    // what the step left.
    CPosition *chosen = nullptr;
    for (CPosition *box : generator->Boxes()) {
        if (!box->IsRecordBox() || chosen || !manager[box])
            continue;
        for (CPosition *other : generator->Boxes()) {
            if (manager[other] == box)
                chosen = box;
        }
    }
    ASSERT_NE(chosen, nullptr);
    CFieldDef *own = nullptr;
    {
        CDoingScope step(&Project());
        XPtr<XChFieldDef> field;
        Project().NewFieldDef(&field, -1);
        own = dynamic_cast<CFieldDef *>(field.Get());
    }
    ASSERT_NE(own, nullptr);
    CFieldDef *title = generator->Fields().Fields()[COrgFields::designedTitleField];
    ASSERT_NE(title, nullptr);
    for (CFieldDef *read : {own, title}) {
        SCOPED_TRACE(read == own ? "a new field" : "the designed title");
        CFieldDef *upper = nullptr;
        CFieldDef *managers = nullptr;
        {
            CDoingScope step(&Project());
            upper = Formula("upr", "slf", {Arg(0, ObjectOf(read))});
            managers = Formula("ref", "mgr", {Arg(0, ObjectOf(read))});
        }
        ASSERT_TRUE(upper && managers);
        auto expect = [&](const char *when, const XVariant &typed) {
            const XVariant upperCase = typed.GetKind() == xvText
                                           ? Text(typed.GetText().toUpper())
                                           : XVariant();
            EXPECT_EQ(ValueIn(chosen, upper), upperCase) << when;
            for (CPosition *box : generator->Boxes()) {
                if (manager[box] == chosen) {
                    EXPECT_EQ(ValueIn(box, managers), typed) << when << ", box " << box->GetId();
                }
            }
        };
        for (const XVariant &typed : {Text(QStringLiteral("Seven")), XVariant()}) {
            {
                CDoingScope step(&Project());
                CFieldVal *value = box_field_value::ValueOf(chosen, read);
                ASSERT_NE(value, nullptr);
                value->SetValue(typed);
            }
            expect(typed.GetKind() == xvText ? "typed" : "emptied", typed);
        }
        // Undo gives the value back, and the formulas take it again.
        ASSERT_EQ(Project().UndoRedo(-1), 0);
        expect("undone", Text(QStringLiteral("Seven")));
        ASSERT_EQ(Project().UndoRedo(1), 0);
        expect("redone", XVariant());
    }
}

TEST_F(FormulaRun, OnlyFormulasWhoseValueWithoutValuesIsNoneAreLeftOutOverEmptyFields)
{
    XPtr<XChFieldDef> made;
    {
        CDoingScope step(&Project());
        Project().NewFieldDef(&made, -1);
    }
    auto *blank = dynamic_cast<CFieldDef *>(made.Get());
    ASSERT_NE(blank, nullptr);
    struct Case
    {
        char function[4];
        std::vector<CFormulaArg> arguments;
        int duplicates;
        bool leftOut;
    };
    const std::vector<Case> cases = {
        {"upr", {Arg(0, ObjectOf(blank))}, 1, true},
        {"upr", {Arg(1, ObjectOf(blank))}, 1, true}, // a number turned to no text
        {"lwr", {Arg(0, ObjectOf(blank))}, 0, true},
        {"trm", {Arg(0, ObjectOf(blank))}, 1, true},
        {"len", {Arg(0, ObjectOf(blank))}, 1, false}, // 0 in every box
        {"ref", {Arg(0, Text(QStringLiteral("Fixed")))}, 1, false},
        {"ref", {Arg(0, Text(QStringLiteral("Fixed"))), Arg(1, ObjectOf(blank))}, 1, false},
        {"ref", {Arg(0, ObjectOf(blank))}, 2, false}, // duplicates divide a box's value
    };
    for (const Case &each : cases) {
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mOption1);
        formula.m_function = ThreeLetterCode(each.function);
        formula.m_scope = ThreeLetterCode("slf");
        formula.m_arguments = each.arguments;
        formula.m_option1 = each.duplicates;
        auto function = kvxutils::MakeFormulaFunction(Project(), *chart, *grade, formula);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->StoresNothingWithoutValues(), each.leftOut)
            << each.function << " with " << each.arguments.size() << " arguments, duplicates "
            << each.duplicates;
    }
}

} // namespace kvx::test::FormulaRunTest
