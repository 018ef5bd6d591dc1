#pragma once

// CL5Element: what the elements of a version 5 layout share (cells, rows, items, grid
// lines). An element's id is its place: the key of a cell or line, the index of a row or item
// in its parent (renumbered when the parent changes), 0x7FFF for a placeholder. Styles are
// kept as references to the project's shared format records. Property and value changes
// apply only while the layout is not sealed.

#include "Corvalin/BoxLayouts/LayoutChildList.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XLayout5.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace kvx {

class CBoxLayout;
class XAction;
class CLineStyle;
class CLSItemStyle;
class CShadowStyle;
class CTextStyle;

class CL5Element : public CDataHolded
{
public:
    /// Where a new element is carved: the object blocks of its layout (L6ObjectBlock.h), or
    /// the heap alone when it stands under none.
    struct Place
    {
        CBoxLayout *layout = nullptr;
    };
    /// The place of a new element under `holder` (the layout, or an element of it).
    static Place PlaceUnder(CDataUnknown *holder);
    static void *operator new(std::size_t size, Place place) noexcept;
    static void *operator new(std::size_t size) noexcept { return operator new(size, Place{}); }
    static void operator delete(void *object) noexcept;
    static void operator delete(void *object, Place place) noexcept;

    /// The layout above the element, walking up its holders; null for none.
    CBoxLayout *Layout() const;
    /// Whether the element's layout exists and is not sealed.
    bool IsUnsealed() const;
    /// Gives the element the id of its new place (its parent's lists are the caller's).
    void Renumber(int id) { setObjectId(id); }
    /// Joins a new element (never attached) to its layout as Attach would, once the layout
    /// itself has put it in its place: the layout's cells and lines, which keep no id counter
    /// and no key, so that neither the holder's acceptance nor the factory's bookkeeping has
    /// anything to add.
    void AttachPlaced()
    {
        clearStateBits(dsDeleted | dsNew);
        setStateBits(dsAttached | dsUnmarked);
    }

    /// Attach as every object's, without the factory's bookkeeping for a new element: the
    /// element classes keep no id counter and no key.
    bool Attach() override;
    bool HasName() override { return false; }
    void GetDisplayName(XVariant &out) override;

    /// The element as a CL5Element when it is one of the six element classes.
    static CL5Element *Of(CDataUnknown *object);
    /// The element's interface face.
    static kvxls::ILSInfo *Face(CDataUnknown *object);

    /// The shared line record equal to `style` (members 0x01 to 0x08), made when none is.
    XPtr<CDataUnknown> LineRecord(const CLineStyle &style);
    /// The shared record of class `classId` with id `id`, or null.
    CDataUnknown *FindRecord(int classId, int id) const;
    /// The same, answered by `held` without a look-up when `held` is that record and still
    /// stands in the element's project (a read record mostly names the record already held).
    CDataUnknown *FindRecord(int classId, int id, CDataUnknown *held) const;
    /// Reads a line record into `style`: members 0x01 to 0x08 from the record, 0x10 and 0x20
    /// empty, 0x40 zero.
    static bool ReadLine(CDataUnknown *record, CLineStyle &style);
    /// The style members of a property of kind `kind` kept by `record` into `property`.
    static bool ReadRecord(CDataUnknown *record, XProperty &property);

    /// Hands `object` out through `out` as the asked face: the old `*out` released, the new
    /// one (null when `object` is null or lacks the face) referenced. True when one was given.
    static bool HandOut(CDataUnknown *object, kvxls::ILSRow **out);
    static bool HandOut(CDataUnknown *object, kvxls::ILSItem **out);
    static bool HandOut(CDataUnknown *object, kvxls::ILSItemsRow **out);
    static bool HandOut(CDataUnknown *object, kvxls::ILSLine **out);
    static bool HandOut(CDataUnknown *object, kvxls::ILSCell **out);
    static bool HandOut(CDataUnknown *object, kvxls::ILSLabel **out);
    static bool HandOut(CDataUnknown *object, kvxls::ILSField **out);
    static bool HandOut(CDataUnknown *object, kvxls::ILSHSeparator **out);
    static bool HandOut(CDataUnknown *object, kvxls::ILSBoxLayout **out);

protected:
    CL5Element(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    ~CL5Element() override;

    /// A style as the element's own GetProp answers it, asked with the members `style` names;
    /// on a miss the members are cleared. `kind` is xpLineStyle, xpLSHorzLine or xpLSVertLine.
    bool AskLineStyle(int kind, CLineStyle &style);
    bool AskItemStyle(CLSItemStyle &style);
    bool AskShadowStyle(CShadowStyle &style);
    bool AskTextStyle(CTextStyle &style);

    /// GetProp of an element whose one property is the line style kept by `record`.
    bool ReadOwnLineProp(CDataUnknown *record, XProperty *property);
    /// SetProp of such an element: pattern, colour and width go to `record` (the line's
    /// direction is its own; callers never set it).
    void ApplyOwnLineProp(CDataUnknown *record, XProperty *property);

    /// Points `slot` at the shared record of class `classId` whose id the four bytes at
    /// `data` hold; an id the project does not hold leaves `slot` as it is.
    void TakeRecord(int classId, const void *data, XPtr<CDataUnknown> &slot) const;
    /// Writes the references to the present records of `records`.
    static void WriteReferences(XAction &action, std::initializer_list<CDataUnknown *> records);
    /// Writes the field `tag` with the id of `record`, -1 for none.
    static void WriteRecordId(XAction &action, int tag, CDataUnknown *record);

    /// The child list of a cell (its rows) or an items row (its items), in place order.
    using ChildList = CLayoutChildList;
    /// Whether two child lists hold equal children place by place.
    static bool EqualChildren(const ChildList &mine, const ChildList &theirs);
    /// Writes the children of `children` in place order.
    static void WriteChildList(XAction &action, const ChildList &children);
    /// The child at place `id` when it is of class `classId`, through `out` (released first).
    static bool FindInList(const ChildList &children, int classId, int id, XPtr<XObj> *out);
    /// Gives the children from place `from` on the ids of their places.
    static void RenumberFrom(ChildList &children, std::size_t from);
};

} // namespace kvx
