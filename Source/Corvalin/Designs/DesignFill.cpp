#include "Corvalin/Designs/DesignFill.h"

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Smorvale/Model/XIterator.h"

#include <vector>

namespace kvx::design_fill {

namespace design_fill_impl {

/// A start of `kind` in `item` (not attached yet) passed through `adjuster`; in a list of plain
/// design items it then defines every member. False when the kind cannot be started.
bool startItem(CDesignItem &item, bool definesAll, int listId, EXProperty kind,
               IItemAdjuster *adjuster)
{
    if (!item.StartUnattached(kind))
        return false;
    XProperty *property = item.OwnProp();
    XPtr<XProperty> before;
    property->Duplicate(&before);
    if (adjuster)
        adjuster->Adjust(listId, *property);
    bool widened = false;
    if (definesAll && property->GetMembers() != property->GetAllMembers()) {
        property->SetMembers(property->GetAllMembers());
        widened = true;
    }
    // The shared formats the item refers to follow the property's new values; when the item
    // kept its defaults they already do.
    if (widened || !before || !before->IsEqual(*property))
        item.Reinit();
    return true;
}

/// Takes every member `source` defines into `property` (of the same kind).
class CTakeSource final : public IItemAdjuster
{
public:
    explicit CTakeSource(const CDesignItem *source)
        : m_source(source ? source->HeldProp() : nullptr)
    {}
    void Adjust(int, XProperty &property) override
    {
        if (m_source && m_source->GetPropId() == property.GetPropId())
            property.CompleteFrom(*m_source, m_source->GetMembers());
    }

private:
    const XProperty *m_source;
};

/// Files a new item made whole and tells its shower.
bool attachMade(CDesignItem &item)
{
    if (!item.Attach())
        return false;
    item.AnnounceLook();
    return true;
}

} // namespace design_fill_impl

bool MayFill(CDesignMap &map)
{
    CDataHolder *factory = map.GetFactory();
    return factory && !factory->IsReadingRecords() && !model_services::IsReplayingHistory(&map);
}

bool FillList(CDesignMap &map, int listId, const int *kinds, int count, IItemAdjuster *adjuster)
{
    XPtr<CDesignList> list = map.EnsureList(listId);
    if (!list)
        return false;
    // A list of plain design items keeps every member of its items defined: reading an item's
    // member word there defines them all. A starting item defines them all too, so that a new
    // project stored and read back holds the same items; the members the registry and the
    // adjuster leave alone keep the kind's class defaults, as a read would give them.
    const bool definesAll = list->ItemClass() == ciDesignItem;
    bool complete = true;
    for (int i = count - 1; i >= 0; --i) {
        const auto kind = static_cast<EXProperty>(kinds[i]);
        if (list->FindItem(kind, nullptr))
            continue;
        XPtr<CDesignItem> item = list->NewUnattachedItem(kind);
        if (!item || !design_fill_impl::startItem(*item, definesAll, listId, kind, adjuster) ||
            !design_fill_impl::attachMade(*item))
            complete = false;
    }
    return complete;
}

bool CopyList(CDesignMap &map, int listId, CDesignList &source, const int *kinds, int count)
{
    XPtr<CDesignList> list = map.EnsureList(listId);
    if (!list)
        return false;
    std::vector<int> held;
    if (!kinds) {
        XPtr<XIterator> items;
        source.GetChildren(ciDesignItem, &items);
        XPtr<XObj> each;
        while (items && items->Next(each) && each)
            held.push_back(each->AsDataUnknown()->GetId());
        kinds = held.data();
        count = static_cast<int>(held.size());
    }
    const bool definesAll = list->ItemClass() == ciDesignItem;
    bool complete = true;
    XPtr<CDesignItem> last;
    for (int i = count - 1; i >= 0; --i) {
        const auto kind = static_cast<EXProperty>(kinds[i]);
        XPtr<CDesignItem> item = list->NewUnattachedItem(kind);
        if (!item) {
            complete = complete && list->FindItem(kind, nullptr); // one held is left alone
            continue;
        }
        XPtr<CDesignItem> from;
        source.FindItem(kind, &from);
        // A list of easy designs keeps only the members its items set: a copy would define all.
        bool made = definesAll && from && item->CopyUnattached(*from);
        if (!made) {
            design_fill_impl::CTakeSource take(from.Get());
            made = design_fill_impl::startItem(*item, definesAll, listId, kind, &take);
        }
        if (made && item->Attach())
            last = item;
        else
            complete = false;
    }
    // The list's shower hears of its new looks once: what a box design's chart hears of a change
    // is the same for every item.
    if (last)
        last->AnnounceLook();
    return complete;
}

} // namespace kvx::design_fill
