#include "Widgora/FieldDefs/ChangeTypeColl.h"

#include "Corvalin/Model/XChProfile.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

namespace kvx::nmChangeFldType {

namespace {

/// The built-in index that labels the tree of positions.
constexpr int kTreeIndexId = -2;
/// The other built-in indexes: the Search panel's and the staging area's.
constexpr int kOtherBuiltInIndexIds[] = {-1, -3};

template <class T, class Fn> void forEach(XIterator *items, Fn &&fn)
{
    if (!items)
        return;
    items->Reset();
    XPtr<XObj> item;
    while (items->Next(item))
        if (auto *typed = dynamic_cast<T *>(item.Get()))
            fn(typed);
}

} // namespace

bool CChangeTypeColl::InitChngTypeCol(XProject *project)
{
    auto *typed = dynamic_cast<XChProject *>(project);
    if (!project)
        return false;
    m_project = XPtr<XProject>(project);
    m_objects.clear();
    if (!typed)
        return true;
    XPtr<XChIndex> tree;
    if (typed->GetIndex(kTreeIndexId, &tree) && tree)
        m_objects.push_back(std::make_unique<CTreeObject>(tree.Get()));
    XPtr<XIterator> profiles;
    typed->GetProfiles(&profiles);
    forEach<XChProfile>(profiles.Get(), [this](XChProfile *profile) {
        m_objects.push_back(std::make_unique<CProfileObject>(profile));
    });
    XPtr<XIterator> directories;
    typed->GetIndexes(&directories);
    forEach<XChIndex>(directories.Get(), [this](XChIndex *index) {
        m_objects.push_back(std::make_unique<CDirectoryObject>(index));
    });
    // The project's other built-in indexes (the ones the search and the staging area show).
    for (int id : kOtherBuiltInIndexIds) {
        XPtr<XChIndex> search;
        if (typed->GetIndex(id, &search) && search)
            m_objects.push_back(std::make_unique<CSearchObject>(search.Get()));
    }
    XPtr<XIterator> summaries;
    typed->GetSummaries(&summaries);
    forEach<XChSummary>(summaries.Get(), [this](XChSummary *summary) {
        m_objects.push_back(std::make_unique<CSummaryObject>(summary));
    });
    return true;
}

bool CChangeTypeColl::OnChangeFieldsType(CCmnFieldDef *field)
{
    if (!field)
        return false;
    for (const auto &object : m_objects)
        object->OnFieldsStateChange(field);
    return true;
}

} // namespace kvx::nmChangeFldType
