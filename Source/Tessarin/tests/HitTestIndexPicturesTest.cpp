// The spatial index joins a box's picture fields (whose handles a picture selection tests) to
// the box's rectangle, and reads a box's content layout for them only till it knows the layout
// holds none. Every step a user takes that gives a box a picture field or takes it away (its
// position shown a layout with a photo or one without, the steps undone and redone, a value
// edit that resizes the box after them) is followed as the chart's owner
// follows it, and the index then answers as the index of a chart made afresh over the project:
// every box at the same rank with the same rectangle to the last bit, and the hit tests at the
// pictures' corners the same.

#include "Corvalin/Styles/PropT.h"
#include "FieldEditSupport.h"
#include "HitTestAnswerSupport.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace kvx::test::HitTestIndexPicturesTest {

using namespace boxsizing;
using namespace fieldedits;
using hittestanswers::layOutAsAView;

/// The schema of a person's photo: a picture field.
constexpr std::int32_t photoSchema = 0xC05;

std::string answerOf(CTessarin &chart, const CDPoint &point, CViewInfo &view)
{
    CHitTestInfo info;
    CHitTestFilter filter(hitTestDefaultFlags, 2);
    const bool hit = chart.HitTest(point, info, &view, &filter);
    std::ostringstream text;
    text << hit << ' ' << (info.m_element ? 1 : 0) << ' ' << info.GetHitType();
    return text.str();
}

/// The picture fields' rectangles of the boxes of `chart`, from their content layouts.
std::vector<CDRect> picturesOf(CTessarin &chart)
{
    std::vector<CDRect> pictures;
    for (CZTBox *box : boxesOf(chart)) {
        CZTBoxLayoutInfo *info = box->GetBoxLayoutInfo();
        if (!info)
            continue;
        for (CZTBoxElement *element : info->GetElementList())
            if (element && element->GetType() == zteField &&
                static_cast<CZTField *>(element)->IsPicture()) {
                CDRect rect = box->GetFieldRect(static_cast<CZTField *>(element));
                rect.NormalizeRect();
                pictures.push_back(rect);
            }
    }
    return pictures;
}

/// The index `chart` answers from holds the boxes' rectangles a fresh chart's holds, and
/// answers the hit tests at the pictures' corners and middles as the fresh chart does.
void expectAsAFreshChart(CTessarin &chart, CSizedOrganisation &sized, std::size_t pictures,
                         const std::string &what)
{
    CViewInfo view(1.0);
    CChartSpatialIndex *index = chart.HitTestIndex(&view);
    ASSERT_NE(index, nullptr) << what;
    CTessarin fresh(sized.org.subChart.Get());
    layOutAsAView(fresh);
    CViewInfo freshView(1.0);
    CChartSpatialIndex *freshIndex = fresh.HitTestIndex(&freshView);
    ASSERT_NE(freshIndex, nullptr) << what;
    using K = CChartSpatialIndex;
    ASSERT_EQ(index->Count(K::ikBoxes), freshIndex->Count(K::ikBoxes)) << what;
    for (std::uint32_t rank = 0; rank < index->Count(K::ikBoxes); ++rank) {
        const CDRect &rect = index->RectAt(K::ikBoxes, rank);
        const CDRect &expected = freshIndex->RectAt(K::ikBoxes, rank);
        ASSERT_EQ(std::memcmp(&rect, &expected, sizeof(CDRect)), 0) << what << " rank " << rank;
    }
    const std::vector<CDRect> shown = picturesOf(chart);
    ASSERT_EQ(shown.size(), pictures) << what;
    ASSERT_EQ(picturesOf(fresh).size(), pictures) << what;
    for (const CDRect &picture : shown) {
        const CDPoint points[] = {
            {picture.left, picture.top},
            {picture.right - 1e-6, picture.bottom - 1e-6},
            {(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2}};
        for (const CDPoint &point : points)
            EXPECT_EQ(answerOf(chart, point, view), answerOf(fresh, point, freshView))
                << what << " at (" << point.x << ", " << point.y << ")";
    }
}

enum class EStep { GivePicture, TakePicture, Undo, Redo, GrowLeaf };

struct SRow
{
    const char *what;
    std::vector<EStep> steps;
    /// The picture fields the chart shows after each step.
    std::vector<std::size_t> pictures;
};

TEST(HitTestIndexPictures, AfterEveryStepThatGivesOrTakesAPictureTheIndexIsAFreshChartsIndex)
{
    const std::vector<SRow> rows = {
        {"a leaf shown a layout with a picture, undone and redone",
         {EStep::GivePicture, EStep::Undo, EStep::Redo},
         {1, 0, 1}},
        {"a leaf given a picture, grown, then its picture taken",
         {EStep::GivePicture, EStep::GrowLeaf, EStep::TakePicture, EStep::GrowLeaf},
         {1, 1, 0, 0}},
        {"a leaf grown, then given a picture",
         {EStep::GrowLeaf, EStep::GivePicture, EStep::GrowLeaf},
         {0, 1, 1}},
        {"a leaf given a picture, taken, undone",
         {EStep::GivePicture, EStep::TakePicture, EStep::Undo, EStep::GrowLeaf},
         {1, 0, 1, 1}},
    };
    for (const SRow &row : rows) {
        CSizedOrganisation sized(60);
        ASSERT_TRUE(sized.ready);
        ASSERT_TRUE(sized.Apply(mixedOptions, CDSize(0.2, 0.1))) << row.what;
        CProject &project = *sized.org.project;
        CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
        // A photo field, and a layout showing it under the surname.
        CFieldDef *photo = nullptr;
        {
            CDoingScope step(&project);
            XPtr<XChFieldDef> made;
            project.NewFieldDef(&made, -1);
            photo = dynamic_cast<CFieldDef *>(made.Get());
            ASSERT_NE(photo, nullptr);
            std::int32_t schema = photoSchema;
            photo->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
            XVariant name;
            name.SetText(QStringLiteral("Photo"));
            photo->SetValue(name);
        }
        CContentLayout withPhoto(&project);
        ASSERT_TRUE(withPhoto.root);
        withPhoto.SetGrid(2, 1);
        sized.placeField(withPhoto, 0, 0, COrgFields::surnameField);
        ASSERT_NE(withPhoto.PlaceField(1, 0, int(photo->GetId())), nullptr) << row.what;

        CTessarin chart(sized.org.subChart.Get());
        layOutAsAView(chart);
        ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, sized, 0, row.what));
        CPosition *leaf = positionOf(sized, chart, EBox::Leaf);
        ASSERT_NE(leaf, nullptr) << row.what;
        const auto show = [&](CContentLayout &layout) {
            XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
            shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout.root.Get());
            ASSERT_EQ(project.ExecuteCommand(XCommand(leaf, &shown)), 0);
        };
        std::vector<int> made;
        bool longName = false;
        for (std::size_t at = 0; at < row.steps.size(); ++at) {
            const EStep step = row.steps[at];
            const std::string what = std::string(row.what) + " step " + std::to_string(at);
            const int stepsBefore = undoSteps(project);
            ASSERT_NO_FATAL_FAILURE(stepAndUpdate(project, chart, true, [&] {
                switch (step) {
                case EStep::GivePicture:
                    show(withPhoto);
                    break;
                case EStep::TakePicture:
                    show(*sized.layouts.front());
                    break;
                case EStep::Undo:
                case EStep::Redo:
                    ASSERT_FALSE(made.empty());
                    ASSERT_EQ(
                        project.ExecuteCommand(XCommand::ForInteger(
                            ckUndoRedo, step == EStep::Undo ? -made.back() : made.back(), nullptr)),
                        0);
                    break;
                case EStep::GrowLeaf:
                    longName = !longName;
                    writeText(project, leaf, surname,
                              longName ? "Featherstonehaugh-Cholmondeley" : "Ng");
                    break;
                }
            }));
            if (step != EStep::Undo && step != EStep::Redo)
                made.push_back(undoSteps(project) - stepsBefore);
            ASSERT_NO_FATAL_FAILURE(expectAsAFreshChart(chart, sized, row.pictures[at], what));
        }
    }
}

} // namespace kvx::test::HitTestIndexPicturesTest
