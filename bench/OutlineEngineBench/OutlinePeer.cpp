// The two halves of the peer run (scripts/layout-peer.sh):
//   OutlinePeer write <boxes> <file.csv> [tree]
//                                          a generated organisation as id,parent,width,height
//                                          (with `tree` a plain tree of the same size: 3 to 12
//                                          subordinates a box, no assistants, no co-workers)
//   OutlinePeer time <file.csv>            our layout of it: one warm-up, then the median of 5
//   OutlinePeer auto <file.csv>            the same with the mix of branch styles that the
//                                          automatic style rule 1 gives
//   OutlinePeer chart <boxes>              the same organisation as the chart's real node
//                                          tree, every answer from the nodes (LayOutOutline)
//   OutlinePeer relayout <boxes>           the same organisation as a chart whose boxes have
//                                          the CSV's sizes as their least sizes: a re-layout
//                                          of the unchanged measured chart (scope 0x3F)
//   OutlinePeer edit <boxes> <file.csv> [tree]
//                                          the same organisation (or plain tree) as a chart whose
//                                          boxes have the CSV's sizes as their least sizes: the
//                                          whole layout after an edit that changed the size of
//                                          every box (the step by the box-size command, the
//                                          update decided from its record); writes the tree
//                                          with the sizes the boxes were measured at (with
//                                          their borders) for the peer
// The time covers the two engine passes alone (not reading the CSV, not making the contour
// tree), as the peer's covers its layout call alone; the re-layout's and the edit's cover the
// chart's whole layout run. With ZT_PEER_CPU=1 the median of the thread's CPU time follows as a
// third figure (steps compared on a loaded machine). With ZT_LAYOUT_FINGERPRINTS set to a file,
// `time` and `auto` append the hash of everything the last run wrote to it (builds compared).

#include "ChartTreeHolder.h"
#include "ContourTree.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "LayoutChecks.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <QtGui/QGuiApplication>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace kvx;

namespace {

/// The calling thread's CPU time in milliseconds.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/// Prints the boxes and the medians of the wall times (and of the CPU times, when asked for).
void printMedians(size_t boxes, std::vector<double> &times, std::vector<double> &cpu)
{
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    if (std::getenv("ZT_PEER_CPU"))
        std::printf("%zu %.3f %.3f\n", boxes, times[times.size() / 2], cpu[cpu.size() / 2]);
    else
        std::printf("%zu %.3f\n", boxes, times[times.size() / 2]);
}

/// The shape the optional last argument names: the organisation, or `tree` for a plain tree.
test::COrgGenerator::EShape shapeNamed(int argc, char **argv, int at)
{
    return argc > at && std::string(argv[at]) == "tree" ? test::COrgGenerator::EShape::PlainTree
                                                        : test::COrgGenerator::EShape::Organisation;
}

int writeCsv(int boxes, const char *path, test::COrgGenerator::EShape shape)
{
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    int status = 1;
    {
        test::COrgGenerator generator(*project, boxes);
        generator.SetWithPersons(false);
        generator.SetShape(shape);
        if (generator.Build() == test::COrgGenerator::EBuild::Built) {
            auto tree = test::CContourTree::FromOrganisation(
                test::COrgGenerator::RootOf(generator.Charts().front()),
                test::COrgGenerator::defaultSeed);
            std::ofstream out(path);
            out << tree->ToCsv();
            status = out ? 0 : 1;
        }
    }
    project->ClearHistory(true, true);
    project->Detach();
    return status;
}

/// The tree's chart answers with automatic style rule 1 and its per-level tables: the largest
/// number of boxes under one superior on each level, and the boxes without subordinates.
class CAutoStyleOutline : public nsLayout::IOutline
{
public:
    CAutoStyleOutline(test::CContourTree &tree, int rule)
        : m_tree(tree)
        , m_rule(rule)
    {
        std::unordered_map<const test::CContourRecord *, int> level;
        auto grow = [&](int upTo) {
            if (size_t(upTo) > m_largest.size()) {
                m_largest.resize(size_t(upTo), 0);
                m_leaves.resize(size_t(upTo), 0);
            }
        };
        for (const auto &record : tree.Records()) { // parents come before their children
            const test::CContourRecord *parent = record->m_parent;
            const int own = parent ? level[parent] + (record->m_group ? 0 : 1) : 0;
            level[record.get()] = own;
            if (own >= 1 && record->m_children.empty() && !record->m_group) {
                grow(own);
                ++m_leaves[size_t(own - 1)];
            }
            if (!record->m_children.empty()) {
                const int below = std::max(1, own + (record->m_group ? 0 : 1));
                grow(below);
                int &largest = m_largest[size_t(below - 1)];
                largest = std::max(largest, int(record->m_children.size()));
            }
        }
    }
    void MapOrientation(int &orientation) override { m_tree.MapOrientation(orientation); }
    bool OptimizeRatio(double &ratio) override { return m_tree.OptimizeRatio(ratio); }
    void BoxAlignment(int &alignment) override { m_tree.BoxAlignment(alignment); }
    void DrillSize(double &width, double &height) override { m_tree.DrillSize(width, height); }
    nsLayout::IContour *RootContour() override { return m_tree.RootContour(); }
    int AutoStyles(int &levels) override
    {
        levels = int(m_largest.size());
        return m_rule;
    }
    int GetMaxContoures(int level) override { return at(m_largest, level); }
    int GetContourWithoutChilds(int level) override { return at(m_leaves, level); }

private:
    static int at(const std::vector<int> &table, int level)
    {
        return level >= 1 && size_t(level) <= table.size() ? table[size_t(level - 1)] : 0;
    }
    test::CContourTree &m_tree;
    int m_rule;
    std::vector<int> m_largest; ///< by level from 1
    std::vector<int> m_leaves;
};

int timeCsv(const char *path, int autoRule)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto tree = test::CContourTree::FromCsv(text.str(), error);
    if (!tree) {
        std::fprintf(stderr, "%s: %s\n", path, error.c_str());
        return 1;
    }
    tree->Root()->m_group = true; // the chart's root group has no box of its own
    tree->SetStyleEverywhere(0);
    CAutoStyleOutline automatic(*tree, autoRule);
    nsLayout::IOutline &outline =
        autoRule < 0 ? static_cast<nsLayout::IOutline &>(*tree) : automatic;
    std::vector<double> times, cpu;
    for (int run = 0; run < 6; ++run) {
        tree->ClearResults();
        const double cpuStart = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        nsLayout::CLayoutMaker *root =
            nsLayout::MakeOutline(outline, nullptr, nsLayout::PrepareOutlineTree(outline, nullptr));
        nsLayout::FreeOutline(root);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        const double cpuMs = threadCpuMs() - cpuStart;
        if (run > 0) {
            times.push_back(ms);
            cpu.push_back(cpuMs);
        }
    }
    printMedians(tree->Records().size(), times, cpu);
    if (std::getenv("ZT_LAYOUT_FINGERPRINTS"))
        test::CLayoutChecks::Fingerprint(*tree);
    return 0;
}

int timeChart(int boxes)
{
    auto taken = std::make_unique<bench::CChartTreeHolder>(boxes);
    bench::CChartTreeHolder &holder = *taken;
    if (!holder.Chart())
        return 1;
    std::vector<double> times, cpu;
    for (int run = 0; run < 6; ++run) {
        holder.Measure();
        const double cpuStart = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        holder.Chart()->Outline().LayOutOutline(nullptr);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        const double cpuMs = threadCpuMs() - cpuStart;
        if (run > 0) {
            times.push_back(ms);
            cpu.push_back(cpuMs);
        }
    }
    printMedians(holder.Nodes(), times, cpu);
    std::fflush(stdout);
    // The chart and its project taken down as a document closes; the time goes to the error
    // stream, apart from the figures the peer run reads.
    const auto takeDown = std::chrono::steady_clock::now();
    taken.reset();
    std::fprintf(
        stderr, "take-down %.1f ms\n",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - takeDown)
            .count());
    return 0;
}

/// Gives every box of the organisation under `root` the size the CSV gives it as its least
/// size (the same walk and draws as CContourTree::FromOrganisation: breadth first, a draw
/// for every position, groups sized 0); answers the number of positions.
std::size_t sizeAsTheCsv(CProject &project, CPosition *root,
                         std::uint32_t seed = test::COrgGenerator::defaultSeed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> widths(1.2, 2.2), heights(0.6, 1.2);
    std::vector<CPosition *> queue{root};
    CDoingScope step(&project);
    for (std::size_t at = 0; at < queue.size(); ++at) {
        CPosition *position = queue[at];
        const int kind = position->GetKind();
        const bool group =
            kind == CPosition::pkSubChartTop || kind == CPosition::pkGroupBox || position == root;
        const double width = widths(random), height = heights(random);
        if (!group) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
            layout.m_boxSize = CDSize(width, height);
            position->SetProp(&layout);
        }
        for (const XPtr<CPosition> &child : position->Children())
            queue.push_back(child.Get());
    }
    return queue.size();
}

/// The CSV's sizes (drawn from `seed`) given to every box by the box-size command in one step
/// of the project, and `chart` brought up to date from the step's change record as its owner
/// decides it (CViewUpdateInfo: a step of more boxes than it lays out one by one builds the
/// chart again); answers the milliseconds of that update, the step's own writes left out.
double sizeAsTheCsvFollowed(CProject &project, CPosition *root, std::uint32_t seed,
                            CTessarin &chart)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> widths(1.2, 2.2), heights(0.6, 1.2);
    std::vector<CPosition *> queue{root};
    project.OpenStep(0, 0, true);
    for (std::size_t at = 0; at < queue.size(); ++at) {
        CPosition *position = queue[at];
        const int kind = position->GetKind();
        const bool group =
            kind == CPosition::pkSubChartTop || kind == CPosition::pkGroupBox || position == root;
        const double width = widths(random), height = heights(random);
        if (!group) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
            layout.m_boxSize = CDSize(width, height);
            project.ExecuteCommand(XCommand(position, &layout));
        }
        for (const XPtr<CPosition> &child : position->Children())
            queue.push_back(child.Get());
    }
    XUpdator *record = project.FinishStep();
    if (!record)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    {
        CViewUpdateInfo update(&chart, record);
        if (update.IsNeedReconstruction())
            chart.Reconstruct(update);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    record->Reset();
    return ms;
}

/// A re-layout of the whole chart as a view asks for it (scope 0x3F).
void relayoutWhole(CTessarin &chart)
{
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
    chart.Reconstruct(update);
}

int timeKeptRelayout(int boxes)
{
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    int status = 1;
    {
        test::COrgGenerator generator(*project, boxes);
        generator.SetWithPersons(false);
        XPtr<XChSubChart> subChart;
        auto *chartObject =
            generator.Build() == test::COrgGenerator::EBuild::Built
                ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()))
                : nullptr;
        if (chartObject && chartObject->GetChartSubChart(&subChart)) {
            const std::size_t positions =
                sizeAsTheCsv(*project, test::COrgGenerator::RootOf(generator.Charts().front()));
            project->ClearHistory(true, true);
            auto chart = std::make_unique<CTessarin>(subChart.Get());
            chart->Flags().EnableWaitCursor(false);
            chart->Init();
            // Init stores the root's place in the sub-chart, a change of the model: the run
            // after it lays the chart out in full, and the runs after that find nothing
            // changed.
            relayoutWhole(*chart);
            std::vector<double> times;
            for (int run = 0; run < 6; ++run) {
                const auto start = std::chrono::steady_clock::now();
                relayoutWhole(*chart);
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
                if (run > 0)
                    times.push_back(ms);
            }
            std::sort(times.begin(), times.end());
            std::printf("%zu %.3f\n", positions, times[times.size() / 2]);
            status = 0;
            chart.reset();
        }
        subChart.Release();
    }
    project->ClearHistory(true, true);
    project->Detach();
    return status;
}

/// The whole layout after an edit that changed the size of every box: each run gives every
/// box the CSV's size by the box-size command in one step of the project, out of the clock,
/// and times the chart's update from the step's change record as its owner decides it
/// (sizeAsTheCsvFollowed); between runs a step gives every box another size (drawn from
/// another seed), followed out of the clock, so that every timed run follows a change of every
/// box to sizes it did not have just before.
/// Prints the positions and the median time, and writes the tree with the sizes the boxes
/// were measured at to `csvPath` for the peer.
int timeEditRelayout(int boxes, const char *csvPath, test::COrgGenerator::EShape shape)
{
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    int status = 1;
    {
        test::COrgGenerator generator(*project, boxes);
        generator.SetWithPersons(false);
        generator.SetShape(shape);
        XPtr<XChSubChart> subChart;
        auto *chartObject =
            generator.Build() == test::COrgGenerator::EBuild::Built
                ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator.Charts().front()))
                : nullptr;
        if (chartObject && chartObject->GetChartSubChart(&subChart)) {
            CPosition *root = test::COrgGenerator::RootOf(generator.Charts().front());
            const std::size_t positions = sizeAsTheCsv(*project, root);
            project->ClearHistory(true, true);
            sizeAsTheCsv(*project, root, test::COrgGenerator::defaultSeed + 1);
            auto chart = std::make_unique<CTessarin>(subChart.Get());
            chart->Flags().EnableWaitCursor(false);
            chart->Init();
            std::vector<double> times;
            for (int run = 0; run < 6; ++run) {
                const double ms =
                    sizeAsTheCsvFollowed(*project, root, test::COrgGenerator::defaultSeed, *chart);
                if (run > 0)
                    times.push_back(ms);
                if (run + 1 < 6)
                    sizeAsTheCsvFollowed(*project, root, test::COrgGenerator::defaultSeed + 1,
                                         *chart);
            }
            // The peer's tree: the same nodes in the same order (breadth first), every box
            // with the size the last timed run measured it at (its least size and its
            // border), the groups without size.
            std::vector<std::pair<CPosition *, int>> queue{{root, -1}};
            std::ostringstream csv;
            csv << "id,parent,width,height\n";
            csv.precision(9);
            int unmeasured = 0;
            for (std::size_t at = 0; at < queue.size(); ++at) {
                auto [position, parent] = queue[at];
                const int kind = position->GetKind();
                CDSize size;
                if (position != root && kind != CPosition::pkSubChartTop &&
                    kind != CPosition::pkGroupBox) {
                    auto *node = dynamic_cast<CZTGroupBox *>(chart->Finder().Find(position, true));
                    if (node && node->AsBox())
                        size = node->AsBox()->Sizing().GetMeasuredSize();
                    else
                        ++unmeasured;
                }
                csv << at << ',' << parent << ',' << size.cx << ',' << size.cy << '\n';
                for (const XPtr<CPosition> &child : position->Children())
                    queue.emplace_back(child.Get(), int(at));
            }
            std::ofstream out(csvPath);
            out << csv.str();
            std::sort(times.begin(), times.end());
            std::printf("%zu %.3f\n", positions, times[times.size() / 2]);
            std::fflush(stdout);
            if (unmeasured != 0 || !out)
                std::fprintf(stderr, "%d boxes not shown; the tree %s\n", unmeasured,
                             out ? "written" : "not written");
            status = 0;
            chart.reset();
        }
        subChart.Release();
    }
    project->ClearHistory(true, true);
    project->Detach();
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && (argc == 4 || argc == 5))
        return writeCsv(std::atoi(argv[2]), argv[3], shapeNamed(argc, argv, 4));
    if (mode == "time" && argc == 3)
        return timeCsv(argv[2], -1);
    if (mode == "auto" && argc == 3)
        return timeCsv(argv[2], 1);
    if (mode == "chart" && argc == 3) {
        // The chart's nodes measure text: the fonts need the application.
        QGuiApplication app(argc, argv);
        return timeChart(std::atoi(argv[2]));
    }
    if (mode == "relayout" && argc == 3) {
        QGuiApplication app(argc, argv);
        return timeKeptRelayout(std::atoi(argv[2]));
    }
    if (mode == "edit" && (argc == 4 || argc == 5)) {
        QGuiApplication app(argc, argv);
        return timeEditRelayout(std::atoi(argv[2]), argv[3], shapeNamed(argc, argv, 4));
    }
    std::fprintf(stderr, "usage: OutlinePeer write <boxes> <file.csv> [tree] | edit <boxes> "
                         "<file.csv> [tree] | time <file.csv> | auto <file.csv> | "
                         "chart <boxes> | relayout <boxes>\n");
    return 2;
}
