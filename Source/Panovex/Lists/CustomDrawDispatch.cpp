#include "Panovex/Lists/CustomDrawDispatch.h"

#include "Panovex/Lists/CustomDrawHeaderCtrl.h"
#include "Panovex/Lists/CustomDrawListCtrl.h"
#include "Panovex/Lists/CustomDrawTreeCtrl.h"

namespace kvx::nsCustomDraw {

unsigned DispatchList(CCustomDrawListCtrl &list, CCustomDrawRecord &r, CListDrawSaved &saved)
{
    unsigned result = kDoDefault;
    switch (r.stage) {
    case kPrePaint:
        saved = CListDrawSaved();
        if (list.IsNotifyPostPaint())
            result |= kNotifyPostPaint;
        if (list.IsNotifyItemDraw())
            result |= kNotifyItemDraw;
        if (list.IsDraw() && list.OnDraw(r.dc, r.rc))
            result |= kSkipDefault;
        return result;
    case kPostPaint:
        if (list.IsPostDraw())
            list.OnPostDraw(r.dc, r.rc);
        return result;
    case kItemPrePaint: {
        saved.item = CSavedFont();
        const bool postPaint = list.IsNotifyItemPostPaint(r.item, r.state, r.itemData);
        const bool subItems = list.IsNotifySubItemDraw(r.item, r.state, r.itemData);
        r.clrText = list.FgColorForItem(r.item, r.state, r.itemData);
        r.clrTextBk = list.BkColorForItem(r.item, r.state, r.itemData);
        if (const QFont *font = list.FontForItem(r.item, r.state, r.itemData)) {
            saved.item = CSavedFont{true, r.font};
            r.font = font;
            result |= kNotifyPostPaint | kNewFont;
        }
        if (postPaint)
            result |= kNotifyPostPaint;
        if (subItems)
            result |= kNotifySubItemDraw;
        if (list.IsItemDraw(r.item, r.state, r.itemData) &&
            list.OnItemDraw(r.dc, r.item, r.state, r.itemData))
            result |= kSkipDefault;
        return result;
    }
    case kItemPostPaint:
        if (saved.item.saved) {
            r.font = saved.item.font;
            saved.item = CSavedFont();
        }
        if (list.IsItemPostDraw())
            list.OnItemPostDraw(r.dc, r.item, r.state, r.itemData);
        return result;
    case kSubItemPrePaint: {
        saved.subItem = CSavedFont();
        if (list.IsNotifySubItemPostPaint(r.item, r.subItem, r.state, r.itemData))
            result |= kNotifyPostPaint;
        const std::uint32_t text = list.FgColorForSubItem(r.item, r.subItem, r.state, r.itemData);
        // The control paints a sub-item of pure blue in its own link colour; a blue one step
        // off is painted as asked.
        r.clrText = text == kPureBlue ? kNearBlue : text;
        r.clrTextBk = list.BkColorForSubItem(r.item, r.subItem, r.state, r.itemData);
        if (const QFont *font = list.FontForSubItem(r.item, r.subItem, r.state, r.itemData)) {
            saved.subItem = CSavedFont{true, r.font};
            r.font = font;
            result |= kNotifyPostPaint;
        }
        if (list.IsSubItemDraw(r.item, r.subItem, r.state, r.itemData) &&
            list.OnSubItemDraw(r.dc, r.item, r.subItem, r.state, r.itemData))
            result |= kSkipDefault;
        return result;
    }
    case kSubItemPostPaint:
        if (saved.subItem.saved) {
            r.font = saved.subItem.font;
            saved.subItem = CSavedFont();
        }
        if (list.IsSubItemPostDraw())
            list.OnSubItemPostDraw(r.dc, r.item, r.subItem, r.state, r.itemData);
        return result;
    default:
        return 0;
    }
}

unsigned DispatchHeader(CCustomDrawHeaderCtrl &header, CCustomDrawRecord &r,
                        CHeaderDrawSaved &saved)
{
    unsigned result = kDoDefault;
    switch (r.stage) {
    case kPrePaint:
        saved = CHeaderDrawSaved();
        if (header.IsNotifyPostPaint())
            result |= kNotifyPostPaint;
        if (header.IsNotifyItemDraw())
            result |= kNotifyItemDraw;
        if (header.IsDraw() && header.OnDraw(r.dc, r.rc))
            result |= kSkipDefault;
        return result;
    case kPostPaint:
        if (header.IsPostDraw())
            header.OnPostDraw(r.dc, r.rc);
        return result;
    case kItemPrePaint: {
        if (header.IsNotifyItemPostPaint(r.item, r.itemData))
            result |= kNotifyPostPaint;
        saved.font = CSavedFont();
        if (const QFont *font = header.GetFontForItem(r.item, r.itemData)) {
            saved.font = CSavedFont{true, r.font};
            r.font = font;
            result |= kNotifyPostPaint | kNewFont;
        }
        saved.textColor = r.clrText;
        r.clrText = header.GetFgColorForItem(r.item, r.itemData);
        const std::uint32_t background = header.GetBkColorForItem(r.item, r.itemData);
        if (background == kDefaultColor) {
            saved.backgroundColor = kDefaultColor;
        } else {
            saved.backgroundColor = r.clrTextBk;
            r.clrTextBk = background;
        }
        if (header.IsItemDraw(r.item, r.itemData) && header.OnItemDraw(r.dc, r.item, r.itemData))
            result |= kSkipDefault;
        return result;
    }
    case kItemPostPaint:
        if (saved.font.saved) {
            r.font = saved.font.font;
            saved.font = CSavedFont();
        }
        r.clrText = saved.textColor;
        if (saved.backgroundColor != kDefaultColor)
            r.clrTextBk = saved.backgroundColor;
        if (header.IsItemPostDraw())
            header.OnItemPostDraw(r.dc, r.item, r.itemData);
        return result;
    default:
        return 0;
    }
}

unsigned DispatchTree(CCustomDrawTreeCtrl &tree, CCustomDrawRecord *record, CSavedFont &saved)
{
    if (!record)
        return 0;
    CCustomDrawRecord &r = *record;
    unsigned result = kDoDefault;
    switch (r.stage) {
    case kPrePaint:
        if (tree.IsNotifyPostPaint())
            result |= kNotifyPostPaint;
        if (tree.IsNotifyItemDraw())
            result |= kNotifyItemDraw;
        if (tree.IsDraw() && tree.OnDraw(r.dc, r.rc))
            result |= kSkipDefault;
        return result;
    case kPostPaint:
        if (tree.IsPostDraw())
            tree.OnPostDraw(r.dc, r.rc);
        return result;
    case kItemPrePaint: {
        if (tree.IsNotifyItemPostPaint(r.treeItem, r.state, r.itemData))
            result |= kNotifyPostPaint;
        const std::uint32_t text = tree.FgColorForItem(r.treeItem, r.state, r.itemData);
        const std::uint32_t background = tree.BkColorForItem(r.treeItem, r.state, r.itemData);
        if (text != kDefaultColor)
            r.clrText = text;
        if (background != kDefaultColor)
            r.clrTextBk = background;
        if (const QFont *font = tree.FontForItem(r.treeItem, r.state, r.itemData)) {
            saved = CSavedFont{true, r.font};
            r.font = font;
            result |= kNotifyPostPaint | kNewFont;
        }
        if (tree.IsItemDraw(r.treeItem, r.state, r.itemData) &&
            tree.OnItemDraw(r.dc, r.treeItem, r.state, r.itemData))
            result |= kSkipDefault;
        return result;
    }
    case kItemPostPaint:
        if (saved.saved) {
            r.font = saved.font;
            saved = CSavedFont();
        }
        if (tree.IsItemPostDraw())
            tree.OnItemPostDraw(r.dc, r.treeItem, r.state, r.itemData);
        return result;
    default:
        return 0;
    }
}

} // namespace kvx::nsCustomDraw
