#pragma once
// The list of children the tests' holder doubles keep: found by class and id, listed by class,
// taken out in order. Each double keeps one and answers FindChild/GetChildren/RemoveChild from
// it, so that the doubles differ only in what they test.

#include <vector>

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {
class XIterator;
class XObj;
} // namespace kvx

namespace kvx::test {

// A vector underneath so that tests keep filling and reading the list as before.
class ChildList : public std::vector<XPtr<CDataUnknown>>
{
public:
    /// The child of that class and id into `out` (released when there is none).
    bool Find(int classId, int id, XPtr<XObj> *out) const;
    /// The children of that class, in order, as an iterator ready to walk.
    void OfClass(int classId, XPtr<XIterator> *out) const;
    /// Takes `child` out of the list; the caller's reference keeps it alive meanwhile.
    bool Take(CDataUnknown *child);
    bool Contains(const CDataUnknown *child) const;
};

} // namespace kvx::test
