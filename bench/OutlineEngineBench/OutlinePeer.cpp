// The two halves of the peer run (scripts/layout-peer.sh):
//   OutlinePeer write <boxes> <file.csv>   a generated organisation as id,parent,width,height
//   OutlinePeer time <file.csv>            our layout of it: one warm-up, then the median of 5
// The time covers the two engine passes alone (not reading the CSV, not making the contour
// tree), as the peer's covers its layout call alone.

#include "ContourTree.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace kvx;

namespace {

int writeCsv(int boxes, const char *path)
{
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    int status = 1;
    {
        test::COrgGenerator generator(*project, boxes);
        generator.SetWithPersons(false);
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

int timeCsv(const char *path)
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
    std::vector<double> times;
    for (int run = 0; run < 6; ++run) {
        tree->ClearResults();
        const auto start = std::chrono::steady_clock::now();
        nsLayout::PrepareOutline(*tree, nullptr);
        nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(*tree, nullptr);
        nsLayout::FreeOutline(root);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (run > 0)
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("%zu %.3f\n", tree->Records().size(), times[times.size() / 2]);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 4)
        return writeCsv(std::atoi(argv[2]), argv[3]);
    if (mode == "time" && argc == 3)
        return timeCsv(argv[2]);
    std::fprintf(stderr, "usage: OutlinePeer write <boxes> <file.csv> | time <file.csv>\n");
    return 2;
}
