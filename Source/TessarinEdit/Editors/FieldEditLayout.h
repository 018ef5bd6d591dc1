#pragma once

// CFieldEditLayout: the copy of a box's version-6 layout that the field editor changes while
// it edits a label or field of the box: the item in the copy that stands for the edited
// element, its cell's fill and borders, and the label's looks. The copy reaches the model only
// as the position's layout style, written through the editor's owner when the edit ends.

#include "Smorvale/Model/XPtr.h"

namespace kvxl6 {
class ILSBoxLayout;
class ILSItem;
} // namespace kvxl6

namespace kvx {

class CBackground;
class CBoxStyle;
class CPosition;
class CShadowStyle;
class CTextStyle;
class CZTBox;
class CZTLabel;
class ITextObjectChangesController;

class CFieldEditLayout
{
public:
    CFieldEditLayout();
    ~CFieldEditLayout();
    CFieldEditLayout(const CFieldEditLayout &) = delete;
    CFieldEditLayout &operator=(const CFieldEditLayout &) = delete;

    /// Copies the layout of `box`'s position and finds the item of `label` in it (in the copy's
    /// sub-box for a label of a sub-box's nested layout); false (and nothing kept) for a box
    /// without a plain version-6 layout of its own, a label outside a cell or one nested
    /// deeper.
    bool Make(CZTLabel *label, CZTBox *box);
    bool HasItem() const { return m_item.Get() != nullptr; }
    kvxl6::ILSItem *GetItem() const { return m_item.Get(); }
    kvxl6::ILSBoxLayout *GetLayout() const { return m_layout.Get(); }

    /// The item's cell fill into `fill`; false without an item or a fill.
    bool GetBackground(CBackground &fill) const;
    bool SetBackground(const CBackground &fill);
    /// Gives the cell of another label of the same box (one of the top layout's cells) the
    /// fill in this copy, so that several cells change in one write; false when its item is
    /// not found.
    bool SetBackgroundOf(CZTLabel *label, const CBackground &fill);
    /// Reads (`get`) or sets the border of `edge` (1 left, 2 top, 3 right, 4 bottom). A border
    /// set takes the colour of the first coloured border the cell already has, and the items
    /// touching that edge get it too. False without an item.
    bool GetSetBorder(CBoxStyle &style, int edge, bool get);
    /// Gives the item the looks a label was given while edited (into the copy only).
    void SetLabelLooks(const CTextStyle *style, const CShadowStyle *shadow);
    /// Writes the copy as the position's layout through `owner`; false without one.
    bool WriteLayout(ITextObjectChangesController *owner);

private:
    XPtr<kvxl6::ILSBoxLayout> m_layout;
    XPtr<kvxl6::ILSItem> m_item;
    CPosition *m_position = nullptr;
};

} // namespace kvx
