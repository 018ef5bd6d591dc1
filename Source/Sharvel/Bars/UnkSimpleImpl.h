#pragma once
// CUnkSimpleImpl: a counted shared object without interfaces, the base of the toolbar
// initialisers. The count starts at 1 (the maker's reference); Release deletes the object
// when it reaches 0. Not safe across threads (the bars live on the user-interface thread).

#include <cstdint>

namespace kvx::nmZTUI {

class CUnkSimpleImpl
{
public:
    /// The answer to every interface question.
    static constexpr std::uint32_t kNotImplemented = 0x80004001u;

    CUnkSimpleImpl() = default;
    CUnkSimpleImpl(const CUnkSimpleImpl &) = delete;
    CUnkSimpleImpl &operator=(const CUnkSimpleImpl &) = delete;
    virtual ~CUnkSimpleImpl() = default;

    /// No interface is offered: `object` becomes none.
    std::uint32_t QueryInterface(const void *interfaceId, void **object);
    std::uint32_t AddRef() { return ++m_nRefCount; }
    /// The count after the release; 0 when the object was deleted.
    std::uint32_t Release();

private:
    std::uint32_t m_nRefCount = 1;
};

/// A reference to a counted object: adds one when it takes the object, releases it when it
/// lets go.
template <typename T> class CUnkRef
{
public:
    CUnkRef() = default;
    explicit CUnkRef(T *object)
        : m_p(object)
    {
        if (m_p)
            m_p->AddRef();
    }
    CUnkRef(const CUnkRef &other)
        : CUnkRef(other.m_p)
    {}
    CUnkRef &operator=(const CUnkRef &other)
    {
        Reset(other.m_p);
        return *this;
    }
    ~CUnkRef() { Reset(nullptr); }

    void Reset(T *object)
    {
        if (object == m_p)
            return;
        if (object)
            object->AddRef();
        T *old = m_p;
        m_p = object;
        if (old)
            old->Release();
    }
    T *Get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T *m_p = nullptr;
};

} // namespace kvx::nmZTUI
