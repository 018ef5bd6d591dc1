#pragma once
// CXARObjList: a counted list of model objects with an iterator face, handed to code that
// keeps a list of objects past the call that gave it (the report grid keeps the selection of a
// refused fill). Adding an object appends it and takes a reference on it; destroying the list
// releases every object it holds; the walk runs in insertion order and hands out each object
// with one reference the caller drops. Made with new and held through XPtr: its last release
// destroys it.

#include "Smorvale/Model/XIterator.h"

#include <cstddef>
#include <vector>

namespace kvx {

class CXARObjList : public CObj, public XIterator
{
public:
    CXARObjList() = default;
    CXARObjList(const CXARObjList &) = delete;
    CXARObjList &operator=(const CXARObjList &) = delete;

    /// Appends `object` (null is ignored) and takes a reference on it.
    void Add(XObj *object);
    /// Whether `object` is listed.
    bool Contains(const XObj *object) const;
    std::size_t GetCount() const { return m_objects.size(); }
    const std::vector<XPtr<XObj>> &Objects() const { return m_objects; }

    // XIterator
    bool xiGetNext(XObj **out) override;
    bool xiRestart() override;
    long xiGetSize() override { return long(m_objects.size()); }

protected:
    ~CXARObjList() override;

private:
    std::vector<XPtr<XObj>> m_objects;
    std::size_t m_position = 0;
};

} // namespace kvx
