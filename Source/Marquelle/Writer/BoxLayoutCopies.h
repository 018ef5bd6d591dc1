#pragma once
// ZT4::CBoxLayoutCopies: the layouts the boxes of one write are drawn with, each copied once.
// A box hands out a new copy of the layout its position style gives (with the chart's rules)
// on every request; most boxes of a chart are given the one layout of their design, so the
// writer keeps one copy per layout given and hands it to every box given the same layout. The
// copy is what the box itself would have handed out (the same copy of the same layout, made in
// the same mode of the project), and the layout given is held while its copy is kept, so that
// no other layout can come to stand at its address.

#include "Smorvale/Model/XPtr.h"

#include <unordered_map>

namespace kvx {
class CPosition;
}
namespace kvxl6 {
class ILSBoxLayout;
}

namespace ZT4 {

class CBoxLayoutCopies
{
public:
    CBoxLayoutCopies() = default;
    CBoxLayoutCopies(const CBoxLayoutCopies &) = delete;
    CBoxLayoutCopies &operator=(const CBoxLayoutCopies &) = delete;

    /// The copy of the layout `box` is drawn with (its position style's, with the chart's
    /// rules); null when the box has none or no copy can be made.
    kvx::XPtr<kvxl6::ILSBoxLayout> LayoutOf(kvx::CPosition &box);

private:
    struct Kept
    {
        kvx::XPtr<kvxl6::ILSBoxLayout> given;
        kvx::XPtr<kvxl6::ILSBoxLayout> copy;
    };
    std::unordered_map<const kvxl6::ILSBoxLayout *, Kept> m_copies;
};

} // namespace ZT4
