#pragma once

// The chart library's typed pointer containers: a list and an array of plain pointers with the
// class library's checked access (a null position, an index out of range or the head of an
// empty list raises std::invalid_argument) over standard containers, and the insertions that
// hand an object to the list (`Transfer*`): when the insertion fails the object is destroyed
// before the failure goes on, so a caller never frees what it handed over.

#include "Smorvale/Model/XObj.h"

#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace kvx {

/// Makes list node allocations on this thread fail while it lives (the `after`-th allocation
/// from its making on and every one after it), so that the failure paths can be exercised.
class CListNodeFailure
{
public:
    explicit CListNodeFailure(int after = 0);
    ~CListNodeFailure();
    CListNodeFailure(const CListNodeFailure &) = delete;
    CListNodeFailure &operator=(const CListNodeFailure &) = delete;

    /// True when the next node allocation of this thread is to fail (counts it).
    static bool TakeFailure();
};

/// One list node's memory from the pooled blocks the chart's nodes come from: a chart's child
/// lists hold as many nodes as the tree, and taken one by one from the heap they cost about as
/// much as the tree's own nodes.
void *AllocateListNode(std::size_t size);
/// `size` is the one `node` was allocated with.
void FreeListNode(void *node, std::size_t size);

/// The allocator of the lists' nodes: the pooled blocks, unless a CListNodeFailure is active.
template <class T> struct CListNodeAllocator
{
    using value_type = T;
    CListNodeAllocator() = default;
    template <class U> CListNodeAllocator(const CListNodeAllocator<U> &) {}
    T *allocate(std::size_t count)
    {
        if (CListNodeFailure::TakeFailure())
            throw std::bad_alloc();
        if (count == 1)
            return static_cast<T *>(AllocateListNode(sizeof(T)));
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T *items, std::size_t count)
    {
        if (count == 1)
            FreeListNode(items, sizeof(T));
        else
            std::allocator<T>().deallocate(items, count);
    }
    template <class U> bool operator==(const CListNodeAllocator<U> &) const { return true; }
};

/// How an object handed to a list is destroyed when the list cannot take it: model objects
/// give back the reference they came with, everything else is deleted.
template <class T> void DestroyHandedObject(T *object)
{
    if (!object)
        return;
    if constexpr (std::is_base_of_v<XObj, T>)
        object->Release();
    else
        delete object;
}

template <class T> class CTypedPtrList
{
    using Items = std::list<T *, CListNodeAllocator<T *>>;

public:
    /// A place in the list; a default one is the null position.
    class POSITION
    {
    public:
        POSITION() = default;
        explicit operator bool() const { return m_valid; }
        bool operator==(const POSITION &other) const
        {
            return m_valid == other.m_valid && (!m_valid || m_at == other.m_at);
        }

    private:
        friend class CTypedPtrList;
        explicit POSITION(typename Items::iterator at)
            : m_at(at)
            , m_valid(true)
        {}
        typename Items::iterator m_at{};
        bool m_valid = false;
    };

    /// The block size of the class library's pooled nodes has no meaning here.
    explicit CTypedPtrList(int blockSize = 10) { (void)blockSize; }
    CTypedPtrList(const CTypedPtrList &) = delete;
    CTypedPtrList &operator=(const CTypedPtrList &) = delete;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_items.empty(); }

    T *&GetHead()
    {
        requireItems();
        return m_items.front();
    }
    T *&GetTail()
    {
        requireItems();
        return m_items.back();
    }
    POSITION GetHeadPosition() { return m_items.empty() ? POSITION() : POSITION(m_items.begin()); }
    POSITION GetTailPosition()
    {
        return m_items.empty() ? POSITION() : POSITION(std::prev(m_items.end()));
    }
    /// The element at `position`, which moves on to the next one (null after the last).
    T *&GetNext(POSITION &position)
    {
        auto at = require(position);
        auto next = std::next(at);
        position = next == m_items.end() ? POSITION() : POSITION(next);
        return *at;
    }
    /// The element at `position`, which moves back to the previous one (null before the first).
    T *&GetPrev(POSITION &position)
    {
        auto at = require(position);
        position = at == m_items.begin() ? POSITION() : POSITION(std::prev(at));
        return *at;
    }
    T *&GetAt(POSITION position) { return *require(position); }
    void SetAt(POSITION position, T *item) { *require(position) = item; }

    POSITION AddHead(T *item) { return POSITION(m_items.insert(m_items.begin(), item)); }
    POSITION AddTail(T *item) { return POSITION(m_items.insert(m_items.end(), item)); }
    void AddHead(CTypedPtrList &other)
    {
        Items copy(other.m_items.begin(), other.m_items.end());
        m_items.splice(m_items.begin(), copy);
    }
    void AddTail(CTypedPtrList &other)
    {
        Items copy(other.m_items.begin(), other.m_items.end());
        m_items.splice(m_items.end(), copy);
    }
    T *RemoveHead()
    {
        requireItems();
        T *item = m_items.front();
        m_items.pop_front();
        return item;
    }
    T *RemoveTail()
    {
        requireItems();
        T *item = m_items.back();
        m_items.pop_back();
        return item;
    }
    void RemoveAt(POSITION position) { m_items.erase(require(position)); }
    /// Empties the list; the elements are not touched.
    void RemoveAll() { m_items.clear(); }
    POSITION InsertBefore(POSITION position, T *item)
    {
        return POSITION(m_items.insert(require(position), item));
    }
    POSITION InsertAfter(POSITION position, T *item)
    {
        return POSITION(m_items.insert(std::next(require(position)), item));
    }
    /// The first place of `item` at or after `after` (from the head without one).
    POSITION Find(const T *item, POSITION after = POSITION())
    {
        auto at = after ? after.m_at : m_items.begin();
        for (; at != m_items.end(); ++at) {
            if (*at == item)
                return POSITION(at);
        }
        return POSITION();
    }

    // Insertions that take over the object: on failure it is destroyed, then the failure
    // goes on.
    POSITION TransferAddHead(T *item)
    {
        return handOver(item, [&] { return AddHead(item); });
    }
    POSITION TransferAddTail(T *item)
    {
        return handOver(item, [&] { return AddTail(item); });
    }
    POSITION TransferInsertBefore(POSITION position, T *item)
    {
        return handOver(item, [&] { return InsertBefore(position, item); });
    }
    POSITION TransferInsertAfter(POSITION position, T *item)
    {
        return handOver(item, [&] { return InsertAfter(position, item); });
    }

    // Standard iteration, for range-for.
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    auto rbegin() const { return m_items.rbegin(); }
    auto rend() const { return m_items.rend(); }

    /// Moves every element of `other` to the end of this list (no node is made).
    void SpliceTail(CTypedPtrList &other) { m_items.splice(m_items.end(), other.m_items); }
    /// Moves the element at `position` of `other` to the end of this list.
    void SpliceTail(CTypedPtrList &other, POSITION position)
    {
        m_items.splice(m_items.end(), other.m_items, other.require(position));
    }

private:
    void requireItems() const
    {
        if (m_items.empty())
            throw std::invalid_argument("the list is empty");
    }
    typename Items::iterator require(POSITION position) const
    {
        if (!position)
            throw std::invalid_argument("null list position");
        return position.m_at;
    }
    template <class Insert> POSITION handOver(T *item, Insert insert)
    {
        try {
            return insert();
        } catch (...) {
            DestroyHandedObject(item);
            throw;
        }
    }

    Items m_items;
};

template <class T> class CTypedPtrArray
{
public:
    CTypedPtrArray() = default;
    CTypedPtrArray(const CTypedPtrArray &) = delete;
    CTypedPtrArray &operator=(const CTypedPtrArray &) = delete;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }

    T *GetAt(int index) const { return m_items[require(index)]; }
    T *&ElementAt(int index) { return m_items[require(index)]; }
    T *operator[](int index) const { return GetAt(index); }
    T *&operator[](int index) { return ElementAt(index); }
    void SetAt(int index, T *item) { m_items[require(index)] = item; }
    /// Sets the element, growing the array with nulls when the index is past its end.
    void SetAtGrow(int index, T *item)
    {
        if (index < 0)
            throw std::invalid_argument("negative array index");
        if (static_cast<std::size_t>(index) >= m_items.size())
            m_items.resize(static_cast<std::size_t>(index) + 1, nullptr);
        m_items[static_cast<std::size_t>(index)] = item;
    }
    int Add(T *item)
    {
        m_items.push_back(item);
        return GetSize() - 1;
    }
    void InsertAt(int index, T *item, int count = 1)
    {
        if (index < 0 || count < 0)
            throw std::invalid_argument("negative array index or count");
        if (static_cast<std::size_t>(index) > m_items.size())
            m_items.resize(static_cast<std::size_t>(index), nullptr);
        m_items.insert(m_items.begin() + index, static_cast<std::size_t>(count), item);
    }
    void InsertAt(int index, const CTypedPtrArray &other)
    {
        if (index < 0)
            throw std::invalid_argument("negative array index");
        if (static_cast<std::size_t>(index) > m_items.size())
            m_items.resize(static_cast<std::size_t>(index), nullptr);
        m_items.insert(m_items.begin() + index, other.m_items.begin(), other.m_items.end());
    }
    void RemoveAt(int index, int count = 1)
    {
        if (count < 0 || index < 0 || static_cast<std::size_t>(index) + count > m_items.size())
            throw std::invalid_argument("array range out of bounds");
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }
    void RemoveAll() { m_items.clear(); }
    void Copy(const CTypedPtrArray &other) { m_items = other.m_items; }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::size_t require(int index) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= m_items.size())
            throw std::invalid_argument("array index out of bounds");
        return static_cast<std::size_t>(index);
    }

    std::vector<T *> m_items;
};

} // namespace kvx
