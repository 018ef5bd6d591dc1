#pragma once

// CClampingStyleCollector: the looks the conditional formats of a field give one field item of
// a box's working layout. Each matching format's box design is fed in the formats' order; a
// later one overwrites what an earlier one set. When the collector ends its life it gives the
// item what it holds: the fill, the item style, then the four edges. Fed nothing, it changes
// nothing.

#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"

#include <array>

namespace kvx {
class XChBoxDesign;
} // namespace kvx

namespace kvxl6 {
class ILSItem;
} // namespace kvxl6

namespace kvxutils {

class CClampingStyleCollector
{
public:
    explicit CClampingStyleCollector(kvxl6::ILSItem *item)
        : m_item(item)
    {}
    CClampingStyleCollector(const CClampingStyleCollector &) = default;
    CClampingStyleCollector &operator=(const CClampingStyleCollector &) = default;
    ~CClampingStyleCollector();

    /// Takes what `design` sets: from its whole-item list the fill (box style) and the item
    /// style, from its lists 1 to 4 the edges.
    void Feed(kvx::XChBoxDesign *design);
    /// Gives the item what is held now (the destructor does this once more, to no effect
    /// when nothing changed in between).
    void Apply();

    const kvx::XPropAuto<kvx::CBoxStyleProp> &Fill() const { return m_fill; }
    const kvx::XPropAuto<kvx::CL6ItemStyleProp> &ItemStyle() const { return m_itemStyle; }
    /// Edge 1 left, 2 top, 3 right, 4 bottom.
    const kvx::XPropAuto<kvx::CBoxStyleProp> &Edge(int edge) const
    {
        return m_edges[static_cast<std::size_t>(edge - 1)];
    }

private:
    kvxl6::ILSItem *m_item; ///< not counted: the working layout keeps it
    std::array<kvx::XPropAuto<kvx::CBoxStyleProp>, 4> m_edges;
    kvx::XPropAuto<kvx::CBoxStyleProp> m_fill;
    kvx::XPropAuto<kvx::CL6ItemStyleProp> m_itemStyle;
    bool m_applied = false;
};

} // namespace kvxutils
