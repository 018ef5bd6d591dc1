// A box's measuring reads its position layout's box size (the least size, the greatest width)
// once and answers every question of it from there; nothing it read answers past the
// measuring: after each edit of the sizes the box answers the new ones, and the chart that
// followed the edit's record as the view does measures every box as a chart made afresh does,
// for a box whose width follows its text (as the new chart's design gives) and for one whose
// automatic width was taken away.

#include "BoxSizesSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::BoxSizeHoldTest {

namespace {
using Shape = COrgGenerator::EShape;

/// Every box's measured size and whether it was cut, in walk order.
std::vector<double> measuredSizes(CTessarin &chart)
{
    std::vector<double> values;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (CZTBox *box = node->AsBox()) {
                auto &out = *static_cast<std::vector<double> *>(data);
                out.insert(out.end(), {box->GetAdjustedSize().cx, box->GetAdjustedSize().cy,
                                       box->IsTruncated() ? 1.0 : 0.0});
            }
        },
        wfHidden, &values);
    return values;
}

void layOutMeasuring(CTessarin &chart)
{
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly | CLayoutInfo::scIncremental;
    chart.Reconstruct(update);
}

/// The position's box size as it answers the question itself.
CPosLayout storedSize(CPosition *position)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
    position->AsDataUnknown()->GetProp(&layout, false);
    return layout;
}
} // namespace

TEST(BoxSizeHold, EveryAnswerOfAMeasuringIsThePositionsAndNoneOutlivesIt)
{
    struct SSizes
    {
        CDSize least;
        double widest;
    };
    // Wider and narrower than the content, with and without a greatest width that cuts it.
    const std::vector<SSizes> edits = {
        {{4.5, 1.5}, 0.0}, {{0.5, 0.4}, 0.75}, {{3.25, 0.9}, 5.0}, {{1.5, 0.6}, 0.0}};
    CGeneratedChart org(60, Shape::Organisation, false, 47, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    BoxSizesSupport::giveBoxSizes(org, 47);
    // One box as the design gives it (its width from its content), one whose automatic width
    // the user took away (a box of the size it is given).
    CPosition *growing = org.generator->Boxes().at(3);
    CPosition *given = org.generator->Boxes().at(4);
    {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mAutoWidth);
        given->AsDataUnknown()->GetProp(&layout, false);
        ASSERT_TRUE(layout.m_members & CPosLayout::mAutoWidth);
        ASSERT_TRUE(layout.HasOption(poAutoWidth)) << "the design's boxes grow with their text";
        layout.m_members = CPosLayout::mAutoWidth;
        layout.m_options &= ~std::uint32_t(poAutoWidth);
        CDoingScope step(org.project.Get());
        given->AsDataUnknown()->SetProp(&layout);
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    layOutMeasuring(chart);
    for (CPosition *position : {growing, given}) {
        auto *box = dynamic_cast<CZTBox *>(chart.Finder().Find(position, true));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->IsAutoWidth(), position == growing);
        SCOPED_TRACE(position == growing ? "a box of automatic width" : "a box of its given width");
        // Asked as the measuring asks, with conditional formats when the chart uses them.
        const bool asTheMeasuring = chart.Flags().IsCondFormInUse();
        for (const SSizes &edit : edits) {
            // The box measured on its own first: what its measuring read is the sizes before.
            CLayoutInfo info;
            box->Layout(&info);
            // The edit as one step of the project; the chart follows its record as the view
            // does (a size that changes a level's shared width measures the level's boxes).
            org.project->OpenStep(0, 0, true);
            {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                layout.m_boxSize = edit.least;
                layout.m_maxWidth = edit.widest;
                position->AsDataUnknown()->SetProp(&layout);
            }
            XUpdator *record = org.project->FinishStep();
            ASSERT_NE(record, nullptr);
            const CPosLayout stored = storedSize(position);
            ASSERT_EQ(stored.m_boxSize, edit.least);
            EXPECT_EQ(box->GetMinSize(asTheMeasuring), edit.least) << "after the measuring";
            EXPECT_DOUBLE_EQ(box->GetMaxSize(asTheMeasuring), edit.widest) << "after the measuring";

            CViewUpdateInfo update(&chart, record);
            EXPECT_TRUE(update.IsNeedReconstruction());
            chart.Reconstruct(update);
            record->Reset();
            EXPECT_EQ(box->GetMinSize(asTheMeasuring), edit.least) << "after the layout";
            EXPECT_DOUBLE_EQ(box->GetMaxSize(asTheMeasuring), edit.widest) << "after the layout";
            CTessarin fresh(org.subChart.Get());
            fresh.Init();
            EXPECT_EQ(measuredSizes(chart), measuredSizes(fresh)) << edit.least.cx;
        }
    }
}

TEST(BoxSizeHold, OneMeasuringQuestionAnswersAsTheQuestionsOfEachKind)
{
    // Every kind of position (record boxes with and without a size or greatest width of their
    // own, assistants, co-managers, groups, the root), asked with and without the rules.
    CGeneratedChart org(80, Shape::Organisation, false, 53, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    BoxSizesSupport::giveBoxSizes(org, 53);
    {
        CDoingScope step(org.project.Get());
        for (std::size_t at = 0; at < org.generator->Boxes().size(); at += 3) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
            layout.m_boxSize = CDSize(0.5 + 0.01 * double(at), 0.4);
            layout.m_maxWidth = at % 2 ? 0.0 : 1.75;
            org.generator->Boxes()[at]->SetProp(&layout);
        }
    }
    std::vector<CPosition *> positions{COrgGenerator::RootOf(org.generator->Charts().front())};
    for (std::size_t at = 0; at < positions.size(); ++at)
        for (const XPtr<CPosition> &child : positions[at]->Children())
            positions.push_back(child.Get());
    ASSERT_GT(positions.size(), org.generator->Boxes().size());
    int sized = 0;
    for (CPosition *position : positions) {
        for (const bool rules : {false, true}) {
            CPositionProps::SMeasuringRead read;
            CPositionProps(*position).ReadMeasuring(rules, read);
            XPropAuto<CPosLayoutProp> size(CPosLayout::mBoxSize);
            position->AsDataUnknown()->GetProp(&size, rules);
            XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
            position->AsDataUnknown()->GetProp(&style, rules);
            const int kind = position->GetKind();
            EXPECT_EQ(CDSize(read.minSize[0], read.minSize[1]), size.m_boxSize) << kind << rules;
            EXPECT_EQ(read.maxWidth, size.m_maxWidth) << kind << rules;
            EXPECT_EQ(read.boxLayout.Get(), style.m_boxLayout.Get()) << kind << rules;
            sized += read.maxWidth > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(sized, 0);
}

} // namespace kvx::test::BoxSizeHoldTest
