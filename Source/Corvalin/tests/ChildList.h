#pragma once
// The list of children the tests' holder doubles keep: found by class and id, listed by class,
// taken out in order. Each double keeps one and answers FindChild/GetChildren/RemoveChild from
// it, so that the doubles differ only in what they test. Header only: the fuzz harnesses use
// the recording project that keeps one, without the test programs' sources.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XPtr.h"

#include <algorithm>
#include <vector>

namespace kvx::test {

// A vector underneath so that tests keep filling and reading the list as before.
class ChildList : public std::vector<XPtr<CDataUnknown>>
{
public:
    /// The child of that class and id into `out` (released when there is none).
    bool Find(int classId, int id, XPtr<XObj> *out) const
    {
        for (const XPtr<CDataUnknown> &child : *this) {
            if (child->GetClassId() == classId && child->GetId() == id) {
                *out = XPtr<XObj>(static_cast<XObj *>(child.Get()));
                return true;
            }
        }
        out->Release();
        return false;
    }

    /// The children of that class, in order, as an iterator ready to walk.
    void OfClass(int classId, XPtr<XIterator> *out) const
    {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (const XPtr<CDataUnknown> &child : *this) {
            if (child->GetClassId() == classId)
                list->append(static_cast<XObj *>(child.Get()));
        }
        list->xiRestart();
        *out = XPtr<XIterator>(list.Get());
    }

    /// Takes `child` out of the list; the caller's reference keeps it alive meanwhile.
    bool Take(CDataUnknown *child)
    {
        const auto it = std::find_if(begin(), end(), [child](const XPtr<CDataUnknown> &held) {
            return held.Get() == child;
        });
        if (it == end())
            return false;
        erase(it);
        return true;
    }

    bool Contains(const CDataUnknown *child) const
    {
        return std::any_of(begin(), end(),
                           [child](const XPtr<CDataUnknown> &held) { return held.Get() == child; });
    }
};

} // namespace kvx::test
