#include "Corvalin/LayoutPrep/ClampingStyleCollector.h"

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Smorvale/Model/XBoxLayouts.h"

namespace kvxutils {

namespace clamping_style_collector {

/// The members of the box style an item's fill and edges take.
constexpr std::int32_t fillMember = kvx::CBoxStyle::mBackground;
constexpr std::int32_t borderMembers = 0x3C;
/// The item-style member that says the collector holds an item style to give.
constexpr std::int32_t itemStyleMember = kvx::CL6ItemStyle::mOption5;

/// Merges into `holder` the members the design item of `holder`'s kind in `list` sets.
template <class Prop> void mergeFrom(kvx::CDesignList *list, kvx::XPropAuto<Prop> &holder)
{
    kvx::XPtr<kvx::CDesignItem> entry;
    if (!list || !list->FindItem(holder.GetPropId(), &entry) || !entry)
        return;
    // The members the item sets are taken from its own property as they are: asking the item
    // for them (GetProp) would copy them into a property of their own first.
    const std::int32_t mask = entry->HeldMembers();
    const kvx::XProperty *held = entry->HeldProp();
    if (mask == 0 || !held || held->GetPropId() != holder.GetPropId())
        return;
    if (!holder.CompleteFrom(*held, mask))
        return;
    holder.SetMembers(holder.GetMembers() | (mask & Prop::AllMembers));
}

kvx::XPtr<kvx::CDesignList> listOf(kvx::CBoxDesign *design, int key)
{
    kvx::XPtr<kvx::CDesignList> list;
    if (design)
        design->kvx::CDesignMap::FindList(key, &list);
    return list;
}

} // namespace clamping_style_collector

CClampingStyleCollector::~CClampingStyleCollector()
{
    if (!m_applied)
        Apply();
}

void CClampingStyleCollector::Feed(kvx::XChBoxDesign *design)
{
    namespace csc = clamping_style_collector;
    kvx::CBoxDesign *own = kvx::CBoxDesign::Of(design);
    if (!own)
        return;
    m_applied = false;
    kvx::XPtr<kvx::CDesignList> whole = csc::listOf(own, kvx::CDesignList::defaultListId);
    csc::mergeFrom(whole.Get(), m_fill);
    csc::mergeFrom(whole.Get(), m_itemStyle);
    for (int edge = 1; edge <= 4; ++edge)
        csc::mergeFrom(csc::listOf(own, edge).Get(), m_edges[static_cast<std::size_t>(edge - 1)]);
}

void CClampingStyleCollector::Apply()
{
    namespace csc = clamping_style_collector;
    m_applied = true;
    if (!m_item)
        return;
    if (m_fill.GetMembers() & csc::fillMember)
        m_item->SetFill(m_fill);
    if (m_itemStyle.GetMembers() & csc::itemStyleMember)
        m_item->SetStyle(&m_itemStyle);
    for (int edge = 1; edge <= 4; ++edge) {
        const auto &style = m_edges[static_cast<std::size_t>(edge - 1)];
        if (style.GetMembers() & csc::borderMembers)
            m_item->SetBorder(edge, style);
    }
}

} // namespace kvxutils
