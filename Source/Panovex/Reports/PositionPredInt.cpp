#include "Panovex/Reports/PositionPredInt.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Panovex/ChartView/XARObjList.h"
#include "Panovex/Reports/ReportCompareChacher.h"
#include "Panovex/Reports/ReportGridTexts.h"
#include "Panovex/Reports/ReportObjectValues.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Services/Comparer.h"

#include <algorithm>

namespace Report {

namespace {

constexpr long kRelationshipId = -2;

enum ERank : int {
    rankTop = 0,
    rankManager = 1,
    rankSelf = 2,
    rankPeers = 3,
    rankSubordinate = 4,
    rankOther = 5,
    rankNoManager = 6,
};

bool isKeyId(long id)
{
    return id >= 0 || id == kRelationshipId;
}

kvx::XChartApp *appOf(const ReportWrapPtr &report)
{
    kvx::XChReport *model = report ? report->GetReport() : nullptr;
    kvx::XProject *project = model ? kvx::XGetProject(model) : nullptr;
    kvx::XIFHolder *holder = project ? project->GetHolder() : nullptr;
    return holder ? holder->getApp() : nullptr;
}

} // namespace

CPositionPredInt::CPositionPredInt(const ReportWrapPtr &report, kvx::CXARObjList *objects,
                                   int displayMode, bool includePeers)
    : m_app(appOf(report))
    , m_hasObjects(objects != nullptr)
    , m_relations(objects, displayMode, includePeers)
{
    if (!report || !m_app)
        return;
    m_cache = std::make_unique<CReportCompareChacher>(m_app->getLocaleInfo());
    std::vector<GroupPtr> groups;
    report->GetGroups(groups);
    for (const GroupPtr &group : groups)
        if (const long id = group->GetFieldDef(nullptr); isKeyId(id))
            m_keys.push_back({id, false});
    std::vector<SortItemPtr> sorts;
    report->GetSortItems(sorts);
    for (const SortItemPtr &sort : sorts)
        if (const long id = sort->GetFieldDef(nullptr); isKeyId(id))
            m_keys.push_back({id, sort->IsDescending()});
    m_values.resize(m_keys.size());
}

CPositionPredInt::~CPositionPredInt() = default;

int CPositionPredInt::ValuesRead() const
{
    return m_cache ? m_cache->ValuesRead() : 0;
}

kvx::XChFieldVal *CPositionPredInt::valueOf(std::size_t key, kvx::XObj *object)
{
    auto &values = m_values[key];
    auto found = values.find(object);
    if (found == values.end()) {
        kvx::XPtr<kvx::XChFieldVal> value;
        ReportControl::ReportObjectValues::FieldValueOf(object, m_keys[key].fieldId, value);
        found = values.emplace(object, std::move(value)).first;
    }
    return found->second.Get();
}

int CPositionPredInt::RelationshipText(kvx::XObj *object, QString &out)
{
    return m_relations.Text(object, out);
}

int CPositionPredInt::Compare(kvx::XObj *a, kvx::XObj *b)
{
    for (std::size_t key = 0; key < m_keys.size(); ++key) {
        int result = 0;
        if (m_keys[key].fieldId >= 0) {
            result = kvx::CComparer::CompareFieldVals(valueOf(key, a), valueOf(key, b),
                                                      m_cache.get());
        } else if (m_hasObjects) {
            QString first;
            QString second;
            RelationshipText(a, first);
            RelationshipText(b, second);
            result = CompareRelationships(first, second);
        }
        if (result != 0)
            return m_keys[key].descending ? -result : result;
    }
    return 0;
}

void CPositionPredInt::Sort(std::vector<kvx::XObj *> &rows)
{
    if (IsEmpty())
        return;
    std::stable_sort(rows.begin(), rows.end(),
                     [this](kvx::XObj *a, kvx::XObj *b) { return Compare(a, b) < 0; });
}

int CPositionPredInt::LevelNumber(const QString &text)
{
    const auto start = std::find_if(text.begin(), text.end(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+');
    });
    if (start == text.end())
        return 0;
    auto end = start + 1;
    while (end != text.end() && end->isDigit())
        ++end;
    bool ok = false;
    const int number = QStringView(start, end).toInt(&ok);
    return ok ? number : 0;
}

void CPositionPredInt::RelationshipRank(const QString &text, int &rank, int &within)
{
    within = 0;
    if (text.contains(ReportGridTexts::Text(ReportGridTexts::kTop)))
        rank = rankTop;
    else if (text.contains(ReportGridTexts::Text(ReportGridTexts::kSelf)))
        rank = rankSelf;
    else if (text.contains(ReportGridTexts::Text(ReportGridTexts::kPeers)))
        rank = rankPeers;
    else if (text.contains(ReportGridTexts::Text(ReportGridTexts::kManager))) {
        rank = rankManager;
        within = -LevelNumber(text); // the farthest manager first
    } else if (text.contains(ReportGridTexts::Text(ReportGridTexts::kSubordinate))) {
        rank = rankSubordinate;
        within = LevelNumber(text); // the nearest subordinate first
    } else if (text.contains(ReportGridTexts::Text(ReportGridTexts::kNoManager)))
        rank = rankNoManager;
    else
        rank = rankOther;
}

int CPositionPredInt::CompareRelationships(const QString &a, const QString &b)
{
    int rankA = 0, withinA = 0, rankB = 0, withinB = 0;
    RelationshipRank(a, rankA, withinA);
    RelationshipRank(b, rankB, withinB);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    return withinA < withinB ? -1 : (withinA > withinB ? 1 : 0);
}

} // namespace Report
