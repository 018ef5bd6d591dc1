#pragma once

// CKeptList: a scratch list that keeps its room from use to use (the walk stacks of the passes,
// the child order of a maker, the columns of a tree), borrowed from a slot of the tree's arena.
// A list of a million frames grows by doubling and copying, and its larger blocks come from
// fresh pages (a fault each); kept, the next use reuses it. The slot's list is taken on
// construction and handed back on destruction, so that a use nested in another (a free-form
// maker's inner tree, built and laid out within its owner's pass) finds the slot empty and
// grows a list of its own; the larger of the two is kept.

#include <vector>

namespace kvx::nsLayout {

template <class T> class CKeptList
{
public:
    explicit CKeptList(std::vector<T> &slot)
        : m_slot(slot)
    {
        m_items.swap(slot);
        m_items.clear();
    }
    ~CKeptList()
    {
        if (m_items.capacity() > m_slot.capacity()) {
            m_items.clear();
            m_slot.swap(m_items);
        }
    }
    CKeptList(const CKeptList &) = delete;
    CKeptList &operator=(const CKeptList &) = delete;

    std::vector<T> &Items() { return m_items; }

private:
    std::vector<T> &m_slot;
    std::vector<T> m_items;
};

} // namespace kvx::nsLayout
