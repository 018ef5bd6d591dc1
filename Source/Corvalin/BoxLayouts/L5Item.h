#pragma once

// CL5Item: what the two items of a version 5 layout share (labels and fields): two line
// records, the picture settings (source, size pair, the 11-bit option value) and the flags
// word. Changes apply only to an item in an items row of an unsealed layout; free-standing
// templates answer no properties and take no changes.

#include "Corvalin/BoxLayouts/L5Element.h"
#include "Corvalin/Styles/StyleGeometry.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CItemsRow;
class CLSItemStyle;

/// Where a label or a field keeps the members they share.
struct L5ItemTags
{
    int firstLine;
    int secondLine;
    int size;
    int pictureRecord;
    int pictureNumber;
    int flags;
};

class CL5Item : public CL5Element
{
    template <class Owner> friend struct CL5ItemRows;

public:
    static CL5Item *Of(CDataUnknown *object);

    /// The items row holding the item; null for a template.
    CItemsRow *OwnerRow() const;
    /// Whether changes apply: the item sits in an items row of an unsealed layout.
    bool IsChangeable() const;

    /// The item style (kind 22) of the item, as a label (`label`) or field answers it.
    void ReadItemStyle(CLSItemStyle &style, bool label) const;
    /// Applies the present members of an item style.
    void ApplyItemStyle(const CLSItemStyle &style, bool label);
    bool ReadLineProp(XProperty &property);
    void ApplyLineProp(XProperty &property, int tag);

    CDataUnknown *FirstLine() const { return m_firstLine.Get(); }
    CDataUnknown *SecondLine() const { return m_secondLine.Get(); }
    std::uint32_t Flags() const { return m_flags; }
    const CDSize &Size() const { return m_size; }

protected:
    CL5Item(CDataUnknown *holder, int id);
    ~CL5Item() override;

    /// The defaults of kinds 22, 20 and 21 (flags word without bit 15; a label also without
    /// bit 14), from `layout`, the item's own (Layout()), when it has one.
    void TakeDefaults(bool label, CBoxLayout *layout);
    bool EqualCommon(const CL5Item &other) const;
    void CopyCommon(const CL5Item &other);
    virtual const L5ItemTags &Tags() const = 0;
    // The readers of the records both items keep (their rows in L5RecordRows.h); the lines'
    // records are read by TakeRecord.
    /// The size pair (two doubles; a value that is no finite number is read as 0).
    void ReadSize(const void *data, int count);
    /// The picture's source record by id (none when the project holds no such record).
    void ReadPictureRecord(const void *data);
    void ReadPictureNumber(const void *data);
    void ReadFlags(const void *data);
    /// The weight (a byte, at least 1) of the row's entry at the item's place.
    void ReadWeight(const void *data);
    void WriteCommonHeader(XAction &action);
    void WriteLines(XAction &action);
    void WriteWeight(XAction &action);
    void WriteSizePictureFlags(XAction &action);
    void ReleaseCommon();

    XPtr<CDataUnknown> m_firstLine;
    XPtr<CDataUnknown> m_secondLine;
    XPtr<CDataUnknown> m_pictureRecord; ///< a picture source record, or null
    bool m_hasPictureNumber = false;
    std::int32_t m_pictureNumber = 0;
    CDSize m_size;
    std::uint32_t m_flags = 0;
};

} // namespace kvx
