#pragma once

// A box tree as a line of text, for tables of tree edits: each box by its id ("top" for the
// top box, "g" before a group box's id), its children in brackets.

#include "Corvalin/Position/Position.h"

#include <string>

namespace kvx::test::box_tree_text {

inline std::string TreeText(const CPosition &shown)
{
    auto &box = const_cast<CPosition &>(shown);
    std::string text = box.GetId() == -1 ? "top" : std::to_string(box.GetId());
    if (box.GetKind() == CPosition::pkGroupBox)
        text = "g" + text;
    if (box.Children().empty())
        return text;
    text += "[";
    bool first = true;
    for (const auto &child : box.Children()) {
        text += (first ? "" : " ") + TreeText(*child);
        first = false;
    }
    return text + "]";
}

} // namespace kvx::test::box_tree_text
