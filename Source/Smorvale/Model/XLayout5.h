#pragma once

// The faces of a version 5 box layout (class -19) and of the elements it is made of: the
// cells of its grid, the rows a cell holds (items rows and horizontal separators), the items
// an items row holds (labels and fields) and the grid lines between body rows and columns.
// Callers outside the chart engine (the legacy layout editor, older chart readers, the
// conversion between layout generations) reach a version 5 layout only through these.
//
// Every operation has a body that answers "nothing" so that stand-ins need only say what
// they show.

#include "Smorvale/Model/XObj.h"

namespace kvx {
class XIterator;
class XVariant;
class XChFieldDef;
class CLineStyle;
class CShadowStyle;
class CTextStyle;
class CLSItemStyle;
class CLSBoxLayoutStyle;
} // namespace kvx

namespace kvxls {

/// What an element is, as GetInfoKind answers.
enum ELSInfoKind : int { lsiLine = 0, lsiItem = 1, lsiRow = 2, lsiCell = 3, lsiLayout = 4 };

/// Key of a cell or grid line: the column in the high half, the row (or index) in the low
/// half, each a signed 16-bit value.
constexpr int Key5(int row, int column)
{
    return static_cast<int>((static_cast<unsigned>(column) << 16) |
                            (static_cast<unsigned>(row) & 0xFFFFu));
}
constexpr int RowOfKey5(int key)
{
    return static_cast<short>(key & 0xFFFF);
}
constexpr int ColumnOfKey5(int key)
{
    return static_cast<short>((static_cast<unsigned>(key) >> 16) & 0xFFFFu);
}

class ILSInfo : public virtual kvx::XObj
{
public:
    virtual int GetInfoKind() { return -1; }
    /// Value comparison with another element of the same class.
    virtual bool IsEqual(kvx::XObj * /*other*/) { return false; }
    /// Takes over the value of another element of the same class.
    virtual bool CopyFrom(kvx::XObj * /*other*/) { return false; }
};

class ILSLine : public virtual ILSInfo
{
public:
    virtual bool GetLineStyle(kvx::CLineStyle & /*style*/) { return false; }
    virtual bool IsActive() { return false; }
};

class ILSItemsRow;

class ILSItem : public virtual ILSInfo
{
public:
    /// 1 label, 0 field.
    virtual int GetItemKind() { return -1; }
    virtual bool GetFirstLineStyle(kvx::CLineStyle & /*style*/) { return false; }
    virtual bool GetSecondLineStyle(kvx::CLineStyle & /*style*/) { return false; }
    virtual bool GetItemStyle(kvx::CLSItemStyle & /*style*/) { return false; }
    virtual void GetText(kvx::XVariant & /*out*/) {}
    virtual bool GetOwnerRow(ILSItemsRow ** /*out*/) { return false; }
};

class ILSLabel : public ILSItem
{
public:
    virtual bool GetShadowStyle(kvx::CShadowStyle & /*style*/) { return false; }
    virtual bool GetTextStyle(kvx::CTextStyle & /*style*/) { return false; }
};

class ILSField : public ILSItem
{
public:
    /// The definition shown (null for none) into `out`; answers its id, or -1.
    virtual int GetFieldDef(kvx::XChFieldDef ** /*out*/) { return -1; }
    virtual bool GetCaption(kvx::XVariant & /*out*/) { return false; }
};

class ILSRow : public virtual ILSInfo
{
public:
    /// 1 items row, 0 separator.
    virtual int GetRowKind() { return -1; }
};

class ILSItemsRow : public ILSRow
{
public:
    virtual bool IsProportional() { return false; }
    virtual int GetWeight(int /*index*/) { return 1; }
    virtual int GetItemCount() { return 0; }
    virtual bool GetItem(int /*index*/, ILSItem ** /*out*/) { return false; }
    /// Kind 0 a field, 1 a label.
    virtual bool InsertItem(int /*index*/, int /*kind*/, ILSItem ** /*out*/) { return false; }
    virtual int RemoveItem(int /*index*/) { return 0; }
    virtual bool IsEmpty() { return true; }
};

class ILSHSeparator : public ILSRow, public ILSLine
{};

class ILSCell : public ILSInfo
{
public:
    virtual int GetRowCount() { return 0; }
    virtual bool IsEmpty() { return true; }
    virtual bool GetRow(int /*index*/, ILSRow ** /*out*/) { return false; }
    /// Kind 1 an items row, 0 a separator.
    virtual bool InsertRow(int /*index*/, int /*kind*/, ILSRow ** /*out*/) { return false; }
    virtual int RemoveRow(int /*index*/) { return 0; }
};

class ILSBoxLayout : public ILSInfo
{
public:
    virtual int GetId() { return -1; }
    virtual bool GetStyle(kvx::CLSBoxLayoutStyle & /*style*/) { return false; }
    virtual bool GetVertLine(int /*n*/, ILSLine ** /*out*/) { return false; }
    virtual bool GetHorzLine(int /*n*/, ILSLine ** /*out*/) { return false; }
    virtual bool GetCell(int /*row*/, int /*column*/, ILSCell ** /*out*/) { return false; }
    virtual bool InsertRow(int /*at*/) { return false; }
    virtual bool InsertColumn(int /*at*/) { return false; }
    virtual bool DeleteRow(int /*at*/) { return false; }
    virtual bool DeleteColumn(int /*at*/) { return false; }
    virtual bool CreateLabel(ILSLabel ** /*out*/, const char16_t * /*text*/) { return false; }
    virtual bool CreateField(ILSField ** /*out*/, kvx::XChFieldDef * /*def*/) { return false; }
    virtual bool CreateSeparator(ILSHSeparator ** /*out*/) { return false; }
    virtual bool GetFieldDefs(kvx::XIterator ** /*out*/) { return false; }
    virtual void Clone(ILSBoxLayout ** /*out*/) {}
    virtual bool RemoveFieldDef(kvx::XChFieldDef * /*def*/) { return false; }
    /// Answers the key of the cell that received the field.
    virtual int AddField(kvx::XChFieldDef * /*def*/) { return -1; }
    virtual int FindFieldAbove(int /*cellKey*/) { return -1; }
    virtual void Seal() {}
};

} // namespace kvxls
