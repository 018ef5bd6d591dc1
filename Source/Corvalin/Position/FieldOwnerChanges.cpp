#include "Corvalin/Position/FieldOwnerChanges.h"

#include "Corvalin/Position/Position.h"

#include <algorithm>
#include <new>
#include <utility>

namespace kvx {

struct CFieldOwnerChanges::List
{
    int references = 0;
    std::vector<int> ids;

    static List *Of(std::intptr_t data) { return reinterpret_cast<List *>(data); }
    static void Release(List *list)
    {
        if (list && --list->references <= 0)
            delete list;
    }
};

CFieldOwnerChanges::CFieldOwnerChanges(std::vector<CFieldOwnerChange> changes)
    : m_changes(std::move(changes))
{
    std::vector<int> ids;
    for (const CFieldOwnerChange &change : m_changes)
        ids.push_back(change.fieldDefId);
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    m_distinct = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    m_lowestId = sorted.empty() ? 0 : sorted.front();
    m_shared = new (std::nothrow) List;
    if (m_shared) {
        m_shared->references = 1; // the walk's own
        m_shared->ids = std::move(ids);
    }
}

CFieldOwnerChanges::~CFieldOwnerChanges()
{
    List::Release(m_shared);
}

std::intptr_t CFieldOwnerChanges::Hold(const std::vector<int> &ids)
{
    List *list = m_shared && ids == m_shared->ids ? m_shared : new (std::nothrow) List;
    if (!list)
        return 0;
    if (list != m_shared)
        list->ids = ids;
    ++list->references;
    return reinterpret_cast<std::intptr_t>(list);
}

void CFieldOwnerChanges::Let(std::intptr_t data)
{
    List::Release(List::Of(data));
}

std::intptr_t CFieldOwnerChanges::Replay(int code, CDataUnknown *object, std::int32_t,
                                         std::intptr_t data)
{
    List *list = List::Of(data);
    CPosition *box = object ? object->AsBox() : nullptr;
    switch (code) {
    case 1024:
        if (list)
            ++list->references;
        return data;
    case 0:
        List::Release(list);
        return 0;
    case 1:
        if (box && list) {
            for (auto at = list->ids.rbegin(); at != list->ids.rend(); ++at)
                box->DropOwnValueQuiet(*at);
        }
        return data;
    case 2:
        if (box && list) {
            for (int id : list->ids)
                box->AddEmptyValue(id);
        }
        return data;
    default:
        return data;
    }
}

} // namespace kvx
