#pragma once

// The two generations of box layouts as the project hands them out: the version 5 layout
// (class -19) and the version 6 layout (class 4010). The host's backing services convert one
// into the other (XBacking::ConvertBoxLayout).
//
// A version 6 layout is a grid of cells, each an ordered list of items; every object of the
// layout (root, cell, item) answers ILSInfo, and a layout is itself an item, which lets it
// sit in a cell of another layout as a sub-box. The chart library's layout engine walks the
// grid through the narrow faces of namespace nsLayoutBox. Every operation has a body that
// answers "nothing" so that stand-ins need only say what they show.

#include "Smorvale/Model/XLayout5.h"
#include "Smorvale/Model/XObj.h"

#include <QString>

namespace kvx {
class XIterator;
class XProperty;
class XChFieldDef;
class CBoxStyle;
class CShadowStyle;
class CZtImageStyle;
} // namespace kvx


class IXFieldAssigner;

namespace kvxl6 {
class ILSInfo;
class ILSItem;
class ILSCell;
class ILSBoxLayout;
} // namespace kvxl6

namespace nsLayoutBox {

/// An item as the layout engine sees it.
class ITerm
{
public:
    virtual kvxl6::ILSItem *GetLSItem() = 0;

protected:
    ~ITerm() = default;
};

/// A cell as the layout engine sees it.
class ICell
{
public:
    /// Columns into `columns`, rows into `rows`; answers the rows.
    virtual int GetSpans(int *columns, int *rows) = 0;
    /// The items to lay out; an editable empty cell offers its format item.
    virtual int GetItemCount() = 0;
    virtual ITerm *GetTermAt(int index) = 0;
    virtual bool IsFree() = 0;
    virtual kvxl6::ILSCell *GetLSCell() = 0;

protected:
    ~ICell() = default;
};

/// A grid as the layout engine sees it.
class IForm
{
public:
    /// Area 0: rows or columns of the inner grid; -1/-2 the rows below, -3/-4 the rows above
    /// (as columns: 1 when there are rows, else 0).
    virtual int GetCount(int area, bool rows) = 0;
    virtual ICell *GetCell(int row, int column) = 0;
    /// One width per inner column into `widths` (-1 where none is stored); `*peer` whether the
    /// box takes its peers' widths; answers whether the stored widths are used.
    virtual bool GetColumnWidths(double *widths, bool *peer) = 0;
    virtual kvxl6::ILSBoxLayout *GetLSBoxLayout() = 0;

protected:
    ~IForm() = default;
};

} // namespace nsLayoutBox

namespace kvxl6 {

/// What a layout object is: 0 item, 1 cell, 2 box layout.
enum ELSKind : int { lskItem = 0, lskCell = 1, lskBoxLayout = 2 };

/// Kind of a layout: 2 a nested sub-box; on a top-level layout 1 while the sub-box template
/// is placed in a cell, else 0.
enum EL6Type : int { l6Plain = 0, l6WithSubBox = 1, l6SubBox = 2 };

class ILSInfo : public virtual kvx::XObj
{
public:
    virtual int GetKind() { return -1; }
    virtual bool IsFree() { return false; }
    virtual bool IsEditable() { return false; }
    /// Whether `other` lays out the same way. By default an object equals only itself.
    virtual bool IsEqual(kvx::XObj *other) { return other == static_cast<kvx::XObj *>(this); }
    virtual bool Assign(kvx::XObj * /*other*/) { return false; }
    /// Fills `style` when its class is one the object answers.
    virtual bool GetStyle(kvx::XProperty * /*style*/) { return false; }
    virtual bool SetStyle(kvx::XProperty * /*style*/) { return false; }
    /// The enclosing object (cell of an item, layout of a cell), or null.
    virtual ILSInfo *GetParent() { return nullptr; }
};

class ILSItem : public virtual ILSInfo, public nsLayoutBox::ITerm
{
public:
    kvxl6::ILSItem *GetLSItem() override { return this; }

    /// 0 field item, -1 free item, -2 sub-box, -4 top-level layout.
    virtual int GetType() { return -1; }
    /// The field definition shown (one reference into `out`) and its id; -1 and null for none.
    virtual int GetFieldDef(kvx::XChFieldDef **out)
    {
        if (out)
            *out = nullptr;
        return -1;
    }
    /// The hot-spot profile (one reference into `out`) and its id; -1 and null for none.
    virtual int GetProfile(kvx::XObj **out)
    {
        if (out)
            *out = nullptr;
        return -1;
    }
    virtual bool GetImageShadow(kvx::CShadowStyle & /*style*/) { return false; }
    virtual bool SetImageShadow(const kvx::CShadowStyle & /*style*/) { return false; }
    virtual bool GetImageStyle(kvx::CZtImageStyle & /*style*/) { return false; }
    virtual bool SetImageStyle(const kvx::CZtImageStyle & /*style*/) { return false; }
    /// Edge 1 left, 2 top, 3 right, 4 bottom.
    virtual bool GetBorder(int /*edge*/, kvx::CBoxStyle & /*style*/) { return false; }
    virtual bool SetBorder(int /*edge*/, const kvx::CBoxStyle & /*style*/) { return false; }
    virtual bool GetFill(kvx::CBoxStyle & /*style*/) { return false; }
    virtual bool SetFill(const kvx::CBoxStyle & /*style*/) { return false; }
    virtual bool GetBoxShadow(kvx::CShadowStyle & /*style*/) { return false; }
    virtual bool SetBoxShadow(const kvx::CShadowStyle & /*style*/) { return false; }
    /// The position in its cell; -1 outside a cell.
    virtual int GetIndexInCell() { return -1; }
    virtual bool RemoveFromCell() { return false; }
    virtual void GetCaption(QString &out) { out.clear(); }
};

class ILSField : public virtual ILSItem
{
public:
    /// The caption shown before the value and a blank, when the item shows one.
    virtual bool GetPrefix(QString &out)
    {
        out.clear();
        return false;
    }
    virtual void GetPrefixText(QString &out) { out.clear(); }
    virtual void SetPrefixText(const QString & /*text*/) {}
};

class ILSCell : public virtual ILSInfo, public nsLayoutBox::ICell
{
public:
    /// One reference into `out`.
    virtual bool GetItem(int /*index*/, ILSItem **out)
    {
        if (out)
            *out = nullptr;
        return false;
    }
    /// Puts `item` (a palette entry, a template or an item of a cell) at `index`; the item
    /// that now stands there into `out` (one reference).
    virtual bool InsertItem(int /*index*/, ILSItem * /*item*/, ILSItem **out)
    {
        if (out)
            *out = nullptr;
        return false;
    }
    virtual bool RemoveItemAt(int /*index*/) { return false; }
    /// The row and column of the cell; answers its layout (not counted).
    virtual ILSBoxLayout *GetPosition(int *row, int *column)
    {
        if (row)
            *row = 0;
        if (column)
            *column = 0;
        return nullptr;
    }

    // nsLayoutBox::ICell
    int GetSpans(int *columns, int *rows) override
    {
        if (columns)
            *columns = 0;
        if (rows)
            *rows = 0;
        return 0;
    }
    int GetItemCount() override { return 0; }
    nsLayoutBox::ITerm *GetTermAt(int) override { return nullptr; }
    bool IsFree() override { return false; }
    ILSCell *GetLSCell() override { return this; }
};

/// Maps palette keys and field definitions of one layout to those of another project's.
class IL6KeyMapper
{
public:
    /// The key to use in the target; -1 skips the item.
    virtual int MapKey(int key) = 0;
    /// The counterpart of a field definition that a free item shows; null when there is none.
    virtual kvx::XObj *MapFieldDef(kvx::XObj *fieldDef) = 0;

protected:
    ~IL6KeyMapper() = default;
};

class ILSBoxLayout : public virtual ILSItem, public nsLayoutBox::IForm
{
public:
    /// Fills `target` with a copy of this layout, every field id mapped through `assigner`
    /// (kept as it is without one). False, `target` unchanged, for a layout that cannot copy
    /// its content.
    virtual bool CopyInto(ILSBoxLayout * /*target*/, IXFieldAssigner * /*assigner*/)
    {
        return false;
    }
    /// The field definitions the layout shows, once per place that shows one, into `out` (one
    /// reference for the caller); false and null for a layout that shows no field.
    virtual bool GetFieldDefs(kvx::XIterator **out)
    {
        if (out)
            *out = nullptr;
        return false;
    }

    virtual int GetL6Type() { return l6Plain; }
    virtual void Compact() {}
    virtual void CopyGridTo(ILSBoxLayout * /*target*/, IL6KeyMapper * /*mapper*/) {}
    virtual int GetTopId() { return -1; }
    /// One reference into `out` for each of the copies.
    virtual bool Clone(ILSBoxLayout **out) { return none(out); }
    virtual bool MakeSubBoxCopy(ILSBoxLayout **out, bool /*keepOuter*/) { return none(out); }
    virtual bool CloneSimple(ILSBoxLayout **out) { return none(out); }
    virtual bool GetCell(int /*row*/, int /*column*/, ILSCell **out)
    {
        if (out)
            *out = nullptr;
        return false;
    }
    virtual bool InsertRow(int /*index*/, int /*area*/) { return false; }
    virtual bool RemoveRow(int /*index*/, int /*area*/) { return false; }
    virtual bool InsertColumn(int /*index*/) { return false; }
    virtual bool RemoveColumn(int /*index*/) { return false; }
    virtual bool GetPaletteItems(kvx::XIterator **out)
    {
        if (out)
            *out = nullptr;
        return false;
    }
    virtual bool GetItemByKey(int /*key*/, ILSItem **out)
    {
        if (out)
            *out = nullptr;
        return false;
    }
    virtual bool RemoveFieldDefItems(kvx::XObj * /*fieldDef*/, bool /*remove*/) { return false; }
    virtual bool RemoveItem(ILSItem * /*item*/) { return false; }
    virtual bool PlaceFieldDef(kvx::XObj * /*fieldDef*/, int *cellKey)
    {
        if (cellKey)
            *cellKey = -1;
        return false;
    }
    virtual bool RemoveProfileRefs(kvx::XObj * /*profile*/) { return false; }
    virtual bool RemoveCriteriaRefs(kvx::XObj * /*criteria*/) { return false; }
    virtual int FindFieldAbove(int /*cellKey*/) { return -1; }
    virtual void ReleasePalette() {}

    // nsLayoutBox::IForm
    int GetCount(int, bool) override { return 0; }
    nsLayoutBox::ICell *GetCell(int, int) override { return nullptr; }
    bool GetColumnWidths(double *, bool *peer) override
    {
        if (peer)
            *peer = false;
        return false;
    }
    ILSBoxLayout *GetLSBoxLayout() override { return this; }

private:
    static bool none(ILSBoxLayout **out)
    {
        if (out)
            *out = nullptr;
        return false;
    }
};

/// The cell key of (row, column): both halves are signed 16-bit values.
constexpr int CellKey(int row, int column)
{
    return static_cast<int>((static_cast<unsigned>(row) << 16) |
                            (static_cast<unsigned>(column) & 0xFFFFu));
}
constexpr int RowOfKey(int key)
{
    return key >> 16;
}
constexpr int ColumnOfKey(int key)
{
    return static_cast<short>(key & 0xFFFF);
}

} // namespace kvxl6

/// The property ids an object of the version 6 layout answers: code = kind << 16 | (type &
/// 0xFFFF). Answers their count and points `ids` at a static list (null for none).
extern "C" int XGetL6PropIds(int code, const int **ids);
