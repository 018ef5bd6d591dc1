#include "Corvalin/Project/ChangeRecorder.h"

#include "Corvalin/Project/UpdateInfo.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx {

CChangeRecorder::CChangeRecorder(CUpdateInfo &changes)
    : m_changes(changes)
{}

bool CChangeRecorder::GetChangedObjects(int kind, int classId, XPtr<XIterator> *out) const
{
    XPtr<XIterator> found;
    if (!m_changes.GetObjects(kind, classId, &found) || !found || found->Count() == 0)
        found = nullptr;
    const bool any = found != nullptr;
    if (out)
        *out = std::move(found);
    return any;
}

} // namespace kvx
