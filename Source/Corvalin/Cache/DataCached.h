#pragma once

// CDataCached: the base of the shared format objects (picture, amount, money, font, text,
// arrow, line, background, box, shadow, sub-chart and spacing formats, box layouts). They are
// owned by the project, compared by value and referred to by id: objects with equal formats
// share one. A format object never changes once it is shared, except when a reader fills it or
// undo and redo write a field back, and then the project's cache files it under its new value.

#include "Corvalin/Model/DataUnknown.h"

#include <cstddef>

namespace kvx {

class CDataCached : public CDataUnknown
{
public:
    /// The load-state mark every format object carries.
    static constexpr int cachedMark = 0x00800000;

    /// Whether the stored members equal those of `other` (a property object of the matching
    /// kind or another format object of the class).
    virtual bool IsEqual(XObj *other) = 0;
    /// Reports the format's fields.
    virtual void WriteOwnFields(XAction &action) = 0;
    /// Stores one field.
    virtual void ReadField(int tag, const void *data, int count) = 0;
    /// A hash of the members that IsEqual compares exactly; members compared with a tolerance
    /// stay out of it. Equal objects must give equal hashes.
    virtual std::size_t HashKey() = 0;

    CDataCached *AsCached() override { return this; }

    /// ReadField, then the cache files the object under its new value; answers 4.
    int ExchAttr(int tag, const void *data, int count) override;
    /// WriteOwnFields and the end mark.
    void WriteFields(XAction &action) override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;

protected:
    CDataCached(CDataUnknown *holder, int id);
    ~CDataCached() override;
};

} // namespace kvx
