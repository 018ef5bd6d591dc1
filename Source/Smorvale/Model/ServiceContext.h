#pragma once

// CServiceContext: the application's panels and services, each found by the interface it
// offers. The program registers its services when it starts; a panel registers what it offers
// when it is made and takes it back when it goes. A library asks for an interface by its type
// and gets null when nobody offers it, so a new panel needs no new getter anywhere.
//
// The context does not own what it holds: whoever registers a pointer unregisters it before
// the object goes. One thread (the user interface's) fills and reads it.

#include <map>
#include <typeindex>
#include <typeinfo>

namespace kvx {

class CServiceContext
{
public:
    /// Makes `service` the one answer for interface `I` (null takes the entry away); answers
    /// the pointer it replaces, null when `I` had none.
    template <class I>
    I *Register(I *service)
    {
        return static_cast<I *>(Put(Key<I>(), service));
    }
    /// Takes the entry for `I` away when it still is `service` (a panel that goes leaves a
    /// newer registration of another panel alone); answers whether it was taken.
    template <class I>
    bool Unregister(I *service)
    {
        return Take(Key<I>(), service);
    }
    /// The object registered for interface `I`; null when nobody offers it.
    template <class I>
    I *Find() const
    {
        return static_cast<I *>(Get(Key<I>()));
    }
    /// How many interfaces are offered.
    std::size_t Count() const { return m_services.size(); }

private:
    // Keyed by the pointer type: its type information exists while `I` is only declared.
    template <class I>
    static std::type_index Key()
    {
        return std::type_index(typeid(I *));
    }
    void *Put(std::type_index key, void *service);
    bool Take(std::type_index key, void *service);
    void *Get(std::type_index key) const;

    std::map<std::type_index, void *> m_services;
};

} // namespace kvx
