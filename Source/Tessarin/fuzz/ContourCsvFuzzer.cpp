// The contour trees' CSV reader: whatever the bytes, a tree or a message, never a crash; a tree
// read back from its own CSV is the same tree; a small tree of modest boxes lays out holding
// every invariant of the layout checks, in all four orientations.

#include "ContourTree.h"
#include "LayoutChecks.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kvx;
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::string error;
    auto tree = test::CContourTree::FromCsv(text, error);
    if (!tree) {
        if (error.empty())
            __builtin_trap(); // a refusal says why
        return 0;
    }
    const std::string written = tree->ToCsv();
    std::string again;
    auto copy = test::CContourTree::FromCsv(written, again);
    if (!copy || copy->ToCsv() != written)
        __builtin_trap();
    bool small = tree->Records().size() <= 200;
    for (const auto &record : tree->Records())
        small = small && record->m_width <= 50 && record->m_height <= 50;
    if (!small)
        return 0;
    for (int orientation = 0; orientation < 4; ++orientation) {
        tree->ClearResults();
        tree->m_orientation = orientation;
        nsLayout::PrepareOutline(*tree, nullptr);
        nsLayout::CLayoutMaker *root = nsLayout::MakeOutline(*tree, nullptr);
        nsLayout::FreeOutline(root);
        if (!test::CLayoutChecks::Check(*tree, 1).empty())
            __builtin_trap();
    }
    return 0;
}
