#pragma once

// The two containers in which holders keep their children: a map by object id and a list in
// document order. Each keeps one counted reference per child. Holders build GetChildren,
// FindChild, AcceptChild, RemoveChild and the visiting of their children on them.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/SortedChildBlocks.h"
#include "Smorvale/Model/ListIterator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace kvx {

// Children by object id, visited in id order.
template <class T> class CChildMap
{
public:
    using Map = CSortedChildBlocks<T>;
    using const_iterator = typename Map::const_iterator;

    /// The child of that id cast to U into `out`; false and null when absent or not a U.
    template <class U> bool Find(int id, XPtr<U> *out) const
    {
        T *found = At(id);
        if (!found) {
            if (out)
                out->Release();
            return false;
        }
        return QueryFrom(static_cast<XObj *>(found), out);
    }

    template <class U> bool Find(int id, XPtrOut<U> out) const
    {
        return Find(id, static_cast<XPtr<U> *>(out));
    }

    /// An iterator over the children that keeps `owner` (the holder) alive while it lives.
    void GetIterator(XObj *owner, XPtr<XIterator> *out) const
    {
        if (out)
            out->Assign(new CMapIterator<int, XPtr<T>, Map>(owner, m_map));
    }

    CChildMap() = default;
    // A copy or a move keeps the children, never the look-ups remembered in the other map.
    CChildMap(const CChildMap &other)
        : m_map(other.m_map)
    {}
    CChildMap(CChildMap &&other) noexcept
        : m_map(std::move(other.m_map))
    {
        other.forgetLookUps();
    }
    CChildMap &operator=(const CChildMap &other)
    {
        if (this != &other) {
            m_map = other.m_map;
            forgetLookUps();
        }
        return *this;
    }
    CChildMap &operator=(CChildMap &&other) noexcept
    {
        if (this != &other) {
            m_map = std::move(other.m_map);
            forgetLookUps();
            other.forgetLookUps();
        }
        return *this;
    }

    /// The child of that id, uncounted; null when absent. Readers and copies bring children in
    /// id order: an id above the highest, or the highest, is answered without a search. They also
    /// ask for ids in runs (the boxes of one manager bind their records one after another, however
    /// deep each one's own branch is): where each entry found stands is remembered in the slot of
    /// the id after it, and that id, asked for later, is answered by one step from there. A
    /// remembered place is a hint: filing or taking out may have moved the entries under it.
    T *At(int id) const
    {
        if (m_map.empty() || id > m_map.LastId())
            return nullptr;
        if (id == m_map.LastId()) // a box binds the record filed just before it
            return m_map.Last().Get();
        const std::uint32_t slot = static_cast<std::uint32_t>(id) % lookUpSlots;
        const_iterator found = m_map.end();
        if ((m_lookUpsHeld >> slot) & 1u) {
            const typename Map::Spot spot = m_foundLookUps[slot];
            if (const auto *before = m_map.EntryAt(spot);
                before && std::int64_t(before->first) + 1 == std::int64_t(id)) {
                if (auto after = std::next(m_map.IteratorAt(spot));
                    after != m_map.end() && after->first == id)
                    found = after;
            }
        }
        if (found == m_map.end()) {
            found = m_map.find(id);
            if (found == m_map.end())
                return nullptr;
        }
        const std::uint32_t next = (static_cast<std::uint32_t>(id) + 1u) % lookUpSlots;
        m_foundLookUps[next] = found.At();
        m_lookUpsHeld |= 1u << next;
        return found->second.Get();
    }

    /// The child of the lowest id, uncounted; null when there is none.
    T *First() const { return m_map.empty() ? nullptr : m_map.begin()->second.Get(); }

    /// Stores the child under its id, replacing what the id held. A child above the highest id
    /// goes to the end without a search.
    bool Add(T *child)
    {
        if (!child)
            return false;
        m_map.Put(child->GetId(), XPtr<T>(child));
        return true;
    }

    /// Takes the child out and deletes it from the model. A different object stored under the
    /// same id is left alone.
    void Remove(T *child)
    {
        if (!child)
            return;
        auto found = m_map.find(child->GetId());
        if (found == m_map.end() || found->second.Get() != child)
            return;
        XPtr<T> kept = m_map.Take(found);
        CDataUnknown::Delete(child);
    }

    /// Reports every child, in id order, to the action.
    void VisitChildren(XAction &action) const
    {
        for (const auto &entry : m_map)
            action.OnChild(entry.second.Get());
    }

    /// The entries (id and child) in id order, for a walk. Filing or taking out while walking
    /// leaves the walk undefined: a walk that may change the map copies what it will visit.
    const_iterator begin() const { return m_map.begin(); }
    const_iterator end() const { return m_map.end(); }

    std::size_t Size() const { return m_map.size(); }
    bool IsEmpty() const { return m_map.empty(); }
    /// Drops every reference without deleting (the holder's own Finalize).
    void Clear()
    {
        forgetLookUps();
        m_map.clear();
    }

private:
    static constexpr std::uint32_t lookUpSlots = 16;

    void forgetLookUps() noexcept { m_lookUpsHeld = 0; }

    Map m_map;
    // Where the latest look-ups found their entries, each in the slot of the id after its own;
    // a bit of `m_lookUpsHeld` tells a slot that holds one. Like the rest of the model, one
    // thread at a time.
    mutable std::array<typename Map::Spot, lookUpSlots> m_foundLookUps{};
    mutable std::uint32_t m_lookUpsHeld = 0;
};

// Children in document order; every id occurs once.
template <class T> class CChildList
{
public:
    using List = std::vector<XPtr<T>>;

    /// The first child of that id cast to U into `out`; false and null when absent.
    template <class U> bool Find(int id, XPtr<U> *out) const
    {
        auto found = findId(id);
        if (found == m_list.end()) {
            if (out)
                out->Release();
            return false;
        }
        return QueryFrom(static_cast<XObj *>(found->Get()), out);
    }

    template <class U> bool Find(int id, XPtrOut<U> out) const
    {
        return Find(id, static_cast<XPtr<U> *>(out));
    }

    void GetIterator(XObj *owner, XPtr<XIterator> *out) const
    {
        if (out)
            out->Assign(new CListIterator<XPtr<T>, List>(owner, m_list));
    }

    /// Appends the child; refuses one whose id is in the list already.
    bool Add(T *child)
    {
        if (!child || findId(child->GetId()) != m_list.end())
            return false;
        m_list.emplace_back(child);
        return true;
    }

    void Remove(T *child)
    {
        if (!child)
            return;
        auto found = findId(child->GetId());
        if (found == m_list.end() || found->Get() != child)
            return;
        XPtr<T> kept = std::move(*found);
        m_list.erase(found);
        CDataUnknown::Delete(child);
    }

    void VisitChildren(XAction &action) const
    {
        for (const auto &child : m_list)
            action.OnChild(child.Get());
    }

    /// Reports only the children the test lets through.
    void VisitChildren(XAction &action, const std::function<bool(T *)> &test) const
    {
        for (const auto &child : m_list) {
            if (test(child.Get()))
                action.OnChild(child.Get());
        }
    }

    /// Moves the child before `other` (null: to the end). True and the child's former
    /// predecessor in `previous` (null when it was first) when it moved; false and null when
    /// it already stood there, is not in the list, or is `other` itself.
    bool MoveBefore(T *child, T *other, XPtr<T> *previous)
    {
        return move(child, other, previous, true);
    }
    /// Moves the child after `other` (null: to the front); answers as MoveBefore.
    bool MoveAfter(T *child, T *other, XPtr<T> *previous)
    {
        return move(child, other, previous, false);
    }

    std::size_t Size() const { return m_list.size(); }
    bool IsEmpty() const { return m_list.empty(); }
    void Clear() { List().swap(m_list); }
    const List &Items() const { return m_list; }

private:
    typename List::const_iterator findId(int id) const
    {
        return std::find_if(m_list.begin(), m_list.end(),
                            [id](const XPtr<T> &child) { return child->GetId() == id; });
    }
    typename List::iterator findId(int id)
    {
        return std::find_if(m_list.begin(), m_list.end(),
                            [id](const XPtr<T> &child) { return child->GetId() == id; });
    }
    typename List::iterator findObject(const T *object)
    {
        return std::find_if(m_list.begin(), m_list.end(),
                            [object](const XPtr<T> &child) { return child.Get() == object; });
    }

    bool move(T *child, T *other, XPtr<T> *previous, bool before)
    {
        if (previous)
            previous->Release();
        if (!child || child == other)
            return false;
        auto at = findObject(child);
        if (at == m_list.end())
            return false;
        const bool first = at == m_list.begin();
        const bool last = std::next(at) == m_list.end();
        if (before) {
            if ((!last && std::next(at)->Get() == other) || (last && !other))
                return false;
        } else {
            if ((!first && std::prev(at)->Get() == other) || (first && !other))
                return false;
        }
        if (previous && !first)
            *previous = *std::prev(at);
        XPtr<T> moving = std::move(*at);
        m_list.erase(at);
        auto target = other ? findObject(other) : m_list.end();
        if (before)
            m_list.insert(target, std::move(moving));
        else if (target == m_list.end())
            m_list.insert(m_list.begin(), std::move(moving));
        else
            m_list.insert(std::next(target), std::move(moving));
        return true;
    }

    List m_list;
};

} // namespace kvx
