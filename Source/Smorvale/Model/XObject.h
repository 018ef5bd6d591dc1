#pragma once

// XObject: the identity and value of a persistent chart element as other layers see it: its
// project-wide 64-bit key, whether it has been deleted, its project, its name and value, and
// eight object flags that callers keep on it.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class XProject;
class XVariant;

class XObject : public virtual XObj
{
public:
    /// The key of "no key": every bit set.
    static constexpr std::int64_t noKey = -1;

    /// A key identifying the element across its project: the class id of the key's space in
    /// the high half, the key number in the low half; noKey when the element has none.
    virtual std::int64_t GetKey64() = 0;
    /// True once the element has been removed from the chart (it may still be referenced,
    /// for instance by undo).
    virtual bool IsDeleted() = 0;
    /// The project the element belongs to; null when it belongs to none.
    virtual XProject *GetProject() = 0;
    /// Whether the element carries a name.
    virtual bool HasName() = 0;
    /// The element's name; read as text (empty unless it is of text kind).
    virtual void GetDisplayName(XVariant &out) = 0;
    /// The element's value, after making sure its content is present; false and an empty value
    /// when it has none.
    virtual bool GetValueWatched(XVariant &out) = 0;
    /// Sets (on) or clears the object flags named by `bits`; only the mask 0xFF00 counts.
    virtual void SetFlags(unsigned bits, bool on) = 0;
    /// The object flags (mask 0xFF00).
    virtual unsigned GetFlags() = 0;
};

} // namespace kvx
