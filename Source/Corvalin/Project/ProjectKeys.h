#pragma once

// CProjectKeys: the project's index of objects by their 64-bit key (class id in the high half,
// object id in the low half) and its unique-number counter.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <map>

namespace kvx {

class CProjectImpl;
class XObject;

class CProjectKeys final
{
public:
    explicit CProjectKeys(CProjectImpl &impl)
        : m_impl(impl)
    {}

    /// Files the object under its key (an object without one is ignored); a key of the
    /// project's own class raises the unique-number counter to its number.
    void RegisterKey(XObject *object);
    /// Drops the object's entry, unless another object took the key since.
    void UnregisterKey(XObject *object);
    /// The object registered under the key (not counted), or null.
    XObject *FindByUniqueKey(std::int64_t key) const;
    /// Raises the unique-number counter by one and answers it.
    int NextKeyNumber();
    /// Lowers the count of numbers for objects that are never stored by one and answers it
    /// (-1, -2, ...): those numbers stay apart from the stored ones and from the counter.
    int NextTransientKeyNumber() { return --m_transientNumber; }
    /// The last unique number handed out or registered.
    std::int32_t GetUniqueNumber() const;
    /// The highest unique number among the filed keys of the project's own class (0 when
    /// there is none): a look-up, not a walk.
    std::int32_t HighestNumber() const;
    /// Empties the index (it keeps the built-in criteria and expression group when asked).
    void Forget(bool keepShared);

private:
    CProjectImpl &m_impl;
    /// Counted, so that an object that goes without unregistering (below a deleted holder)
    /// never leaves a dangling entry; emptied when the project is emptied.
    std::map<std::int64_t, XPtr<XObject>> m_keys;
    /// An entry taken out empty, for the next key filed (an object given its stored number
    /// while it is read goes out under its fresh one and in again).
    std::map<std::int64_t, XPtr<XObject>>::node_type m_spare;
    /// Never reset: numbers of unstored objects stay unique for the project's life.
    std::int32_t m_transientNumber = 0;
};

} // namespace kvx
