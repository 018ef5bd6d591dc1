// A box's field that keeps its design's look is shown through a stand-in format the position
// makes for it. Once a layout made and measured a box's elements, they let go of their
// stand-ins (the engine's heap does not grow by one per field) and make them again when they
// are read: a field then answers its type, picture, looks, value and model object as it did,
// a look changed through the field's object joins the box as the position's own format, and
// the chart is what a chart made afresh shows, through undo and redo.

#include "ChartGeometrySupport.h"
#include "ChartShownSupport.h"
#include "ChartStepSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Heap/PrivateHeap.h"
#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Views/ChartRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvx::test::FieldStandInsLetGoTest {

using chartshown::expectAsAFreshChart;
using chartsteps::followStep;

/// The field elements of every box's main content, in the chart's box order.
std::vector<CZTField *> fieldsOf(CTessarin &chart)
{
    std::vector<CZTField *> fields;
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    for (CZTBox *box : boxes)
        if (CZTBoxLayoutInfo *info = box->GetMainLayoutInfo())
            for (CZTBoxElement *element : info->GetElementList())
                if (auto *field = CachedCast<CZTField>(element))
                    fields.push_back(field);
    return fields;
}

/// What a field answers of itself without its model object, and with it.
struct SAnswers
{
    int type = 0;
    bool picture = false;
    QString value;
    QString face;
    std::int32_t height = 0;
    std::uint32_t colour = 0;
    bool operator==(const SAnswers &) const = default;
};

SAnswers answersOf(CZTField &field)
{
    SAnswers out;
    out.type = field.GetFieldType();
    out.picture = field.IsPicture();
    out.value = field.GetFieldValueText(true);
    CTextStyle style(0);
    field.GetTextStyle(style);
    out.face = style.FaceName();
    out.height = style.m_font.lfHeight;
    out.colour = style.m_color;
    return out;
}

TEST(FieldStandInsLetGo, MeasuredFieldsHoldNoStandInAndAnswerAsTheirStandInsWhenReadAgain)
{
    // The designed form: every box shows name, title and department, every ninth a picture.
    CGeneratedChart org(120, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    zt::platform::PrivateHeap *heap = EngineHeap();
    ASSERT_NE(heap, nullptr);
    const std::size_t blocksBefore = heap->blockCount();
    CTessarin chart(org.subChart.Get());
    chart.Init();
    const std::size_t grown = heap->blockCount() - blocksBefore;
    const std::vector<CZTField *> fields = fieldsOf(chart);
    ASSERT_GT(fields.size(), 3 * org.generator->Boxes().size() - 10);
    // A stand-in is a block of the engine's heap: a chart holding one per field would have
    // grown it by at least as many.
    EXPECT_LT(grown, fields.size() / 4) << "the fields hold their stand-ins";

    // Each field answers as it did before it let go, then again through the object made anew.
    int pictures = 0;
    for (CZTField *field : fields) {
        const SAnswers letGo = answersOf(*field);
        XChField *model = field->GetXField();
        ASSERT_NE(model, nullptr) << "field " << field->GetID();
        EXPECT_EQ(field->GetXObj(), static_cast<XObj *>(model));
        const CFieldFmt *format = CFieldFmt::Of(model);
        ASSERT_NE(format, nullptr);
        EXPECT_TRUE(format->IsStandIn());
        auto *position = dynamic_cast<CPosition *>(field->GetContentBox()->GetRecord());
        EXPECT_EQ(format->GetHolder(), static_cast<CDataUnknown *>(position));
        // Asked again, the field keeps the object it made.
        EXPECT_EQ(field->GetXField(), model);
        EXPECT_EQ(answersOf(*field), letGo) << "field " << field->GetID();
        pictures += letGo.picture ? 1 : 0;
    }
    EXPECT_GT(pictures, 0) << "no picture field on the designed chart";
}

TEST(FieldStandInsLetGo, ALookChangedThroughAFieldThatLetGoJoinsItsBoxAsAFreshChartShowsIt)
{
    CGeneratedChart org(60, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CProject &project = *org.project;
    project.ClearHistory(true, true);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    const std::vector<CZTField *> fields = fieldsOf(chart);
    ASSERT_GT(fields.size(), 20u);

    // Rows: the fields given a face of their own in one step (as the format panel does it,
    // through the selected fields' objects).
    struct SRow
    {
        const char *what;
        std::vector<std::size_t> picks;
    };
    const SRow rows[] = {
        {"one field", {7}},
        {"three fields of three boxes", {4, 11, 19}},
    };
    for (const SRow &row : rows) {
        std::vector<XObj *> targets;
        std::vector<std::pair<CPosition *, int>> owners;
        for (const std::size_t pick : row.picks) {
            std::vector<CZTField *> now = fieldsOf(chart);
            ASSERT_LT(pick, now.size()) << row.what;
            CZTField *field = now[pick];
            if (field->IsPicture())
                field = now[pick + 1];
            targets.push_back(field->GetXObj());
            owners.emplace_back(dynamic_cast<CPosition *>(field->GetContentBox()->GetRecord()),
                                int(field->GetID()));
        }
        followStep(project, chart, [&] {
            for (XObj *target : targets) {
                XPropAuto<CTextStyleProp> look(CTextStyle::mFaceName);
                look.SetFaceName(QStringLiteral("Serif"));
                ASSERT_EQ(project.ExecuteCommand(XCommand(target, &look)), 0) << row.what;
            }
        });
        for (const auto &[position, id] : owners) {
            XPtr<XObj> own;
            ASSERT_NE(position, nullptr);
            EXPECT_TRUE(position->FindChild(ciFieldFmt, id, &own) && own)
                << row.what << ": the box holds no format of its own for the field";
        }
        int shownSerif = 0;
        for (CZTField *field : fieldsOf(chart)) {
            CTextStyle style(0);
            field->GetTextStyle(style);
            shownSerif += style.FaceName() == QStringLiteral("Serif") ? 1 : 0;
        }
        EXPECT_EQ(shownSerif, int(row.picks.size())) << row.what;
        ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, org, row.what));
        for (const int steps : {-1, 1, -1}) {
            const std::string what =
                std::string(row.what) + (steps < 0 ? ", undone" : ", redone");
            followStep(project, chart, [&] {
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr)),
                          0)
                    << what;
            });
            ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, org, what));
        }
    }
}

TEST(FieldStandInsLetGo, AStepWritingOneFieldOfEveryBoxMakesNoStandInOfTheFieldsItLeft)
{
    // The title of every box written in one step, the chart following the step's record as
    // the program does: the boxes are measured again, every field reads its text, and only the
    // fields whose text changed make their stand-ins again (to read their looks); the chart is
    // what a fresh chart shows.
    CGeneratedChart org(60, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CProject &project = *org.project;
    project.ClearHistory(true, true);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CFieldDef *title = org.generator->Fields().Fields()[COrgFields::designedTitleField];
    const int titleId = title->GetId();
    int letGo = 0;
    for (CZTField *field : fieldsOf(chart))
        letGo += field->StandInLetGo() ? 1 : 0;
    ASSERT_GT(letGo, 2 * int(org.generator->Boxes().size()));

    const auto others = [&] {
        int left = 0, leftLetGo = 0, written = 0;
        for (CZTField *field : fieldsOf(chart)) {
            if (field->IsPicture())
                continue;
            if (field->GetID() == titleId) {
                ++written;
                continue;
            }
            ++left;
            leftLetGo += field->StandInLetGo() ? 1 : 0;
        }
        EXPECT_GT(written, 10);
        EXPECT_GT(left, written);
        return std::pair(left, leftLetGo);
    };
    for (int round = 1; round <= 2; ++round) {
        const std::string what = "round " + std::to_string(round);
        followStep(project, chart, [&] {
            int i = 0;
            for (CPosition *box : org.generator->Boxes()) {
                CFieldVal *held = box_field_value::ValueOf(box, title);
                if (!held)
                    continue;
                XVariant value;
                value.SetText(QStringLiteral("Title %1 of box %2").arg(round).arg(++i));
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0) << what;
            }
        });
        const auto [left, leftLetGo] = others();
        EXPECT_EQ(leftLetGo, left) << what << ": fields the step left made their stand-ins";
    }
    ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, org, "after the steps"));
}

} // namespace kvx::test::FieldStandInsLetGoTest
