// A chart's dotted-line rings: joined and left through the chart's fields, recorded so that
// undo relinks them, rings read from a file linked once the boxes are there, and all of them
// cleared.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTreeDottedLines.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Position/Position.h"
#include "RecordingProject.h"

#include <gtest/gtest.h>

#include <string>

namespace kvx::test::ChartDottedLinesTest {

// A sub-chart that holds the top box of the chart's boxes.
class BoxSubChart final : public CDataHolded, public XChSubChart
{
public:
    BoxSubChart(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return ciSubChart; }
    bool GetTopPosition(XPtr<XChPosition> *out) override
    {
        *out = XPtr<XChPosition>(top ? static_cast<XChPosition *>(top.Get()) : nullptr);
        return top != nullptr;
    }
    bool AcceptChild(CDataUnknown *child) override
    {
        if (child->GetClassId() != ciPosition || top)
            return false;
        top = XPtr<CPosition>(static_cast<CPosition *>(child));
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        if (static_cast<CDataUnknown *>(top.Get()) == child)
            top.Release();
    }
    void Finalize() override
    {
        top.Release();
        CDataHolded::Finalize();
    }
    XPtr<CPosition> top;

private:
    ~BoxSubChart() override = default;
};

class ChartDottedLines : public ::testing::Test
{
public:
    void SetUp() override
    {
        XPtr<CDataUnknown> made = project->CreateObject(project.Get(), ciHierarchy, 1, nullptr);
        hierarchy = XPtr<CHierarchy>(static_cast<XObj *>(made.Get()));
        XPtr<CDataUnknown> chartMade;
        CDataHolder::CreateByClass(hierarchy.Get(), ciChart, 2, &chartMade);
        chart = XPtr<CChart>(static_cast<XObj *>(static_cast<XDataUnknown *>(chartMade.Get())));
        project->InsertObject(chart.Get());
        subChart.Assign(new BoxSubChart(chart.Get(), 900));
        project->InsertObject(subChart.Get());
        top = newBox(subChart.Get(), -1);
        for (int id : {7, 9, 12, 15}) {
            XPtr<CDataUnknown> record;
            CDataHolder::CreateByClass(hierarchy.Get(), ciRecord, id, &record);
            project->InsertObject(record.Get());
            newBox(top, id);
        }
    }
    void TearDown() override { project->history.ClearHistory(true, true); }

    CPosition *newBox(CDataUnknown *holder, int id)
    {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(holder, ciPosition, id, &made);
        project->InsertObject(made.Get());
        return static_cast<CPosition *>(made.Get());
    }
    void write(int tag, std::int32_t a, std::int32_t b = 0)
    {
        const std::int32_t data[2] = {a, b};
        chart->SetFieldValue(tag, data, 0);
    }
    /// The ring of box `id` from the box itself, with its leader: "7>9>12 L7"; "-" for none.
    std::string ring(int id)
    {
        CChartTreeDottedLines &table = chart->DottedLines();
        CPosition *start = table.BoxOf(id);
        if (!table.Next(start))
            return (start->Flags() & 0x800080) ? "stray marks" : "-";
        std::string text;
        std::string leader;
        CPosition *box = start;
        do {
            text += (text.empty() ? "" : ">") + std::to_string(box->GetId());
            if (!(box->Flags() & CChartTreeDottedLines::memberFlag))
                text += "(unmarked)";
            if (box->Flags() & CChartTreeDottedLines::leaderFlag)
                leader += " L" + std::to_string(box->GetId());
            box = table.Next(box);
        } while (box && box != start);
        return text + leader;
    }

    XPtr<RecordingProject> project = RecordingProject::Make();
    XPtr<CHierarchy> hierarchy;
    XPtr<CChart> chart;
    XPtr<BoxSubChart> subChart;
    CPosition *top = nullptr;
};

TEST_F(ChartDottedLines, PendingRingsAreLinkedFromTheirFirstIdAndShortOnesDropped)
{
    write(CChartTreeDottedLines::tagPendingStart, 7);
    write(CChartTreeDottedLines::tagPendingAdd, 9);
    write(CChartTreeDottedLines::tagPendingAdd, 12);
    write(CChartTreeDottedLines::tagPendingEnd, 0);
    write(CChartTreeDottedLines::tagPendingStart, 15);
    write(CChartTreeDottedLines::tagPendingEnd, 0);
    EXPECT_EQ(chart->DottedLines().PendingCount(), 1u);
    chart->LinkPendingDottedLines();
    EXPECT_EQ(ring(7), "7>9>12 L7");
    EXPECT_EQ(ring(12), "12>7>9 L7");
    EXPECT_EQ(ring(15), "-");
    EXPECT_EQ(chart->DottedLines().PendingCount(), 0u);
}

TEST_F(ChartDottedLines, EditsOfRingsAreUndone)
{
    struct Row
    {
        const char *name;
        void (*edit)(ChartDottedLines &);
        const char *ringOf7;
        const char *ringOf12;
    };
    const Row rows[] = {
        {"a box joins another", [](ChartDottedLines &t) { t.write(150, 7, 9); }, "7>9 L7", "-"},
        {"a third box joins", [](ChartDottedLines &t) { t.write(150, 9, 12); }, "7>9>12 L7",
         "12>7>9 L7"},
        {"the leader leaves", [](ChartDottedLines &t) { t.write(150, 7, 7); }, "-", "12>9 L9"},
        {"a new leader", [](ChartDottedLines &t) { t.write(148, 12); }, "-", "12>9 L12"},
        {"the last but one leaves", [](ChartDottedLines &t) { t.write(150, 9, 9); }, "-", "-"},
    };
    std::vector<std::pair<std::string, std::string>> states{{ring(7), ring(12)}};
    for (const Row &row : rows) {
        project->history.OpenStep(0, true);
        row.edit(*this);
        project->history.CloseStep(0);
        EXPECT_EQ(ring(7), row.ringOf7) << row.name;
        EXPECT_EQ(ring(12), row.ringOf12) << row.name;
        states.emplace_back(ring(7), ring(12));
    }
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        project->history.UndoRedo(-1);
        EXPECT_EQ(std::make_pair(ring(7), ring(12)), states[i - 1]) << rows[i - 1].name;
    }
    project->history.UndoRedo(static_cast<int>(states.size()));
    EXPECT_EQ(std::make_pair(ring(7), ring(12)), states.back());
}

TEST_F(ChartDottedLines, LinkingTheNextBoxAgainOrAnUnknownIdChangesNothing)
{
    write(150, 7, 9);
    project->history.OpenStep(0, true);
    write(150, 7, 9);
    write(150, 7, 4242);
    write(148, 4242);
    project->history.CloseStep(0);
    EXPECT_EQ(ring(7), "7>9 L7");
    EXPECT_TRUE(project->history.UndoList().empty());
}

TEST_F(ChartDottedLines, ClearingRecordsEachRemoval)
{
    write(150, 7, 9);
    write(150, 9, 12);
    write(150, 15, 7);
    EXPECT_EQ(ring(15), "15>7 L15") << "7 left its ring for 15's";
    EXPECT_EQ(ring(12), "12>9 L9");
    project->history.OpenStep(0, true);
    chart->ClearDottedLines();
    project->history.CloseStep(0);
    EXPECT_TRUE(chart->DottedLines().IsEmpty());
    EXPECT_EQ(ring(15), "-");
    EXPECT_EQ(ring(12), "-");
    project->history.UndoRedo(-1);
    EXPECT_EQ(ring(15), "15>7 L15");
    EXPECT_EQ(ring(12), "12>9 L9");
}

} // namespace kvx::test::ChartDottedLinesTest
