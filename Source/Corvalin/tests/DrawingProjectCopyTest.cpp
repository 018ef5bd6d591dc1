// Drawings of every kind copied into another project, with the whole project or as the
// selection a clipboard copy takes: each look a drawing refers to in the copy is a record of
// the copy, equal to the source's, never the source's own.

#include "CopyChartProject.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/BranchCopy.h"
#include "Corvalin/Copy/CopySelection.h"
#include "Corvalin/Copy/SubChartCopy.h"
#include "Corvalin/Copy/XSelection.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XProject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace kvx::test::DrawingProjectCopyTest {

namespace {

/// The object of `classId` and `id` under `holder`; null for none.
CDataUnknown *childOf(CDataUnknown *holder, int classId, int id)
{
    XPtr<XObj> found;
    if (!holder || !holder->FindChild(classId, id, &found) || !found)
        return nullptr;
    return found->AsDataUnknown();
}

/// A selection of drawings of the main sub-chart, each copied at its own place.
class DrawingSelection final : public XSelection
{
public:
    explicit DrawingSelection(CDataUnknown *subChart)
        : m_subChart(dynamic_cast<XChSubChart *>(static_cast<XObject *>(subChart)))
    {
        m_items.Assign(new CStdListIterator);
    }
    void Select(CDataUnknown *object) { m_items->append(static_cast<XObject *>(object)); }

    XChSubChart *GetSubChart() override { return m_subChart; }
    XObj *GetItems() override { return m_items.Get(); }
    int GetDrawingFlags(XObj *, bool) override { return 1; }
    void GetDrawingRect(double rect[4], XObj *, bool) override
    {
        const double place[4] = {1, 2, 30, 40};
        std::memcpy(rect, place, sizeof place);
    }
    bool AcceptOutside(XObj *) override { return true; }

private:
    XChSubChart *m_subChart;
    XPtr<CStdListIterator> m_items;
};

const std::int16_t g_drawingCopyTypes[] = {CDrawing::typeLine,    CDrawing::typeBox,
                                           CDrawing::typeLabel,   CDrawing::typeDate,
                                           CDrawing::typePicture, CDrawing::typeComment};

/// A drawing of every kind in the chart of `project`, each given a line and a frame of
/// colour `shade` (new shared looks of the project) as a user's format edits give them.
std::vector<CDrawing *> drawingsOfEveryKind(copy_chart_project::ChartProject &project,
                                            std::uint32_t shade)
{
    std::vector<CDrawing *> made;
    auto *chart = dynamic_cast<CChart *>(project.chart);
    if (!chart)
        return made;
    for (std::int16_t type : g_drawingCopyTypes) {
        XPtr<CDrawing> drawing;
        CChart::NewDrawing request;
        request.out = &drawing;
        if (chart->AddDrawing(request) < 0 || !drawing)
            return {};
        CDoingScope step(project.project.Get());
        drawing->SetFieldValue(CDrawing::tagType, &type, 0);
        XPropAuto<CLineStyleProp> line(CLineStyle::mColor);
        line.m_color = shade;
        drawing->SetProp(&line);
        XPropAuto<CBoxStyleProp> frame(CBoxStyle::mBorderColor);
        frame.m_borderColor = shade;
        drawing->SetProp(&frame);
        made.push_back(drawing.Get());
    }
    return made;
}

class DrawingProjectCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart = dynamic_cast<CChart *>(source.chart);
        ASSERT_TRUE(chart);
        drawings = drawingsOfEveryKind(source, 0x123456);
        ASSERT_EQ(drawings.size(), std::size(g_drawingCopyTypes));
        for (std::size_t i = 0; i < drawings.size(); ++i)
            ASSERT_EQ(drawings[i]->Type(), g_drawingCopyTypes[i]);
    }
    void TearDown() override
    {
        if (!copy)
            return;
        copy->ClearHistory(true, true);
        copy->Detach();
    }
    /// Holds the copy; `owned`: the reference given is the test's to keep.
    void Take(XProject *made, bool owned)
    {
        auto *project = made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr;
        if (owned)
            copy.Attach(project);
        else
            copy = XPtr<CProject>(project);
    }
    /// Every look of every copied drawing is a record of the copy equal to the source's.
    void ExpectOwnLooks()
    {
        ASSERT_TRUE(copy);
        CDataUnknown *scenario = childOf(copy.Get(), ciScenario, source.scenario->GetId());
        CDataUnknown *hierarchy = childOf(scenario, ciHierarchy, source.hierarchy->GetId());
        ExpectOwnLooksIn(childOf(hierarchy, ciChart, source.chart->GetId()));
    }
    void ExpectOwnLooksIn(CDataUnknown *copiedChart)
    {
        ASSERT_TRUE(copiedChart);
        int looks = 0;
        for (CDrawing *original : drawings) {
            SCOPED_TRACE(original->Type());
            auto *copied =
                dynamic_cast<CDrawing *>(childOf(copiedChart, ciDrawing, original->GetId()));
            ASSERT_TRUE(copied);
            EXPECT_EQ(copied->Type(), original->Type());
            for (int slot = 0; slot < 6; ++slot) {
                SCOPED_TRACE(slot);
                CDataUnknown *theirs = original->Format(slot);
                CDataUnknown *ours = copied->Format(slot);
                ASSERT_EQ(theirs == nullptr, ours == nullptr);
                if (!theirs)
                    continue;
                ++looks;
                EXPECT_EQ(ours->GetFactory(), static_cast<CDataHolder *>(copy.Get()))
                    << "a look of the copy is the copy's record";
                auto *shared = dynamic_cast<CDataCached *>(ours);
                ASSERT_TRUE(shared);
                EXPECT_TRUE(shared->IsEqual(static_cast<XObject *>(theirs)));
            }
        }
        EXPECT_GE(looks, 12) << "every kind has looks of its own";
    }

    copy_chart_project::ChartProject source;
    CChart *chart = nullptr;
    std::vector<CDrawing *> drawings;
    XPtr<CProject> copy;
};

} // namespace

TEST_F(DrawingProjectCopy, AWholeProjectCopyGivesEveryDrawingTheCopysLooks)
{
    XProject *out = nullptr;
    ASSERT_EQ(XCopyProject(&out, static_cast<XChProject *>(source.project.Get())), prOk);
    Take(out, true);
    ExpectOwnLooks();
}

// The target's own looks of the same ids differ: each copied look is brought under an id of
// its own, and every reference to it follows.
TEST_F(DrawingProjectCopy, ASubChartCopiedIntoAProjectWithLooksOfItsOwnBringsTheSourcesLooks)
{
    copy_chart_project::ChartProject target;
    ASSERT_TRUE(target.root);
    ASSERT_EQ(drawingsOfEveryKind(target, 0x654321).size(), std::size(g_drawingCopyTypes));
    CSubChartCopy subChartCopy(static_cast<XObject *>(target.root->GetHolder()));
    ASSERT_EQ(subChartCopy.CopyFromSubChart(static_cast<XObject *>(source.root->GetHolder())),
              CBranchCopy::EResult::Copied);
    copy = target.project;
    ExpectOwnLooksIn(target.chart);
    copy.Release();
}

TEST_F(DrawingProjectCopy, ACopyOfSelectedDrawingsGivesEveryKindTheCopysLooks)
{
    DrawingSelection selection(source.root->GetHolder());
    for (CDrawing *drawing : drawings)
        selection.Select(drawing);
    XPtr<XProject> made;
    ASSERT_EQ(CopySelectionIntoNewProject(&selection, nullptr, &made), 0);
    Take(made.Get(), false);
    ExpectOwnLooks();
}

} // namespace kvx::test::DrawingProjectCopyTest
