#pragma once

// Iteration over model objects. Every collection the model hands out (children, charts,
// positions, the undo list, a view's selection, search results) is an XIterator: a counted
// model object that yields its elements one by one as counted XObj references.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XIterator : public virtual XObj
{
public:
    XIterator *AsIterator() override { return this; }

    /// True and the next element in `out` (one counted reference the caller owns); false and
    /// null at the end. Stores into `out` without releasing what it held.
    virtual bool xiGetNext(XObj **out) = 0;
    /// Moves back to the first element; true when there is one.
    virtual bool xiRestart() = 0;
    /// The number of elements.
    virtual long xiGetSize() = 0;

    /// The next element into `out` (which is emptied first); false and null at the end.
    bool Next(XPtr<XObj> &out) { return xiGetNext(&out); }
    bool Reset() { return xiRestart(); }
    long Count() { return xiGetSize(); }
};

// An iterator over a keyed collection. Its plain XIterator operations forward to the keyed
// ones and drop the key.
template <class K = int> class XMapIterator : public XIterator
{
public:
    /// The key at the end of the walk.
    static constexpr K endKey() { return static_cast<K>(-1); }

    /// True, the key and the element (one counted reference the caller owns); at the end false,
    /// the end key and null. Stores into `out` without releasing what it held.
    virtual bool xmGetNext(K *key, XObj **out) = 0;
    virtual bool xmRestart() = 0;
    virtual long xmGetSize() = 0;

    bool xiGetNext(XObj **out) final
    {
        K key;
        return xmGetNext(&key, out);
    }
    bool xiRestart() final { return xmRestart(); }
    long xiGetSize() final { return xmGetSize(); }
};

// The typed walker: holds an iterator and the current element, cast to T. An element that is
// not a T ends the walk as if the collection had ended (the iterator's size still counts it).
template <class T> class XIter
{
public:
    XIter() = default;
    explicit XIter(XIterator *iterator)
        : m_iterator(iterator)
    {}
    explicit XIter(XPtr<XIterator> iterator)
        : m_iterator(std::move(iterator))
    {}

    /// The iterator to walk, for operations that hand one out through an XPtr<XIterator>*.
    /// Drops the current element.
    XPtr<XIterator> *iteratorOut()
    {
        m_current.Release();
        m_iterator.Release();
        return std::addressof(m_iterator);
    }

    void setIterator(XIterator *iterator)
    {
        m_current.Release();
        m_iterator = iterator;
    }

    XIterator *iterator() const { return m_iterator.Get(); }

    /// Moves to the next element. With `out`, the element is stored there too, without a
    /// reference of its own: it stays alive while it is this walker's current element.
    bool Next(T **out = nullptr)
    {
        m_current.Release();
        bool found = false;
        if (m_iterator) {
            XPtr<XObj> element;
            if (m_iterator->xiGetNext(&element))
                found = QueryFrom(element.Get(), std::addressof(m_current));
        }
        if (out)
            *out = m_current.Get();
        return found;
    }

    /// Back to the first element; answers the number of elements (0 without an iterator).
    long Restart()
    {
        m_current.Release();
        if (!m_iterator)
            return 0;
        m_iterator->xiRestart();
        return m_iterator->xiGetSize();
    }
    long Reset() { return Restart(); }

    /// The number of elements of the iterator, whatever their class.
    long Size() const { return m_iterator ? m_iterator->xiGetSize() : 0; }

    T *Current() const { return m_current.Get(); }

    void Clear()
    {
        m_current.Release();
        m_iterator.Release();
    }

private:
    XPtr<XIterator> m_iterator;
    XPtr<T> m_current;
};

} // namespace kvx
