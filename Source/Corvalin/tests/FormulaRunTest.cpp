// Formulas made together in one step on a designed organisation: the formulas of a box's own
// and of its manager's value share one walk of the chart at the step's close, and every box
// holds what each formula computed on its own walk, in the project's order, gives (the saved
// objects the same); a formula of another range between them, and formulas reading each
// other, keep their order.

#include "Corvalin/Formulas/FormulaFun.h"
#include "Corvalin/Formulas/FormulaRecalc.h"
#include "FormulaFieldsFixture.h"
#include "OrgDesign.h"
#include "Corvalin/tests/support/ProjectComparer.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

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

} // namespace kvx::test::FormulaRunTest
