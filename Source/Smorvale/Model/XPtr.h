#pragma once

// XPtr<T>: the counted holder of a model object. It owns exactly one reference of the object it
// holds (or holds null) and converts between interfaces only by checked casts, so that an
// object that is not a T never ends up in an XPtr<T>.
//
// Every engine file includes this header: keep it free of heavy includes.

#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XObj.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace kvx {

// How an XObj is cast to T. The default is a run-time cast across the class tree (through the
// virtual XObj base), remembered for the object's class (CachedCast). A class the model answers by
// one of XObj's casts specialises this to use that cast; a T that no model object can be
// specialises `cast` to answer null.
template <class T> struct XCastTraits
{
    static T *cast(XObj *object) { return CachedCast<T>(object); }
};

// Persistent objects are found by XObj's own cast, never by the run-time type.
template <> struct XCastTraits<CDataUnknown>
{
    static CDataUnknown *cast(XObj *object) { return object->AsDataUnknown(); }
};

template <> struct XCastTraits<XObj>
{
    static XObj *cast(XObj *object) { return object; }
};

template <class T> bool QueryFrom(XObj *source, XPtr<T> *out);

// What `&holder` gives: usable both where a T** out-parameter is expected (operations that
// store one counted reference, such as an iterator's next) and where an XPtr<T>* is expected.
// A callee that stores into a T** does not release what was there, so the holder is emptied
// before its raw address is handed out instead of leaking the reference it held.
template <class T> class XPtrOut
{
public:
    explicit XPtrOut(XPtr<T> *holder) noexcept
        : m_holder(holder)
    {}
    operator XPtr<T> *() const noexcept { return m_holder; }
    operator T **() const { return m_holder->rawAddress(); }

private:
    XPtr<T> *m_holder;
};

template <class T> class XPtr
{
public:
    using element_type = T;

    XPtr() noexcept = default;
    XPtr(std::nullptr_t) noexcept {}

    XPtr(T *object)
        : m_p(object)
    {
        if (m_p)
            toObj(m_p)->AddRef();
    }

    // The casting constructor: null when the object is not a T.
    explicit XPtr(XObj *object) requires(!std::is_same_v<T, XObj>)
    {
        QueryFrom(object, std::addressof(*this));
    }

    XPtr(const XPtr &other)
        : XPtr(other.m_p)
    {}

    XPtr(XPtr &&other) noexcept
        : m_p(std::exchange(other.m_p, nullptr))
    {}

    // From a holder of another interface: implicit when U is a T, otherwise a checked cast
    // that gives null for an object that is not a T.
    template <class U>
    requires(!std::is_same_v<U, T>) explicit(!std::is_convertible_v<U *, T *>)
        XPtr(const XPtr<U> &other)
    {
        if constexpr (std::is_convertible_v<U *, T *>)
            Assign(other.Get());
        else
            QueryFrom(other.Get() ? static_cast<XObj *>(other.Get()) : nullptr,
                      std::addressof(*this));
    }

    ~XPtr()
    {
        if (m_p)
            toObj(m_p)->Release();
    }

    XPtr &operator=(const XPtr &other)
    {
        Assign(other.m_p);
        return *this;
    }

    XPtr &operator=(XPtr &&other) noexcept
    {
        if (this != std::addressof(other)) {
            T *old = std::exchange(m_p, std::exchange(other.m_p, nullptr));
            if (old)
                toObj(old)->Release();
        }
        return *this;
    }

    XPtr &operator=(T *object)
    {
        Assign(object);
        return *this;
    }

    XPtr &operator=(std::nullptr_t)
    {
        Release();
        return *this;
    }

    /// Holds `object` instead: the new reference is taken before the old one is dropped, so
    /// assigning the object already held keeps it alive. Answers the new pointer.
    T *Assign(T *object)
    {
        if (object)
            toObj(object)->AddRef();
        T *old = m_p;
        m_p = object;
        if (old)
            toObj(old)->Release();
        return object;
    }

    /// Drops the reference; the holder is null before the object's Release runs, so code that
    /// the destruction triggers never sees a dangling holder.
    void Release()
    {
        if (T *old = std::exchange(m_p, nullptr))
            toObj(old)->Release();
    }

    /// Hands the reference over to the caller and leaves the holder null.
    [[nodiscard]] T *Detach() noexcept { return std::exchange(m_p, nullptr); }

    /// Takes over a reference the caller already owns (no AddRef).
    void Attach(T *object)
    {
        T *old = std::exchange(m_p, object);
        if (old)
            toObj(old)->Release();
    }

    T *Get() const noexcept { return m_p; }
    T *operator->() const noexcept { return m_p; }
    T &operator*() const noexcept { return *m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

    /// The holder as an out-parameter (see XPtrOut). Use std::addressof for the plain address.
    XPtrOut<T> operator&() noexcept { return XPtrOut<T>(std::addressof(*this)); }

    /// The address of the held pointer, emptied first: for callees that store one counted
    /// reference through a T** without releasing what was there.
    T **rawAddress()
    {
        Release();
        return std::addressof(m_p);
    }

    /// True when the held object is `object` by model identity (its XObj address); a null
    /// holder equals only null.
    bool Equals(const XObj *object) const noexcept
    {
        return (m_p ? static_cast<const XObj *>(toObj(m_p)) : nullptr) == object;
    }

    template <class U> bool Equals(const XPtr<U> &other) const noexcept
    {
        return Equals(other.Get() ? static_cast<const XObj *>(other.Get()) : nullptr);
    }

    bool IsNull() const noexcept { return m_p == nullptr; }

private:
    static XObj *toObj(T *object) noexcept { return static_cast<XObj *>(object); }

    template <class U> friend bool QueryFrom(XObj *source, XPtr<U> *out);

    T *m_p = nullptr;
};

template <class T, class U> bool operator==(const XPtr<T> &a, const XPtr<U> &b) noexcept
{
    return a.Equals(b);
}

template <class T> bool operator==(const XPtr<T> &a, std::nullptr_t) noexcept
{
    return a.IsNull();
}

/// Casts `source` to T. With `out`, the result is stored there holding its own reference
/// (what `out` held is released); without, no reference is taken. Answers whether the cast gave
/// an object; a null source gives false and null.
template <class T> bool QueryFrom(XObj *source, XPtr<T> *out)
{
    T *result = source ? XCastTraits<T>::cast(source) : nullptr;
    if (out)
        out->Assign(result);
    return result != nullptr;
}

template <class T> bool QueryFrom(XObj *source, XPtrOut<T> out)
{
    return QueryFrom(source, static_cast<XPtr<T> *>(out));
}

} // namespace kvx
