#include "Corvalin/Boundary/PropIdLists.h"

#include "Corvalin/Designs/FieldCtgDefaults.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectPropIds.h"

#include <array>
#include <map>
#include <mutex>

namespace {

template <std::size_t N> int answerIdList(const int **ids, const int (&list)[N])
{
    if (ids)
        *ids = list;
    return static_cast<int>(N);
}

int answerNoIdList(const int **ids)
{
    if (ids)
        *ids = nullptr;
    return 0;
}

bool idListIsPicture(int dataType)
{
    return (dataType & 0xFF) == 5;
}

constexpr int idListFieldCategories[] = {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int idListDrawingTypes[] = {-1, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr int idListLegendKinds[] = {47, 4, 5, 0, 1};
constexpr int idListTableKinds[] = {45, 2};
constexpr int idListTableTextKinds[] = {46, 4, 5};
constexpr int idListTableNumberKinds[] = {46, 4, 5, 12};
constexpr int idListDesignKinds[] = {16, 17, 18, 2, 3, 4, 5, 0, 1, 6, 55};
constexpr int idListExpGroupKinds[] = {31};
constexpr int idListProfileKinds[] = {30, 0, 4, 1};
constexpr int idListProfilePictureKinds[] = {29, 28, 6, 55};
constexpr int idListProfileTextKinds[] = {29, 28, 4, 5};
constexpr int idListIndexKinds[] = {43};
constexpr int idListIndexItemPictureKinds[] = {42, 28, 6, 55};
constexpr int idListIndexItemTextKinds[] = {42, 28, 4, 5};
constexpr int idListFieldValKinds[] = {14};
constexpr int idListGroupKinds[] = {25, 17};
constexpr int idListConnectorKinds[] = {2, 3, 60};
constexpr int idListChartKinds[] = {41, 52, 4};
constexpr int idListBoxLayoutKinds[] = {19};
constexpr int idListLsTextItemKinds[] = {5, 4, 22, 20, 21};
constexpr int idListLsItemKinds[] = {22, 20, 21};
constexpr int idListLsLineKinds[] = {2};
constexpr int idListRepSummaryKinds[] = {4};
constexpr int idListRepItemKinds[] = {34, 4};
constexpr int idListReportKinds[] = {39, 35, 36, 37, 38, 28, 4};
constexpr int idListSummaryItemKinds[] = {58, 28, 4};

} // namespace

extern "C" {

int XGetFieldCtgListIds(const int **ids)
{
    return answerIdList(ids, idListFieldCategories);
}

int XGetFieldCtgPropIds(const int **ids, int category)
{
    // The project's own properties stand for category -1; the field categories' lists are the
    // ones their design defaults fill.
    if (category == -1)
        return kvx::XGetProjectPropIds(ids, 0);
    return kvx::CFieldCtgDefaults::PropIdsOf(ids, category);
}

int XGetFieldDefPropIds(const int **ids, int schema)
{
    return XGetFieldCtgPropIds(ids, (schema >> 8) & 0xFF);
}

int XGetDrawingListIds(const int **ids)
{
    return answerIdList(ids, idListDrawingTypes);
}

int XGetLegendPropIds(const int **ids, int part)
{
    return part == 0 ? answerIdList(ids, idListLegendKinds) : answerNoIdList(ids);
}

int XGetTablePropIds(const int **ids, int part)
{
    switch (part) {
    case -1:
        return answerIdList(ids, idListTableKinds);
    case 0:
    case 2:
        return answerIdList(ids, idListTableTextKinds);
    case 1:
        return answerIdList(ids, idListTableNumberKinds);
    default:
        return answerNoIdList(ids);
    }
}

int XGetDesignPropIds(const int **ids, int)
{
    return answerIdList(ids, idListDesignKinds);
}

int XGetDesignItemPropIds(const int **ids, int designItemId)
{
    // One list per id, made on first use and kept for the life of the engine, so that the
    // pointer handed out stays valid.
    static std::mutex lock;
    static std::map<int, std::array<int, 2>> lists;
    const std::lock_guard guard(lock);
    auto [entry, made] = lists.try_emplace(designItemId, std::array<int, 2>{26, designItemId});
    if (ids)
        *ids = entry->second.data();
    return 2;
}

int XGetExpGroupPropIds(const int **ids, int)
{
    return answerIdList(ids, idListExpGroupKinds);
}

int XGetProfilePropIds(const int **ids, int dataType)
{
    if (dataType == -1)
        return answerIdList(ids, idListProfileKinds);
    return idListIsPicture(dataType) ? answerIdList(ids, idListProfilePictureKinds)
                                     : answerIdList(ids, idListProfileTextKinds);
}

int XGetIndexPropIds(const int **ids, int)
{
    return answerIdList(ids, idListIndexKinds);
}

int XGetIndexItemPropIds(const int **ids, int dataType)
{
    return idListIsPicture(dataType) ? answerIdList(ids, idListIndexItemPictureKinds)
                                     : answerIdList(ids, idListIndexItemTextKinds);
}

int XGetFieldValPropIds(const int **ids, int)
{
    return answerIdList(ids, idListFieldValKinds);
}

int XGetGroupPropIds(const int **ids, int)
{
    return answerIdList(ids, idListGroupKinds);
}

int XGetConnectorPropIds(const int **ids, int)
{
    return answerIdList(ids, idListConnectorKinds);
}

int XGetChartPropIds(const int **ids, int)
{
    return answerIdList(ids, idListChartKinds);
}

int XGetBoxLayoutPropIds(const int **ids, int)
{
    return answerIdList(ids, idListBoxLayoutKinds);
}

int XGetLSItemPropIds(const int **ids, int itemKind)
{
    return itemKind == 1 ? answerIdList(ids, idListLsTextItemKinds)
                         : answerIdList(ids, idListLsItemKinds);
}

int XGetLSLinePropIds(const int **ids, int)
{
    return answerIdList(ids, idListLsLineKinds);
}

int XGetRepSummaryPropIds(const int **ids, int)
{
    return answerIdList(ids, idListRepSummaryKinds);
}

int XGetRepItemPropIds(const int **ids, int itemKind)
{
    return itemKind == 0 || itemKind == 2 ? answerIdList(ids, idListRepItemKinds)
                                          : answerNoIdList(ids);
}

int XGetReportPropIds(const int **ids, int)
{
    return answerIdList(ids, idListReportKinds);
}

int XGetSummaryItemPropIds(const int **ids, int)
{
    return answerIdList(ids, idListSummaryItemKinds);
}

} // extern "C"
