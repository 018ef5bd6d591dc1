#pragma once

// XChDrawingLegend and XChDrawingLegendItem: the key of a chart's rules that a box drawing can
// show, as the legend commands, property sheets and the chart library work on it: an ordered
// list of entries, each a sample box with a text, edited through an edit copy.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CBoxStyle;
class CDrawingLegendItemStyle;
class CShadowStyle;
class CTextStyle;
class XIterator;
class XVariant;

class XChDrawingLegendItem : public virtual XObj
{
public:
    /// The item's position in its legend.
    virtual int GetId() = 0;
    /// The rule the item stands for and the rule flags (members of the style asked for).
    virtual bool GetStyle(CDrawingLegendItemStyle &style) = 0;
    /// The text the entry shows: the rule's name when the item says so, else its own name.
    virtual void GetDisplayText(XVariant &out) = 0;
    /// The look of the sample box and its text, with the parts taken from the rule.
    virtual bool GetBoxStyle(CBoxStyle &style) = 0;
    virtual bool GetBoxShadowStyle(CShadowStyle &style) = 0;
    virtual bool GetTextStyle(CTextStyle &style) = 0;
    virtual bool GetTextShadowStyle(CShadowStyle &style) = 0;
};

class XChDrawingLegend : public virtual XObj
{
public:
    /// Makes a fresh edit copy (deleting an older one); false and null on an edit copy.
    virtual bool CreateEditCopy(XPtr<XChDrawingLegend> *out) = 0;
    /// Deletes the legend's edit copy; false for anything else.
    virtual bool DiscardEditCopy(XChDrawingLegend *copy) = 0;
    /// Replaces the legend's items by those of its edit copy, in the caller's undo step.
    virtual bool ApplyEditCopy(XChDrawingLegend *copy) = 0;
    /// The items in display order.
    virtual void GetItems(XPtr<XIterator> *out) = 0;
    /// Appends a new item with the default look.
    virtual bool AddItem(XPtr<XChDrawingLegendItem> *out) = 0;
    /// Deletes an item of this legend; false for anything else.
    virtual bool RemoveItem(XChDrawingLegendItem *item) = 0;
    /// The item at that position.
    virtual bool FindItem(int id, XPtr<XChDrawingLegendItem> *out) = 0;
};

} // namespace kvx
