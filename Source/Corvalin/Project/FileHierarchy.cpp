#include "Corvalin/Project/FileHierarchy.h"

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/HierarchyRestore.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectKeys.h"
#include "Smorvale/Model/XObject.h"

namespace kvx {

CFileHierarchy::ERestore CFileHierarchy::Restore(std::int64_t key, const CAuthorBlock &block)
{
    // A file or a copy hands the project the information of its saved file anew.
    m_project.FileInfo().RecallSavedFile();
    if (key == XObject::noKey)
        return ERestore::NoHierarchy;
    XObject *named = m_project.Keys().FindByUniqueKey(key);
    CHierarchy *hierarchy = CHierarchy::Of(named);
    if (!hierarchy)
        return ERestore::NoHierarchy;
    CHierarchyRestore restore(*hierarchy);
    restore.Run(nullptr);
    return restore.HandAuthorBlock(block) ? ERestore::Restored : ERestore::NotCurrent;
}

CHierarchy *CFileHierarchy::current() const
{
    CDataUnknown *current = m_project.Document().CurrentHierarchy();
    return current ? current->AsHierarchy() : nullptr;
}

std::int64_t CFileHierarchy::CurrentKey() const
{
    CHierarchy *hierarchy = current();
    return hierarchy ? hierarchy->GetKey64() : XObject::noKey;
}

const CAuthorBlock *CFileHierarchy::CurrentBlock() const
{
    CHierarchy *hierarchy = current();
    if (!hierarchy || hierarchy->AuthorBlock() == CAuthorBlock())
        return nullptr;
    return &hierarchy->AuthorBlock();
}

CAuthorBlock CFileHierarchy::BlockOf(const CAuthorRecord &record)
{
    return CAuthorBlock{record.value1, record.value2, record.date1, record.date2};
}

void CFileHierarchy::PutBlock(const CAuthorBlock &block, CAuthorRecord &record)
{
    record.value1 = block.first;
    record.value2 = block.second;
    record.date1 = block.firstDate;
    record.date2 = block.secondDate;
}

} // namespace kvx
