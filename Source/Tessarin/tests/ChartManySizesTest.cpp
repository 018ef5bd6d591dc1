// A step that gives more boxes than are laid out one by one a new least size (the box-size
// command, as a user's resize of a selection gives it) asks for the chart to be built again.
// Where the model changed by nothing but those sizes the chart keeps its tree, and every box's
// content is arranged again at its new size: the chart brought up to date after such a step,
// after a second one over it, after their undo and after their redo gives every box, connector
// and box content exactly as a chart made afresh over the same sub-chart, whether the step
// writes a value beside the sizes or not. A step that gives as many boxes another content
// layout instead builds the chart again.

#include "ChartTestSupport.h"
#include "FieldEditSupport.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ChartRecords.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::ChartManySizesTest {

using namespace boxsizing;
using namespace fieldedits;
using chartgeometry::geometry;

/// The charts the steps run on: the generator's designed boxes (title, name and department,
/// wrapped as the design wraps them), or boxes of three content layouts whose fields keep to
/// one line, every second taking its width and four of five their height from their content.
enum class EChart { Designed, Mixed };

/// The least sizes a step gives its boxes.
enum class ESizes {
    /// Larger than the boxes' contents, each box its own.
    Larger,
    /// Narrower and lower than the boxes' texts: the contents decide.
    Smaller,
    /// No size: another content layout for each box (a look of the position besides its size;
    /// the chart is built again).
    OtherLayout,
};

struct SManySizes
{
    const char *what;
    EChart chart;
    ESizes sizes;
    /// How many boxes the step sizes, spread over the organisation; 0 for every box under the
    /// top box.
    std::size_t count;
    /// The step writes one box's surname beside the sizes (a step of values and sizes: the
    /// chart keeps its tree for the values, laying the boxes out again).
    bool withValue = false;
};

/// A chart of either kind with the boxes the steps size.
struct SSizedChart
{
    std::unique_ptr<CGeneratedChart> designed;
    std::unique_ptr<CSizedOrganisation> mixed;
    CProject *project = nullptr;
    XChSubChart *subChart = nullptr;
    COrgGenerator *generator = nullptr;

    SSizedChart(EChart kind, int boxes)
    {
        if (kind == EChart::Designed) {
            designed = std::make_unique<CGeneratedChart>(boxes, COrgGenerator::EShape::Organisation,
                                                         true, COrgGenerator::defaultSeed,
                                                         COrgGenerator::EDesign::Default);
            if (!designed->built)
                return;
            project = designed->project.Get();
            subChart = designed->subChart.Get();
            generator = designed->generator.get();
            return;
        }
        mixed = std::make_unique<CSizedOrganisation>(boxes);
        if (!mixed->ready || !mixed->Apply(mixedOptions))
            return;
        project = mixed->org.project.Get();
        subChart = mixed->org.subChart.Get();
        generator = mixed->org.generator.get();
    }
    bool Ready() const { return project && subChart && generator; }
};

/// Runs `edit` as one undoable step and brings `chart` up to date from its record as the
/// chart's owner does; answers the init kind the record asked for (-1 for no record).
int stepAndFollow(CProject &project, CTessarin &chart, const std::function<void()> &edit)
{
    project.OpenStep(0, 0, true);
    edit();
    XUpdator *record = project.FinishStep();
    if (!record)
        return -1;
    CViewUpdateInfo update(&chart, record);
    const int asked = update.m_initKind;
    if (update.IsNeedReconstruction())
        chart.Reconstruct(update);
    record->Reset();
    return asked;
}

/// The least size step `step` (0 or 1) gives the `i`th box.
CDSize leastSize(ESizes sizes, int step, std::size_t i)
{
    if (sizes == ESizes::Smaller)
        return CDSize(0.3 + 0.05 * double((i + std::size_t(step)) % 3), 0.15);
    return CDSize(1.6 + 0.15 * double((i * 3 + std::size_t(step)) % 7),
                  0.7 + 0.1 * double((i + 2 * std::size_t(step)) % 5));
}

TEST(ChartManySizes, SizesOfManyBoxesKeepTheTreeAndLayOutAsAChartMadeAfresh)
{
    const std::vector<SManySizes> cases = {
        {"every designed box, larger", EChart::Designed, ESizes::Larger, 0},
        {"every designed box, narrower than its texts", EChart::Designed, ESizes::Smaller, 0},
        {"twenty-one designed boxes, larger", EChart::Designed, ESizes::Larger, 21},
        {"every box of mixed sizing, larger", EChart::Mixed, ESizes::Larger, 0},
        {"every box of mixed sizing, narrower than its texts", EChart::Mixed, ESizes::Smaller, 0},
        {"every designed box, and one surname written", EChart::Designed, ESizes::Larger, 0, true},
        {"twenty-one boxes given another content layout", EChart::Mixed, ESizes::OtherLayout, 21},
    };
    for (const SManySizes &each : cases) {
        SCOPED_TRACE(each.what);
        SSizedChart sized(each.chart, 160);
        ASSERT_TRUE(sized.Ready());
        CProject &project = *sized.project;
        const std::vector<CPosition *> &all = sized.generator->Boxes();
        std::vector<CPosition *> resized;
        std::vector<std::size_t> places;
        const std::size_t count = each.count ? each.count : all.size() - 1;
        for (std::size_t i = 0; i < count; ++i) {
            places.push_back(each.count ? 1 + (7 * i) % (all.size() - 1) : 1 + i);
            resized.push_back(all[places.back()]);
        }
        CFieldDef *surname = sized.generator->Fields().Fields()[COrgFields::surnameField];

        CTessarin chart(sized.subChart);
        chart.Init();
        const std::vector<double> before = geometry(chart);
        const auto sameAsFresh = [&](const char *after) {
            CTessarin fresh(sized.subChart);
            fresh.Init();
            EXPECT_EQ(geometry(chart), geometry(fresh)) << after;
            EXPECT_EQ(segmentStates(chart), segmentStates(fresh)) << after;
            for (CPosition *position : resized) {
                const std::vector<QString> shown = contentOf(chart, position);
                ASSERT_FALSE(shown.empty()) << after;
                ASSERT_EQ(shown, contentOf(fresh, position)) << after;
            }
        };

        // Two steps of new sizes, the second over the first.
        std::vector<int> made;
        for (int step = 0; step < 2; ++step) {
            const int instance = chart.GetChartInstance();
            const int stepsBefore = undoSteps(project);
            const int asked = stepAndFollow(project, chart, [&] {
                for (std::size_t i = 0; i < resized.size() && each.sizes == ESizes::OtherLayout;
                     ++i) {
                    XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
                    const auto &layouts = sized.mixed->layouts;
                    shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(
                        layouts[(places[i] + 1 + std::size_t(step)) % layouts.size()]->root.Get());
                    ASSERT_EQ(project.ExecuteCommand(XCommand(resized[i], &shown)), 0);
                }
                for (std::size_t i = 0; i < resized.size() && each.sizes != ESizes::OtherLayout;
                     ++i) {
                    XPropAuto<CPosLayoutProp> sizing(CPosLayout::mBoxSize);
                    sizing.m_boxSize = leastSize(each.sizes, step, i);
                    ASSERT_EQ(project.ExecuteCommand(XCommand(resized[i], &sizing)), 0);
                }
                if (each.withValue) {
                    CFieldVal *held = box_field_value::ValueOf(resized.back(), surname);
                    ASSERT_NE(held, nullptr);
                    XVariant value;
                    value.SetText(QStringLiteral("Abercrombie-Kinsella-Oyelaran %1").arg(step));
                    ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0);
                }
            });
            made.push_back(undoSteps(project) - stepsBefore);
            ASSERT_GE(made.back(), 1);
            EXPECT_EQ(asked, ikFull) << "step " << step;
            EXPECT_EQ(chart.GetChartInstance() == instance, each.sizes != ESizes::OtherLayout)
                << "step " << step << ": the tree kept";
            if (each.sizes != ESizes::Smaller) {
                EXPECT_NE(geometry(chart), before) << "step " << step;
            }
            sameAsFresh(step == 0 ? "the first step" : "the second step");
        }

        // Both undone, then both redone.
        for (const int steps : {-made[1], -made[0], made[0], made[1]}) {
            stepAndFollow(project, chart, [&] {
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr)),
                          0);
            });
            sameAsFresh(steps < 0 ? "undone" : "redone");
        }
        if (each.sizes != ESizes::Smaller) {
            EXPECT_NE(geometry(chart), before) << "both redone";
        }
    }
}

} // namespace kvx::test::ChartManySizesTest
