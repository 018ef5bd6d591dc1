#pragma once

// CL5Element: what the elements of a version 5 layout share (cells, rows, items, grid
// lines). An element's id is its place: the key of a cell or line, the index of a row or item
// in its parent (renumbered when the parent changes), 0x7FFF for a placeholder. Styles are
// kept as references to the project's shared format records. Property and value changes
// apply only while the layout is not sealed.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XLayout5.h"

namespace kvx {

class CBoxLayout;
class CLineStyle;

class CL5Element : public CDataHolded
{
public:
    /// The layout above the element, walking up its holders; null for none.
    CBoxLayout *Layout() const;
    /// Whether the element's layout exists and is not sealed.
    bool IsUnsealed() const;
    /// Gives the element the id of its new place (its parent's lists are the caller's).
    void Renumber(int id) { setObjectId(id); }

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
    /// Reads a line record into `style`: members 0x01 to 0x08 from the record, 0x10 and 0x20
    /// empty, 0x40 zero.
    static bool ReadLine(CDataUnknown *record, CLineStyle &style);
    /// The style members of a property of kind `kind` kept by `record` into `property`.
    static bool ReadRecord(CDataUnknown *record, XProperty &property);

protected:
    CL5Element(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    ~CL5Element() override;
};

} // namespace kvx
