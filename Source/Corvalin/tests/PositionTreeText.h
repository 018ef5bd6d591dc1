#pragma once

// A box tree spelt as text, for tests that compare the trees a read or a write leaves.

#include "Corvalin/Position/Position.h"

#include <functional>
#include <string>

namespace kvx::test::PositionTreeText {

/// The tree below `position`: each child as its label (when `labelOf` is given) and a letter
/// for its kind (m co-manager, c co-managed, a assistant, s subordinate, g group), its children
/// in parentheses.
inline std::string treeBelow(XChPosition *position,
                             const std::function<std::string(XChPosition *)> &labelOf = {})
{
    auto *box = dynamic_cast<CPosition *>(position);
    std::string text;
    if (!box)
        return text;
    for (const XPtr<CPosition> &child : box->Children()) {
        if (!text.empty())
            text += ' ';
        if (labelOf)
            text += labelOf(child.Get());
        static const char kinds[] = "?mcastg";
        const int kind = child->GetKind();
        text += kind >= 0 && kind <= 6 ? kinds[kind] : '?';
        const std::string inner = treeBelow(child.Get(), labelOf);
        if (!inner.empty())
            text += "(" + inner + ")";
    }
    return text;
}

} // namespace kvx::test::PositionTreeText
