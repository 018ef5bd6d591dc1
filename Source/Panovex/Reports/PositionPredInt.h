#pragma once
// CPositionPredInt: the order of a report's rows: first by the fields of its groups (each
// ascending), then by its sort items, each in its own direction; field keys compare through
// the chart library's comparer with a cache that reads each value once per sort, the
// relationship key (-2) by the rank of the relationship texts. Built once per fill.
//
// The relationship rank is one strict weak order: "Top", managers (the farthest first),
// "Self", "Peers", subordinates (the nearest first), texts that hold none of these words,
// "No manager"; equal ranks compare equal. The rows are sorted with a stable sort, so rows
// that compare equal keep the order the chart listed them in.

#include "Panovex/Reports/IReportWrap.h"
#include "Panovex/Reports/ReportRelations.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <memory>
#include <unordered_map>
#include <vector>

namespace kvx {
class CXARObjList;
class XChFieldDef;
class XChFieldVal;
class XChartApp;
class XObj;
} // namespace kvx

namespace Report {

class CReportCompareChacher;

class CPositionPredInt
{
public:
    struct XCmp
    {
        long fieldId = 0; ///< 0 or more a field definition, -2 the relationship
        bool descending = false;
    };

    CPositionPredInt(const ReportWrapPtr &report, kvx::CXARObjList *objects, int displayMode,
                     bool includePeers);
    ~CPositionPredInt();
    CPositionPredInt(const CPositionPredInt &) = delete;
    CPositionPredInt &operator=(const CPositionPredInt &) = delete;

    bool IsEmpty() const { return m_keys.empty(); }
    const std::vector<XCmp> &Keys() const { return m_keys; }
    /// Negative, 0 or positive.
    int Compare(kvx::XObj *a, kvx::XObj *b);
    /// Sorts `rows` by the keys (stably); nothing without keys.
    void Sort(std::vector<kvx::XObj *> &rows);
    /// The object's relationship text (worked out once per fill); answers the distance.
    int RelationshipText(kvx::XObj *object, QString &out);
    ReportControl::CReportRelations &Relations() { return m_relations; }

    /// The rank of a relationship text (0 "Top" ... 6 "No manager") and, for managers and
    /// subordinates, the order within the rank.
    static void RelationshipRank(const QString &text, int &rank, int &within);
    /// Compares two relationship texts by their rank.
    static int CompareRelationships(const QString &a, const QString &b);
    /// The integer that begins at the text's first digit or sign; 0 when there is none.
    static int LevelNumber(const QString &text);

private:
    struct SSlot;
    kvx::XChFieldVal *valueOf(std::size_t key, kvx::XObj *object);
    /// Ranks the rows of a key of few distinct values; false (nothing ranked) for many.
    bool rankFew(std::vector<SSlot> &rows, std::size_t count);
    void find(SSlot &slot);
    /// Gives the rows of a key of names the collation's sort keys; false when the key holds
    /// anything but names of one field.
    bool keyNames(std::vector<SSlot> &rows, std::size_t count);

    std::vector<XCmp> m_keys;
    /// Per key: the field's definition (null for the relationship or a field the chart lacks).
    std::vector<kvx::XPtr<kvx::XChFieldDef>> m_definitions;
    /// Per key: the values read so far.
    std::vector<std::unordered_map<kvx::XObj *, kvx::XPtr<kvx::XChFieldVal>>> m_values;
    std::unique_ptr<CReportCompareChacher> m_cache;
    kvx::XChartApp *m_app = nullptr;
    bool m_hasObjects = false;
    ReportControl::CReportRelations m_relations;
};

} // namespace Report
