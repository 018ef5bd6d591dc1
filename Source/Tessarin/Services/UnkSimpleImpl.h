#pragma once
// CUnkSimpleImpl: the smallest reference-counted object of the component model: it answers no
// interface requests and destroys itself when its last reference is given back. The count is
// atomic: a link opener's helper is taken on the user-interface thread and given back on the
// worker that opened the link.

#include <QtCore/QUuid>

#include <atomic>
#include <cstdint>

namespace kvx {

class CUnkSimpleImpl
{
public:
    /// E_NOTIMPL: what QueryInterface answers.
    static constexpr std::int32_t kNotImplemented = static_cast<std::int32_t>(0x80004001u);

    CUnkSimpleImpl() = default;
    CUnkSimpleImpl(const CUnkSimpleImpl &) = delete;
    CUnkSimpleImpl &operator=(const CUnkSimpleImpl &) = delete;

    /// Answers kNotImplemented for every request and clears the answer.
    virtual std::int32_t QueryInterface(const QUuid &iid, void **object);
    /// Adds one reference; the new count.
    virtual unsigned long AddRef();
    /// Gives one back, destroying the object at zero; the new count.
    virtual unsigned long Release();

protected:
    /// Only Release destroys the object (it starts with one reference, its maker's).
    virtual ~CUnkSimpleImpl() = default;

private:
    std::atomic<unsigned long> m_refCount{1};
};

} // namespace kvx
