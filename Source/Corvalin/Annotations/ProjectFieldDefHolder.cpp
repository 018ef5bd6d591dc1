#include "Corvalin/Annotations/ProjectFieldDefHolder.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"

#include <limits>

namespace kvx {

CProjectFieldDefHolder::CProjectFieldDefHolder(CDataUnknown *object)
    : m_project(object && object->GetFactory() ? object->GetFactory()->GetRoot() : nullptr)
{}

bool CProjectFieldDefHolder::LookupFieldDef(long id, XObj **out)
{
    return lookup(ciFieldDef, id, out);
}

bool CProjectFieldDefHolder::LookupConstant(long id, XObj **out)
{
    return lookup(ciConstant, id, out);
}

bool CProjectFieldDefHolder::lookup(int classId, long id, XObj **out)
{
    if (out)
        *out = nullptr;
    // Ids come from stored bytes: one outside the range of object ids names nothing.
    if (!m_project || id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
        return false;
    XPtr<XObj> found;
    if (!m_project->FindChild(classId, static_cast<int>(id), &found) || !found)
        return false;
    if (out)
        *out = found.Detach();
    return true;
}

} // namespace kvx
