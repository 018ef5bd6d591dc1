#pragma once

// Iterators over a plain list of model object pointers that the code handing them out fills.
// The list does not count its elements: they must outlive the iterator.

#include "Smorvale/Model/XIterator.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace kvx {

class CStdListIterator : public CObj, public XIterator
{
public:
    /// Empty, positioned at the end. Code that fills the list restarts it before handing it out.
    CStdListIterator() = default;
    /// Over `list` as it is, positioned at the end until restarted like any other.
    explicit CStdListIterator(std::vector<XObj *> list)
        : m_list(std::move(list))
    {}

    /// Appends an element (null is kept: it ends a walk but counts in the size).
    void append(XObj *object) { m_list.push_back(object); }

    /// Hands out the element at the position and moves on. A null element ends the walk.
    bool xiGetNext(XObj **out) override;
    bool xiRestart() override;
    /// Every pointer of the list, null ones included.
    long xiGetSize() override;

protected:
    ~CStdListIterator() override;

private:
    std::vector<XObj *> m_list;
    std::size_t m_position = 0; // == m_list.size() at the end
    bool m_started = false;     // until the first restart the position is the end
};

// A list iterator that lives in automatic storage: it holds one reference on itself from
// construction, so releasing the references it handed out never destroys it; its scope does.
// Every reference handed out must be dropped before the scope ends.
class CAutoStdListIterator : public CStdListIterator
{
public:
    CAutoStdListIterator();
    ~CAutoStdListIterator() override;

    CAutoStdListIterator(const CAutoStdListIterator &) = delete;
    CAutoStdListIterator &operator=(const CAutoStdListIterator &) = delete;
};

// An iterator over at most one object; over null it is the empty iterator, which is what an
// object without children hands out.
class CFakeIterator : public CStdListIterator
{
public:
    explicit CFakeIterator(XObj *object = nullptr);

protected:
    ~CFakeIterator() override;
};

} // namespace kvx
