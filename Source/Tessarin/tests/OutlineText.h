#pragma once
// An outline as text for the layout tests' comparisons: "empty" when it is, each bound's
// segments (x, top-bottom) and the rectangle [left, top, right, bottom]; a maker's outline
// as its state and rectangle.

#include "Tessarin/Layout/LayoutRects.h"
#include "Tessarin/Layout/MakerOutline.h"

#include <string>

namespace kvx::test {

inline std::string OutlineText(const nsLayout::CLayoutRects &outline)
{
    std::string out = outline.IsEmpty() ? "empty" : "";
    for (const auto *bound : {&outline.LeftBound(), &outline.RightBound()}) {
        out += bound == &outline.LeftBound() ? " L" : " R";
        for (const auto &s : bound->Segments())
            out += " (" + std::to_string(s.x) + "," + std::to_string(s.top) + "-" +
                   std::to_string(s.bottom) + ")";
    }
    const nsLayout::CRect &r = outline.Rect();
    return out + " [" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "]";
}

inline std::string OutlineText(const nsLayout::CMakerOutline &outline)
{
    const nsLayout::CRect &r = outline.Rect();
    return std::string(outline.IsEmpty() ? "empty" : "") + (outline.IsMade() ? " made" : "") +
           " [" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "]";
}

} // namespace kvx::test
