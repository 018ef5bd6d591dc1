#pragma once

// The root of every chart model object: one identity, five typed casts to the model's main
// interface families and an intrusive reference count.
//
// Every model interface and class inherits XObj virtually, so an object holds exactly one XObj
// subobject whatever it implements; the address of that subobject is the object's identity.
// Objects are never deleted by their users: the Release that drops the last reference
// destroys the object.

#include "Smorvale/Model/ModelFwd.h"

#include <atomic>
#include <cstdint>

namespace kvx {

class XObj
{
public:
    // The operations below keep this order: later interfaces and the persistent base rely on
    // every model object answering the same eight operations.

    /// The object as a box-layout item, or null.
    virtual kvxl6::ILSItem *AsLayoutItem() { return nullptr; }
    /// The object as a persistent object, or null.
    virtual CDataUnknown *AsDataUnknown() { return nullptr; }
    /// The object as a field definition, or null.
    virtual XChFieldDef *AsFieldDef() { return nullptr; }
    /// The object as a property, or null.
    virtual XProperty *AsProperty() { return nullptr; }
    /// The object as an iterator, or null.
    virtual XIterator *AsIterator() { return nullptr; }

    /// Takes one reference; answers the count after the increment.
    virtual unsigned long AddRef() = 0;
    /// Drops one reference; answers the count after the decrement, 0 when the object was
    /// destroyed by this call.
    virtual unsigned long Release() = 0;

protected:
    XObj() = default;
    XObj(const XObj &) = default;
    XObj &operator=(const XObj &) = default;
    // Protected: users drop references instead of deleting. Implementations destroy the
    // whole object through this virtual destructor.
    virtual ~XObj() = default;
};

// The interlocked reference count of transient model objects (iterators, the property copier,
// selectors, value maps). Persistent objects derive from it too and replace AddRef and Release
// by plain counting versions.
class CObj : public virtual XObj
{
public:
    unsigned long AddRef() override;
    unsigned long Release() override;

    /// The number of references held right now (for diagnostics and tests).
    long refCount() const { return m_refCount.load(std::memory_order_relaxed); }

protected:
    CObj() = default;
    // A copy is a new object: it starts unowned whatever the source's count was.
    CObj(const CObj &other)
        : XObj(other)
    {}
    CObj &operator=(const CObj &) { return *this; }
    ~CObj() override;

    /// Persistent objects count without interlocking; they reach the field through these.
    std::int32_t plainCount() const { return m_refCount.load(std::memory_order_relaxed); }
    void setPlainCount(std::int32_t count) { m_refCount.store(count, std::memory_order_relaxed); }
    /// Use pins (CDataUseGuard) change even a persistent count with interlocked operations;
    /// answers the count after the change. Never destroys.
    std::int32_t pinAdd(std::int32_t delta)
    {
        return m_refCount.fetch_add(delta, std::memory_order_acq_rel) + delta;
    }

private:
    /// 0 right after construction; changed only by interlocked operations in AddRef/Release.
    std::atomic<std::int32_t> m_refCount{0};
};

} // namespace kvx
