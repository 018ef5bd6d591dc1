// "Map Fields" making new fields in a designed organisation, through its OK inside the caller's
// step as a paste takes it: the new formulas computed in every box of every chart once the step
// closes, the boxes' own values and formats of the other fields untouched, and one undo giving
// back the chart as it was (one redo the chart as the OK left it), compared object by object.

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/tests/ProjectBoxes.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Corvalin/tests/support/ProjectComparer.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "MapFieldsProjects.h"

#include <QtWidgets/QPushButton>

#include <memory>

namespace kvx::test::MapFieldChartTest {

using namespace mapfields;

namespace {

class MapFieldChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        org = std::make_unique<COrgGenerator>(*dst->own, 90);
        org->SetDesign(COrgGenerator::EDesign::Default);
        ASSERT_EQ(org->Build(), COrgGenerator::EBuild::Built);
        department = org->Fields().Fields()[COrgFields::designedDepartmentField];
        title = org->Fields().Fields()[COrgFields::designedTitleField];
        ASSERT_NE(department, nullptr);
        ASSERT_NE(title, nullptr);
    }
    void TearDown() override
    {
        dialog.reset();
        assigner.reset();
        org.reset();
        src.reset();
        dst.reset();
    }
    /// The source's fields paired by name, the others made new by OK, in one step.
    void MapAndPressOk(const std::vector<SField> &fields)
    {
        ASSERT_TRUE(src->Make(fields));
        assigner = std::make_unique<CFieldAssigner>(dst->project.Get(), src->project.Get(),
                                                    CFieldAssigner::amChartData);
        assigner->Assign(nullptr, nullptr, 0, false, 0);
        dialog = std::make_unique<CMapFieldDlg>(assigner.get(), nullptr, nullptr, 0, false);
        dialog->AddUnmappedAsNew();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        CDoingScope step(dst->own.Get());
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    }
    static XVariant ValueIn(CPosition *box, CFieldDef *field)
    {
        CFieldVal *held = box_field_value::ValueOf(box, field);
        return held ? held->StoredValue() : XVariant();
    }
    static QString TextIn(CPosition *box, CFieldDef *field)
    {
        const XVariant value = ValueIn(box, field);
        return value.GetKind() == xvText ? value.GetText() : QString();
    }
    /// Every box's value and format of `field`, box by box, as text.
    std::vector<std::string> HeldOf(CFieldDef *field) const
    {
        std::vector<std::string> out;
        for (CPosition *box : BoxesOf(*dst->own)) {
            XVariant scratch;
            const XVariant *value = box->OwnStoredValue(int(field->GetId()), scratch);
            XPtr<XObj> format;
            const bool formatted = box->FindChild(ciFieldFmt, int(field->GetId()), &format);
            out.push_back(std::to_string(box->GetId()) + ":" +
                          (value ? TextIn(box, field).toStdString() : "-") +
                          (formatted ? "+format" : ""));
        }
        return out;
    }

    CFieldDefsApp host;
    std::unique_ptr<CFieldsProject> src = std::make_unique<CFieldsProject>(host);
    std::unique_ptr<CFieldsProject> dst = std::make_unique<CFieldsProject>(host);
    std::unique_ptr<COrgGenerator> org;
    std::unique_ptr<CFieldAssigner> assigner;
    std::unique_ptr<CMapFieldDlg> dialog;
    CFieldDef *department = nullptr;
    CFieldDef *title = nullptr;
};

} // namespace

TEST_F(MapFieldChart, NewFormulasAreComputedInEveryBoxAndOneUndoGivesTheChartBack)
{
    const std::string dept = department->NameText().toStdString();
    const CProjectRecording before = CProjectRecording::Take(*dst->own);
    const std::vector<std::string> titlesBefore = HeldOf(title);
    const std::size_t fieldsBefore = dst->Fields().size();
    // A formula over a chart field (paired by name), a plain new field and a formula over it.
    MapAndPressOk({{dept.c_str(), kText},
                   {"Department code", kText, dept.c_str()},
                   {"Badge", kText},
                   {"Badge code", kText, "Badge"}});
    ASSERT_FALSE(dialog->isVisible());
    ASSERT_EQ(dst->Fields().size(), fieldsBefore + 3);
    CFieldDef *code = dst->ByName("Department code");
    CFieldDef *badge = dst->ByName("Badge");
    CFieldDef *badgeCode = dst->ByName("Badge code");
    ASSERT_NE(code, nullptr);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badgeCode, nullptr);
    ASSERT_TRUE(code->IsFormulaField());
    ASSERT_TRUE(badgeCode->IsFormulaField());

    const CProjectRecording after = CProjectRecording::Take(*dst->own);
    ASSERT_EQ(dst->own->UndoRedo(-1), 0);
    EXPECT_EQ(CProjectComparer::Differences(before, CProjectRecording::Take(*dst->own)),
              std::vector<std::string>{});
    EXPECT_EQ(dst->Fields().size(), fieldsBefore);
    ASSERT_EQ(dst->own->UndoRedo(1), 0);
    EXPECT_EQ(CProjectComparer::Differences(after, CProjectRecording::Take(*dst->own)),
              std::vector<std::string>{});

    // The formula over the chart's field computes as the same formula made in the chart;
    // the new fields hold no format in any box, and the other fields' values are untouched.
    CFieldDef *reference = dst->MakeField(QStringLiteral("Reference code"), kText);
    ASSERT_TRUE(reference && dst->Upper(reference, department));
    int computed = 0;
    int held = 0;
    const std::vector<CPosition *> boxes = BoxesOf(*dst->own);
    ASSERT_GT(boxes.size(), std::size_t(90));
    for (CPosition *box : boxes) {
        if (!box->IsRecordBox())
            continue;
        const XVariant expected = ValueIn(box, reference);
        computed += expected.GetKind() == xvText && expected.GetTextLength() > 0 ? 1 : 0;
        EXPECT_EQ(ValueIn(box, code), expected) << "box " << box->GetId();
        // The new formulas are kept in the boxes as a formula made in the chart is.
        XVariant scratch;
        const bool kept = box->OwnStoredValue(int(reference->GetId()), scratch) != nullptr;
        EXPECT_EQ(box->OwnStoredValue(int(code->GetId()), scratch) != nullptr, kept);
        EXPECT_EQ(box->OwnStoredValue(int(badgeCode->GetId()), scratch) != nullptr, kept);
        held += kept ? 1 : 0;
        EXPECT_EQ(ValueIn(box, badge).GetKind(), xvEmpty) << "box " << box->GetId();
        EXPECT_EQ(ValueIn(box, badgeCode).GetKind(), xvEmpty) << "box " << box->GetId();
        XPtr<XObj> format;
        EXPECT_FALSE(box->FindChild(ciFieldFmt, int(code->GetId()), &format));
        EXPECT_FALSE(box->FindChild(ciFieldFmt, int(badge->GetId()), &format));
    }
    EXPECT_GT(computed, 45);
    EXPECT_GT(held, 45);
    EXPECT_EQ(HeldOf(title), titlesBefore);
}

} // namespace kvx::test::MapFieldChartTest
