#include "ChartContentFixture.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgGenerator.h"

#include <gtest/gtest.h>

namespace kvx::test {

namespace chart_content_fixture {

/// The boxes of the tree below `root` in display order, parents first, without recursion.
std::vector<CPosition *> treeBelow(CPosition *root)
{
    std::vector<CPosition *> found;
    std::vector<CPosition *> waiting;
    if (root)
        waiting.push_back(root);
    while (!waiting.empty()) {
        CPosition *box = waiting.back();
        waiting.pop_back();
        found.push_back(box);
        const auto &children = box->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            waiting.push_back(child->Get());
    }
    return found;
}

} // namespace chart_content_fixture

ChartContentFixture::ChartContentFixture() = default;
ChartContentFixture::~ChartContentFixture() = default;

void ChartContentFixture::SetUp()
{
    ProjectTeardownFixture::SetUp();
    m_org = std::make_unique<COrgGenerator>(Project(), 1);
    m_org->SetWithPersons(false);
    ASSERT_EQ(m_org->Build(), COrgGenerator::EBuild::Built);
    ASSERT_EQ(m_org->Charts().size(), 2u);
    m_top = m_org->Boxes().front()->GetId();
    // The tests' steps start from a clean history.
    Project().ClearHistory(true, true);
}

void ChartContentFixture::TearDown()
{
    m_org.reset();
    ProjectTeardownFixture::TearDown();
}

CHierarchy &ChartContentFixture::Hierarchy() const
{
    return *m_org->Hierarchy();
}

CChart &ChartContentFixture::Chart(std::size_t index) const
{
    return *dynamic_cast<CChart *>(m_org->Charts().at(index));
}

int ChartContentFixture::Add(int anchorId, EPlace place)
{
    CPosition *anchor = Box(anchorId);
    if (!anchor)
        return -1;
    XPtr<CPosition> made;
    Step([&] {
        CHierarchyEdit edit(Hierarchy());
        switch (place) {
        case EPlace::Subordinate:
            edit.AddSubordinate(&made, anchor, -1);
            break;
        case EPlace::Assistant:
            edit.AddAssistant(&made, anchor, -1);
            break;
        case EPlace::CoWorker:
            edit.AddCoWorker(&made, anchor, false, -1);
            break;
        case EPlace::Manager:
            edit.AddManager(&made, anchor, -1);
            break;
        }
    });
    return made ? made->GetId() : -1;
}

CPosition *ChartContentFixture::Box(int id, std::size_t chart) const
{
    for (CPosition *box : chart_content_fixture::treeBelow(COrgGenerator::RootOf(&Chart(chart)))) {
        if (box->GetId() == id && box->IsRecordBox())
            return box;
    }
    return nullptr;
}

CSubChart *ChartContentFixture::CreateSubChart(int id, std::size_t chart)
{
    CPosition *box = Box(id, chart);
    XPtr<XChSubChart> made;
    if (!box)
        return nullptr;
    Step([&] { box->CreateSubChart(&made, true); });
    return dynamic_cast<CSubChart *>(made.Get());
}

void ChartContentFixture::Step(const std::function<void()> &edit)
{
    CDoingScope step(&Project());
    edit();
}

int ChartContentFixture::UndoRedo(int n)
{
    // As the application's document layer runs it: inside a step, whose end brings what the
    // step-end work keeps up to date.
    CDoingScope step(&Project());
    return Project().UndoRedo(n);
}

std::vector<int> ChartContentFixture::WalkedRecordBoxes(std::size_t chart) const
{
    std::vector<int> ids;
    Chart(chart).ForEachBox(
        [](XChBox *box, void *data) {
            static_cast<std::vector<int> *>(data)->push_back(static_cast<int>(box->GetID()));
        },
        &ids, true, false);
    return ids;
}

std::string ChartContentFixture::Tree(std::size_t chart) const
{
    // Written depth first with the nesting in brackets, from the chart's root.
    struct Frame
    {
        CPosition *box;
        std::size_t next;
    };
    std::string text;
    std::vector<Frame> frames;
    auto open = [&text, &frames](CPosition *box) {
        if (box->IsRecordBox())
            text += std::to_string(box->GetId());
        else
            text += box->GetKind() == CPosition::pkSubChartTop ? "R" : "G";
        if (box->Flags() & CPosition::pfClone)
            text += "*";
        if (box->Flags() & CPosition::pfOwnSubChart)
            text += "+";
        frames.push_back({box, 0});
    };
    CPosition *root = COrgGenerator::RootOf(&Chart(chart));
    if (!root)
        return text;
    open(root);
    while (!frames.empty()) {
        Frame &frame = frames.back();
        const auto &children = frame.box->Children();
        if (frame.next == children.size()) {
            if (!children.empty())
                text += ")";
            frames.pop_back();
            continue;
        }
        text += frame.next == 0 ? "(" : ",";
        open(children[frame.next++].Get());
    }
    return text;
}

} // namespace kvx::test
