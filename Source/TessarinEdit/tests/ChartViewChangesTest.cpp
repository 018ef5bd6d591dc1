// What a chart view does after a model step, as the chart's owner runs it: the step's change
// record decides between a repaint, a layout and a build of the tree, and the view shows the
// outcome. The edits are a user's (a field value, a box added or deleted, a box's fill, many
// values at once) or the notices the model's objects give the project.

#include "ChartViewCycleOwner.h"
#include "ChartViewTestSupport.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChBox.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace kvx::test::ChartViewChangesTest {

using Decision = CChartViewCycleOwner::SDecision;

class CCountingView final : public CZTView
{
public:
    void UpdateWindowOffscreen() override
    {
        ++repaints;
        CZTView::UpdateWindowOffscreen();
    }
    int repaints = 0;
};

struct CEditedView
{
    CCountingView *view;
    CShownChartView shown;
    CChartViewCycleOwner owner;
    int renames = 0;

    explicit CEditedView(int boxes)
        : CEditedView(boxes, std::make_unique<CCountingView>())
    {}

    /// The boxes under the top box, in the order they were made.
    std::vector<CPosition *> boxes() const
    {
        const std::vector<CPosition *> &all = shown.org.generator->Boxes();
        return {all.begin() + 1, all.end()};
    }
    CHierarchyEdit hierarchyEdit() const
    {
        return CHierarchyEdit(*shown.org.generator->Hierarchy());
    }
    CProject &project() const { return *shown.org.project; }
    CTessarin &chart() const { return *view->GetTessarin(); }

    /// A new surname for each of the first `count` boxes, in one step.
    Decision renameBoxes(std::size_t count)
    {
        CFieldDef *surname = shown.org.generator->Fields().Fields()[COrgFields::surnameField];
        const std::vector<CPosition *> all = boxes();
        const int round = ++renames;
        return owner.Edit([&] {
            for (std::size_t i = 0; i < count && i < all.size(); ++i) {
                CFieldVal *held = box_field_value::ValueOf(all[i], surname);
                ASSERT_NE(held, nullptr);
                XVariant value;
                value.SetText(QStringLiteral("Renamed %1 %2").arg(round).arg(i));
                held->SetValue(value);
            }
        });
    }

    /// The model's notice of `bits` for each of `objects`, as one step.
    Decision notify(const std::vector<CDataUnknown *> &objects, int bits)
    {
        return owner.Edit([&] {
            for (CDataUnknown *object : objects)
                project().NotifyChanged(object, bits);
        });
    }

private:
    CEditedView(int boxes, std::unique_ptr<CCountingView> made)
        : view(made.get())
        , shown(boxes, std::move(made), true)
        , owner(*shown.org.project, {shown.view.get()})
    {}
};

TEST(ChartViewChanges, AUsersEditGivesTheRepaintLayoutOrBuildItNeeds)
{
    CEditedView edited(60);
    ASSERT_TRUE(edited.shown.org.built);
    const std::vector<CPosition *> all = edited.boxes();
    ASSERT_GE(all.size(), 30u);

    // One value: the box's fields are laid out again, the rest of the chart incrementally.
    int instance = edited.chart().GetChartInstance();
    Decision one = edited.renameBoxes(1);
    EXPECT_EQ(one.initKind, 0);
    EXPECT_EQ(one.layoutScope, 0x40);
    EXPECT_EQ(one.fieldsWaiting, 1);
    EXPECT_TRUE(one.reconstructed);
    EXPECT_EQ(edited.chart().GetChartInstance(), instance) << "laid out, not built again";

    // Twenty values still lay out twenty boxes' fields; twenty-one ask for the tree to be
    // built again, which values alone (nothing else in the chart reads them) leave standing.
    Decision twenty = edited.renameBoxes(20);
    EXPECT_EQ(twenty.initKind, 0);
    EXPECT_EQ(twenty.layoutScope, 0x40);
    EXPECT_EQ(twenty.fieldsWaiting, 20);
    EXPECT_EQ(edited.chart().GetChartInstance(), instance);
    Decision many = edited.renameBoxes(21);
    EXPECT_EQ(many.initKind, 0xFF);
    EXPECT_EQ(many.fieldsWaiting, 0) << "no box is laid out one by one";
    EXPECT_EQ(edited.chart().GetChartInstance(), instance) << "values only: the tree kept";

    // A box added: the tree gets the box without being built again.
    instance = edited.chart().GetChartInstance();
    XPtr<CPosition> made;
    Decision added =
        edited.owner.Edit([&] { edited.hierarchyEdit().AddSubordinate(&made, all[3], -1); });
    ASSERT_TRUE(made);
    EXPECT_EQ(added.initKind, 0x20);
    EXPECT_EQ(added.added, 1);
    EXPECT_EQ(added.deleted, 0);
    EXPECT_EQ(edited.chart().GetChartInstance(), instance);
    EXPECT_NE(edited.chart().Finder().Find(static_cast<XChPosition *>(made.Get()), true), nullptr);

    // A box's fill: the boxes are laid out within their places (a uniform-size pass).
    Decision fill = edited.owner.Edit([&] {
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
        look.m_background.SetType(bkSimple);
        look.m_background.m_color = 0x00ff00;
        all[6]->AsDataUnknown()->SetProp(&look);
    });
    EXPECT_EQ(fill.subChartMask, 0x4);
    EXPECT_EQ(fill.initKind, 0);
    EXPECT_EQ(fill.layoutScope, 0x3F);
    EXPECT_EQ(fill.repaint, 0);

    // The box deleted again: taken out of the tree, which is not built again.
    Decision deleted =
        edited.owner.Edit([&] { edited.hierarchyEdit().DeleteBoxInCharts(made.Get()); });
    EXPECT_EQ(deleted.initKind, 0x20);
    EXPECT_EQ(deleted.deleted, 1);
    EXPECT_EQ(edited.chart().GetChartInstance(), instance);
    EXPECT_EQ(edited.chart().Finder().Find(static_cast<XChPosition *>(made.Get()), true), nullptr);
}

TEST(ChartViewChanges, ARepaintOfFewBoxesRepaintsTheirRectanglesAndOfMoreTheWindow)
{
    CEditedView edited(40);
    ASSERT_TRUE(edited.shown.org.built);
    const std::vector<CPosition *> all = edited.boxes();
    struct Case
    {
        std::size_t boxes;
        int repaint;
    };
    for (const Case c : {Case{1, 32}, Case{4, 32}, Case{5, 1}}) {
        std::vector<CDataUnknown *> objects(all.begin() + 10, all.begin() + 10 + long(c.boxes));
        std::vector<CDRect> expected;
        for (CDataUnknown *object : objects) {
            CZTElement *element =
                edited.chart().Finder().Find(static_cast<XObject *>(object), true);
            ASSERT_NE(element, nullptr);
            expected.push_back(element->GetDrawRect());
        }
        const int instance = edited.chart().GetChartInstance();
        edited.view->repaints = 0;
        const Decision d = edited.notify(objects, 0x4);
        EXPECT_EQ(d.repaint, c.repaint) << c.boxes;
        EXPECT_EQ(d.initKind, 0) << c.boxes;
        EXPECT_EQ(d.layoutScope, 0) << c.boxes;
        if (c.repaint == 32) {
            // The record lists the boxes in its own order.
            std::vector<std::pair<double, double>> got, want;
            for (const CDRect &rect : d.rects)
                got.emplace_back(rect.left, rect.bottom);
            for (const CDRect &rect : expected)
                want.emplace_back(rect.left, rect.bottom);
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(got, want) << c.boxes;
        } else {
            EXPECT_TRUE(d.rects.empty());
        }
        EXPECT_EQ(edited.view->repaints, 1) << "one repaint from the offscreen picture";
        EXPECT_EQ(edited.chart().GetChartInstance(), instance);
    }
}

TEST(ChartViewChanges, TheChartsAndSubChartsBitsDecideFirst)
{
    CEditedView edited(30);
    ASSERT_TRUE(edited.shown.org.built);
    CDataUnknown *subChart = edited.shown.org.subChart->AsDataUnknown();
    CDataUnknown *chart = edited.shown.org.generator->Charts().front();
    struct Case
    {
        const char *what;
        bool onChart;
        int bits;
        int initKind;
        int layoutScope;
        int repaint;
    };
    const Case cases[] = {
        {"a new sub-chart list builds everything", true, 0x800, 0xFF, 0, 0},
        {"recolouring builds everything", true, 0x80, 0xFF, 0, 0},
        {"the page setup", true, 0x4000, 0, 1, 0},
        {"a relayout of every field", true, 0x2000, 0, 0x80, 0},
        {"a repaint of the window", true, 0x100, 0, 0, 1},
        {"a repaint with an incremental layout", true, 0x1100, 0, 0x40, 1},
        {"uniform sizes only", false, 0x4, 0, 0x3F, 0},
        {"drawings", false, 0x100, 0x40, 0, 0},
        {"drawings and lines", false, 0x300, 0x40, 0, 0},
        {"an ignored bit alone", false, 0x40, 0, 0, 0},
        {"positions with recolouring", false, 0x6E80, 0xFF, 0, 0},
        {"positions none of which was added", false, 0x6C00, 0xFF, 0, 0},
        {"a rebuild", false, 0x20, 0xFF, 0, 0},
        {"sizes", false, 0x1000, 0, 0x40, 0},
        {"fields of no box", false, 0x2000, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const Decision d = edited.notify({c.onChart ? chart : subChart}, c.bits);
        EXPECT_EQ(d.initKind, c.initKind) << c.what;
        EXPECT_EQ(d.layoutScope, c.layoutScope) << c.what;
        EXPECT_EQ(d.repaint, c.repaint) << c.what;
        EXPECT_EQ(d.reconstructed, c.initKind || c.layoutScope || c.repaint) << c.what;
    }
    // The forced fields layout comes with the chart's relayout only.
    EXPECT_TRUE(edited.notify({chart}, 0x2000).forceFieldsLayout);
    EXPECT_FALSE(edited.notify({chart}, 0x4000).forceFieldsLayout);
}

TEST(ChartViewChanges, ARecordWithoutChartOrChangesAsksNothing)
{
    CEditedView edited(12);
    ASSERT_TRUE(edited.shown.org.built);
    edited.project().OpenStep(0, 0, true);
    edited.project().NotifyChanged(edited.shown.org.generator->Charts().front(), 0x800);
    XUpdator *record = edited.project().FinishStep();
    ASSERT_NE(record, nullptr);
    for (CViewUpdateInfo info :
         {CViewUpdateInfo(nullptr, record), CViewUpdateInfo(edited.view->GetTessarin(), nullptr)}) {
        EXPECT_FALSE(info.IsNeedReconstruction());
        EXPECT_EQ(info.m_chartMask, -1);
        EXPECT_EQ(info.m_subChartMask, -1);
        EXPECT_TRUE(info.m_continue);
    }
    CViewUpdateInfo checked(edited.view->GetTessarin(), record);
    EXPECT_TRUE(checked.IsNeedInit());
    EXPECT_FALSE(checked.m_continue) << "a full build stops the checks";
    record->Reset();
}

} // namespace kvx::test::ChartViewChangesTest
