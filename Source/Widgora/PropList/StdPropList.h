#pragma once
// CStdPropList: a set of properties with at most one property of each kind (EXProperty),
// handed out in ascending kind order through its iterator face. It holds one reference on
// each property; the list itself is not counted (AddRef and Release answer 1 and destroy
// nothing): its holder owns it. It may carry the event sink of the format sheets (not owned) and a flags
// word. Adding a kind already held intersects the held property with the new one (it keeps
// the members both agree on), so a list built over several objects shows what they share.

#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <map>

namespace kvx {

class IXPropEvent;

class CStdPropList : public XIterator
{
public:
    explicit CStdPropList(IXPropEvent *event = nullptr);
    CStdPropList(const CStdPropList &other);
    CStdPropList &operator=(const CStdPropList &other);
    ~CStdPropList() override;

    // XObj: the holder owns the list.
    unsigned long AddRef() override { return 1; }
    unsigned long Release() override { return 1; }

    /// Stores a property of a kind not held yet (one reference), or intersects the held one
    /// with it. False for none.
    bool AddProperty(XProperty *property);
    /// Stores the property in place of one of its kind (released).
    void StoreProperty(XProperty *property);
    /// Stores a duplicate of `property` in place of one of its kind, or the property itself
    /// when it cannot be duplicated: what a walk over another object's properties keeps.
    void StoreDuplicateOf(XProperty *property);
    /// Stores a duplicate of every property of `other` in place of one of its kind: a copy
    /// whose properties are its own.
    void StoreDuplicatesOf(const CStdPropList &other);
    /// Takes every property of `other` this list lacks; completes the held ones from it.
    void CompleteFrom(const CStdPropList &other);
    /// Drops the property of `id`; false when none is held.
    bool RemoveProperty(EXProperty id);
    /// The property of `id`; none.
    XProperty *Find(EXProperty id) const;
    void Clear();
    /// Fills `property` with `object`'s values of its kind through the object's property
    /// interface; without one (or with none of that kind) the property defines no member.
    static bool ReadFrom(XObj *object, XProperty &property);
    long Size() const { return long(m_props.size()); }

    IXPropEvent *GetEvent() const { return m_pEvent; }
    int GetFlags() const { return m_nFlags; }
    void SetFlags(int flags) { m_nFlags = flags; }

    // XIterator
    bool xiGetNext(XObj **out) override;
    bool xiRestart() override;
    long xiGetSize() override { return Size(); }

private:
    std::map<EXProperty, XPtr<XProperty>> m_props;
    std::map<EXProperty, XPtr<XProperty>>::const_iterator m_cursor;
    IXPropEvent *m_pEvent = nullptr;
    int m_nFlags = 0;
};

} // namespace kvx
