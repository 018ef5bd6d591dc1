// A sweep of generated organisations through every code of the line assistant, banding and
// box list families in every orientation and alignment, checked by the shared invariants and by
// the families' own: line assistants level with their owner, an owner's ordinary branch below its
// assistants, the boxes of a box list inside its frame, a superior list's superior spanning it.

#include "AssistBandListSupport.h"
#include "ContourTree.h"
#include "Corvalin/Project/Project.h"
#include "LayoutChecks.h"
#include "OrgGenerator.h"
#include "SweepOrganisation.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kvx::test::AssistBandListSweepTest {

using namespace kvx::test::AssistBandListSupport;

/// The first one or two subordinates of some boxes become their assistants, in a group of
/// `code` (an assistant code; 0 leaves the tree without assistants).
void addAssistants(CContourTree &tree, int code, std::uint32_t seed)
{
    if (code == 0)
        return;
    std::mt19937 random(seed);
    const size_t count = tree.Records().size();
    for (size_t i = 1; i < count; ++i) {
        CContourRecord *record = tree.Records()[i].get();
        if (record->m_group || record->m_children.size() < 2 || random() % 3 != 0)
            continue;
        // The last subordinates: a co-manager branch keeps its co-manager first.
        CContourRecord *first = record->m_children.back();
        if (first->m_group)
            continue;
        CContourRecord *group = tree.WrapInGroup(first);
        group->m_style = code;
        const size_t size = record->m_children.size();
        if (size > 2 && random() % 2 == 0) {
            CContourRecord *second = record->m_children[size - 2];
            if (!second->m_group) {
                record->m_children.erase(record->m_children.begin() + long(size - 2));
                second->m_parent = group;
                group->m_children.insert(group->m_children.begin(), second);
            }
        }
    }
}

/// The families' own checks: line assistants level with their owner (by alignment), and the
/// owner's ordinary subordinates starting below its line assistants.
std::vector<std::string> familyChecks(const CContourTree &tree)
{
    std::vector<std::string> failures;
    const int o = tree.m_orientation;
    // In layout space: the chart's down direction, and the along-the-line extent.
    auto top = [o](const SBox &b) { return o == 1 ? b.l : o == 2 ? -b.r : o == 3 ? -b.b : b.t; };
    auto bottom = [o](const SBox &b) { return o == 1 ? b.r : o == 2 ? -b.l : o == 3 ? -b.t : b.b; };
    for (const auto &record : tree.Records()) {
        const CContourRecord *group = record.get();
        if (!group->m_group || group->m_children.empty() || !group->m_parent ||
            group->m_parent->m_group)
            continue;
        const int style = group->m_layoutStyle;
        if (style != 149 && style != 181 && style != 213)
            continue;
        const CContourRecord *owner = group->m_parent;
        if (owner->m_collapsed || owner->m_drilled || owner->m_freeFormMode >= 0)
            continue;
        // Only the owner's first assistant group stands beside it; a second one is laid out as
        // one of its ordinary members.
        const CContourRecord *first = nullptr;
        for (const CContourRecord *child : owner->m_children)
            if (child->m_group && child->m_layoutStyle != 256 &&
                (child->m_layoutStyle & 0x1F) == 21) {
                first = child;
                break;
            }
        if (first != group)
            continue;
        const SBox ownerBox = boxOf(*owner);
        double lowest = bottom(ownerBox);
        for (const CContourRecord *assistant : group->m_children) {
            if (assistant->m_group || assistant->m_freeFormMode >= 0)
                continue; // no box of its own, or a place of the user's
            const SBox box = boxOf(*assistant);
            lowest = std::max(lowest, bottom(box));
            const bool level = top(box) < bottom(ownerBox) - eps && top(ownerBox) < bottom(box) - eps;
            if (!level)
                failures.push_back("assistant " + std::to_string(assistant->m_id) +
                                   " is not level with its owner " + std::to_string(owner->m_id));
        }
        for (const CContourRecord *child : owner->m_children) {
            if (child == group || child->m_freeFormMode >= 0)
                continue;
            const SBox box = child->m_group ? SBox{child->m_childExtents[0], child->m_childExtents[1],
                                                   child->m_childExtents[2], child->m_childExtents[3]}
                                            : boxOf(*child);
            if (top(box) < lowest - eps)
                failures.push_back("subordinate " + std::to_string(child->m_id) +
                                   " starts above the assistants of " + std::to_string(owner->m_id));
        }
    }
    // Box lists: every listed box inside its frame; a superior list's superior spans it.
    for (const auto &record : tree.Records()) {
        const CContourRecord *list = record.get();
        const int style = list->m_layoutStyle;
        const bool listStyle = (style >= 16 && style <= 19) || style == 117 || style == 245;
        if (!listStyle || list->m_groupBorder == 0 || list->m_collapsed || list->m_drilled ||
            list->m_freeFormMode >= 0)
            continue;
        const SBox frame{list->m_groupRect[0], list->m_groupRect[1], list->m_groupRect[2],
                         list->m_groupRect[3]};
        for (const CContourRecord *child : list->m_children) {
            if (child->m_freeFormMode >= 0)
                continue;
            const SBox box = boxOf(*child);
            if (box.l < frame.l - eps || box.t < frame.t - eps || box.r > frame.r + eps ||
                box.b > frame.b + eps)
                failures.push_back("box " + std::to_string(child->m_id) +
                                   " lies outside the frame of its list " +
                                   std::to_string(list->m_id));
        }
        if (style == 19 && !list->m_group) {
            const SBox box = boxOf(*list);
            const double bw = list->m_borderWidth + eps;
            const bool across = o == 1 || o == 2;
            const bool spans = across ? std::abs(box.t - frame.t) <= bw && std::abs(box.b - frame.b) <= bw
                                      : std::abs(box.l - frame.l) <= bw && std::abs(box.r - frame.r) <= bw;
            if (!spans)
                failures.push_back("the superior " + std::to_string(list->m_id) +
                                   " does not span its list");
        }
    }
    return failures;
}

struct SFamilyRun
{
    const char *family;
    int style;     ///< every box's branch style
    int assistant; ///< the assistant groups' code, 0 for none
};

/// The short sweep runs here; ZT_LAYOUT_SWEEP=long (scripts/layout-sweep.sh) adds sizes and
/// seeds.
void sweep(const std::vector<SFamilyRun> &runs)
{
    const char *mode = std::getenv("ZT_LAYOUT_SWEEP");
    const bool long_ = mode && std::string(mode) == "long";
    std::vector<int> sizes{2, 9, 80, 300};
    std::vector<std::uint32_t> seeds{COrgGenerator::defaultSeed};
    if (long_) {
        sizes = {2, 3, 5, 12, 40, 150, 600, 1500};
        seeds = {COrgGenerator::defaultSeed, 1, 2};
    }
    for (const std::uint32_t seed : seeds)
    for (const int size : sizes) {
        SOrganisation organisation(size, seed);
        ASSERT_EQ(organisation.generator->Build(), COrgGenerator::EBuild::Built);
        CPosition *rootBox = COrgGenerator::RootOf(organisation.generator->Charts().front());
        for (const SFamilyRun &run : runs) {
            for (const bool decorated : {false, true}) {
                auto tree = CContourTree::FromOrganisation(rootBox, seed);
                tree->SetStyleEverywhere(run.style);
                if (decorated)
                    tree->Decorate(seed + std::uint32_t(size + run.style + run.assistant));
                addAssistants(*tree, run.assistant, seed + std::uint32_t(size));
                // Band rows asked for by some boxes: bands end early and leave empty cells.
                for (const auto &record : tree->Records())
                    record->m_row = record->m_id % 5 == 0 ? 1 + record->m_id % 2 : 0;
                for (int orientation = 0; orientation < 4; ++orientation) {
                    for (int alignment = 1; alignment <= 3; ++alignment) {
                        tree->m_orientation = orientation;
                        tree->m_boxAlignment = alignment | (alignment << 2);
                        layOut(*tree);
                        auto failures = CLayoutChecks::Check(*tree);
                        const auto own = familyChecks(*tree);
                        failures.insert(failures.end(), own.begin(), own.end());
                        const auto first = CLayoutChecks::Fingerprint(*tree);
                        layOutInOneTree(*tree);
                        if (CLayoutChecks::Fingerprint(*tree) != first)
                            failures.push_back(
                                "a second run (one maker tree for both passes) gave other "
                                "results");
                        if (failures.empty())
                            continue;
                        const std::string path = testing::TempDir() + "families-" +
                                                 std::string(run.family) + "-" +
                                                 std::to_string(size) + ".csv";
                        std::ofstream(path) << tree->ToCsv();
                        ADD_FAILURE() << "seed " << seed << ", " << run.family << " style "
                                      << run.style << " assistants "
                                      << run.assistant << ", " << size << " boxes"
                                      << (decorated ? " decorated" : "") << ", orientation "
                                      << orientation << ", alignment " << alignment << ": "
                                      << failures.front() << " (" << failures.size()
                                      << " broken; tree in " << path << ")";
                        return;
                    }
                }
            }
        }
    }
}

TEST(FamilyHarness, BandingHoldsTheInvariants)
{
    std::vector<SFamilyRun> runs;
    for (const int kind : {534, 790})
        for (const int count : {0, 1, 2, 3, 6})
            for (const int placement : {0, 32, 64})
                if (count == 2 || placement == 0)
                    runs.push_back({"banding", kind | placement | (count << 16), 0});
    runs.push_back({"banding", 534 | (2 << 16), 213});
    sweep(runs);
}

TEST(FamilyHarness, BoxListsHoldTheInvariants)
{
    sweep({{"lists", 16, 0}, {"lists", 17, 0}, {"lists", 18, 0}, {"lists", 19, 0},
           {"lists", 0, 117}, {"lists", 0, 245}, {"lists", 19, 245}, {"lists", 3, 117}});
}

TEST(FamilyHarness, CodesOutsideTheTablesTakeTheFallbacks)
{
    // Families without a maker of their own, kinds of family 22 outside the table, box codes
    // with an assistant code (each taken as its box style), and an assistant group code that
    // is not in the assistant table.
    sweep({{"fallback", 25, 0},
           {"fallback", 31, 0},
           {"fallback", 22 | (7 << 8), 0},
           {"fallback", 213, 0},
           {"fallback", 245, 0},
           {"fallback", 0, 21 | (7 << 5) | (1 << 8)}});
}

TEST(FamilyHarness, LineAssistantsHoldTheInvariants)
{
    sweep({{"line", 0, 149}, {"line", 0, 181}, {"line", 0, 213}, {"line", 3, 213},
           {"line", 10, 213}, {"line", 11, 213}, {"line", 20, 213}});
}

} // namespace kvx::test::AssistBandListSweepTest
