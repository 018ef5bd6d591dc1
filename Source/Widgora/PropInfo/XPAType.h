#pragma once
// CXPAType<T>: a catalogue row bound to one member of its category's style: a working value of
// type T and the member's address. Loading (doExchange true) copies member to value, storing
// copies value to member. setTyped stores a new value and hands it on (onStoreCtl), which does
// nothing beyond the value for a disabled row.

#include "Widgora/PropInfo/XPropAttr.h"

namespace kvx {

template <class T> class CXPAType : public CXPropAttr
{
public:
    CXPAType(T *member, long flag, T initial = T())
        : CXPropAttr(flag)
        , m_value(initial)
        , m_member(member)
    {}

    void doExchange(bool load) override
    {
        if (!m_member)
            return;
        if (load)
            m_value = *m_member;
        else
            *m_member = m_value;
    }
    const T &value() const { return m_value; }
    /// The new value, stored at once.
    void setTyped(const T &value)
    {
        m_value = value;
        onStoreCtl();
    }

protected:
    T m_value;
    T *m_member;
};

} // namespace kvx
