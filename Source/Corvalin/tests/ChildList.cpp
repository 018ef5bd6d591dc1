#include "ChildList.h"

#include <algorithm>

#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

namespace kvx::test {

bool ChildList::Find(int classId, int id, XPtr<XObj> *out) const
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

void ChildList::OfClass(int classId, XPtr<XIterator> *out) const
{
    std::vector<XPtr<CDataUnknown>> matching;
    for (const XPtr<CDataUnknown> &child : *this) {
        if (child->GetClassId() == classId)
            matching.push_back(child);
    }
    *out = XPtr<XIterator>(ListOf(matching).Get());
}

bool ChildList::Take(CDataUnknown *child)
{
    const auto it = std::find_if(
        begin(), end(), [child](const XPtr<CDataUnknown> &held) { return held.Get() == child; });
    if (it == end())
        return false;
    erase(it);
    return true;
}

bool ChildList::Contains(const CDataUnknown *child) const
{
    return std::any_of(begin(), end(),
                       [child](const XPtr<CDataUnknown> &held) { return held.Get() == child; });
}

} // namespace kvx::test
