#pragma once

// Iterators over a list or a keyed map that an owner object keeps. The iterator holds a
// reference on the owner, which keeps the container and its elements alive while the iterator
// lives. The owner's containers hold no null elements. The caller does not change a list
// while walking it.

#include "Smorvale/Model/XIterator.h"

#include <map>
#include <vector>

namespace kvx {

namespace detail {
template <class T> XObj *asObj(T *element)
{
    return element;
}
template <class T> XObj *asObj(const XPtr<T> &element)
{
    return element.Get();
}
} // namespace detail

// Over a sequence of T (raw pointers or XPtr<T>) owned by `owner`.
template <class T, class Container = std::vector<T *>>
class CListIterator : public CObj, public XIterator
{
public:
    CListIterator(XObj *owner, const Container &list)
        : m_owner(owner)
        , m_list(list)
        , m_position(list.begin())
    {}

    bool xiGetNext(XObj **out) override
    {
        if (m_position == m_list.end()) {
            *out = nullptr;
            return false;
        }
        XObj *element = detail::asObj(*m_position);
        ++m_position;
        if (element)
            element->AddRef();
        *out = element;
        return element != nullptr;
    }

    bool xiRestart() override
    {
        m_position = m_list.begin();
        return m_position != m_list.end();
    }

    long xiGetSize() override { return static_cast<long>(m_list.size()); }

protected:
    ~CListIterator() override = default;

private:
    XPtr<XObj> m_owner;
    const Container &m_list;
    typename Container::const_iterator m_position;
};

// Over a map from a key to T owned by `owner`, in key order. It follows the live map: the
// position is the key last handed out, so entries inserted or erased while it walks (the one
// just handed out among them) change what it yields but never leave it pointing into freed
// entries.
template <class K, class T, class Map = std::map<K, T *>>
class CMapIterator : public CObj, public XMapIterator<K>
{
public:
    CMapIterator(XObj *owner, const Map &map)
        : m_owner(owner)
        , m_map(map)
    {}

    bool xmGetNext(K *key, XObj **out) override
    {
        auto position = m_started ? m_map.upper_bound(m_lastKey) : m_map.begin();
        if (position == m_map.end()) {
            *key = XMapIterator<K>::endKey();
            *out = nullptr;
            return false;
        }
        XObj *element = detail::asObj(position->second);
        *key = position->first;
        m_lastKey = position->first;
        m_started = true;
        if (element)
            element->AddRef();
        *out = element;
        return element != nullptr;
    }

    bool xmRestart() override
    {
        m_started = false;
        return !m_map.empty();
    }

    long xmGetSize() override { return static_cast<long>(m_map.size()); }

protected:
    ~CMapIterator() override = default;

private:
    XPtr<XObj> m_owner;
    const Map &m_map;
    K m_lastKey{};
    bool m_started = false; ///< false: the next element is the first of the map
};

} // namespace kvx
