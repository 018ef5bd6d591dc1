#include "Panovex/Reports/PositionPredInt.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Panovex/ChartView/XARObjList.h"
#include "Panovex/Reports/ReportCompareChacher.h"
#include "Panovex/Reports/ReportGridTexts.h"
#include "Panovex/Reports/ReportObjectValues.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XProject.h"
#include "Platform/Locale/Collator.h"
#include "Tessarin/Services/Comparer.h"

#include <algorithm>

namespace Report {

namespace {

constexpr long kRelationshipId = -2;
/// The field type of names.
constexpr int kNameType = 2;
/// The name format the comparer compares names in.
constexpr int kCompareNameFormat = 15;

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
    kvx::XProject *project = kvx::XGetProject(report->GetReport());
    for (const XCmp &key : m_keys) {
        kvx::XChFieldDef *raw = nullptr;
        kvx::XPtr<kvx::XChFieldDef> definition;
        if (project && key.fieldId >= 0 && project->GetFieldDef(key.fieldId, &raw) && raw)
            definition.Attach(raw);
        m_definitions.push_back(definition);
    }
}

CPositionPredInt::~CPositionPredInt() = default;

kvx::XChFieldVal *CPositionPredInt::valueOf(std::size_t key, kvx::XObj *object)
{
    auto &values = m_values[key];
    auto found = values.find(object);
    if (found == values.end()) {
        kvx::XPtr<kvx::XChFieldVal> value;
        ReportControl::ReportObjectValues::FieldValueOf(object, m_keys[key].fieldId,
                                                        m_definitions[key].Get(), value);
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

/// What one key compares of one row.
struct CPositionPredInt::SSlot
{
    kvx::XPtr<kvx::XChFieldVal> held;
    kvx::CCompareKey key;
    QString name;
    CReportCompareChacher::SFound found;
    int rank = 0;
    int within = 0;
    QByteArray sortKey;
};

bool CPositionPredInt::keyNames(std::vector<SSlot> &rows, std::size_t count)
{
    // The comparer orders two names of one field by the collation of their formatted texts;
    // the collation's sort keys give that order without collating at every comparison.
    std::int32_t word = 0;
    bool first = true;
    for (std::size_t row = 0; row < count; ++row) {
        const CReportCompareChacher::SFound &found = rows[row].found;
        if (!found.value)
            continue;
        if (!found.key || !found.name || (found.key->typeWord & 0xff) != kNameType)
            return false;
        if (!first && found.key->typeWord != word)
            return false;
        word = found.key->typeWord;
        first = false;
    }
    const zt::platform::Collator collator(zt::platform::userDefaultLCID());
    for (std::size_t row = 0; row < count; ++row) {
        SSlot &slot = rows[row];
        if (!slot.found.value)
            continue;
        slot.sortKey = collator.SortKey(*slot.found.name);
        if (slot.sortKey.isEmpty())
            return false;
    }
    return true;
}

void CPositionPredInt::find(SSlot &slot)
{
    // The value's key and, for a name, its formatted text, kept with the row (no look-up
    // table of its own: the comparer is handed both values' answers at each comparison).
    kvx::XChFieldVal *value = slot.held.Get();
    if (!value)
        return;
    kvx::CComparer::MakeCompareKey(value, slot.key);
    slot.found.value = value;
    slot.found.key = &slot.key;
    kvx::XLocaleInfo *locale = m_app ? m_app->getLocaleInfo() : nullptr;
    if (locale && value->GetType() == kNameType && slot.key.kind == kvx::xvText) {
        locale->FormatName(slot.name, slot.key.text, kCompareNameFormat);
        slot.found.name = &slot.name;
    }
}

bool CPositionPredInt::rankFew(std::vector<SSlot> &rows, std::size_t count)
{
    // Rows whose values the comparer cannot tell apart share one entry.
    struct SIdentity
    {
        const kvx::CCompareKey *key = nullptr;
        const QString *name = nullptr;
        bool operator==(const SIdentity &other) const
        {
            if (!key || !other.key)
                return key == other.key;
            const bool sameName = (!name && !other.name) ||
                                  (name && other.name && *name == *other.name);
            return sameName && key->typeWord == other.key->typeWord &&
                   key->kind == other.key->kind && key->money == other.key->money &&
                   key->number == other.key->number && key->text == other.key->text;
        }
    };
    struct SHash
    {
        std::size_t operator()(const SIdentity &identity) const
        {
            if (!identity.key)
                return 0;
            return qHash(identity.key->text) ^ std::hash<std::int64_t>()(identity.key->money) ^
                   std::hash<double>()(identity.key->number) ^
                   (identity.name ? qHash(*identity.name) : 0) ^
                   std::size_t(identity.key->typeWord);
        }
    };
    std::unordered_map<SIdentity, std::size_t, SHash> distinct;
    std::vector<std::size_t> first; // a row of each distinct value
    std::vector<std::size_t> entryOf(count);
    for (std::size_t row = 0; row < count; ++row) {
        const CReportCompareChacher::SFound &found = rows[row].found;
        const SIdentity identity{found.value ? found.key : nullptr, found.name};
        const auto [at, added] = distinct.emplace(identity, first.size());
        if (added) {
            if (first.size() > count / 4 + 16)
                return false; // too many values: the sort compares them as it goes
            first.push_back(row);
        }
        entryOf[row] = at->second;
    }
    std::vector<std::size_t> order(first.size());
    for (std::size_t at = 0; at < order.size(); ++at)
        order[at] = at;
    const auto compare = [&](std::size_t a, std::size_t b) {
        const CReportCompareChacher::SFound &x = rows[first[a]].found;
        const CReportCompareChacher::SFound &y = rows[first[b]].found;
        m_cache->SetPair(x, y);
        return kvx::CComparer::CompareFieldVals(x.value, y.value, m_cache.get());
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return compare(a, b) < 0; });
    std::vector<int> rankOf(first.size());
    int rank = 0;
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (at > 0 && compare(order[at - 1], order[at]) != 0)
            ++rank;
        rankOf[order[at]] = rank;
    }
    for (std::size_t row = 0; row < count; ++row)
        rows[row].rank = rankOf[entryOf[row]];
    return true;
}

void CPositionPredInt::Sort(std::vector<kvx::XObj *> &rows)
{
    if (IsEmpty())
        return;
    // What each key compares of each row, found once before the sort: the value's key (and
    // name text) for a field, the rank for the relationship.
    const std::size_t count = rows.size();
    std::vector<std::vector<SSlot>> perKey(m_keys.size(), std::vector<SSlot>(count));
    for (std::size_t key = 0; key < m_keys.size(); ++key)
        for (std::size_t row = 0; row < count; ++row) {
            SSlot &slot = perKey[key][row];
            if (m_keys[key].fieldId >= 0) {
                ReportControl::ReportObjectValues::FieldValueOf(
                    rows[row], m_keys[key].fieldId, m_definitions[key].Get(), slot.held);
                find(slot);
            } else if (m_hasObjects) {
                QString text;
                RelationshipText(rows[row], text);
                RelationshipRank(text, slot.rank, slot.within);
            }
        }
    // A key of few distinct values (a department, a title) is ranked once: its distinct
    // values sorted by the comparer, each row compared by its value's rank after that.
    std::vector<bool> ranked(m_keys.size(), false);
    std::vector<bool> keyed(m_keys.size(), false);
    for (std::size_t key = 0; key < m_keys.size(); ++key)
        if (m_keys[key].fieldId >= 0) {
            ranked[key] = rankFew(perKey[key], count);
            keyed[key] = !ranked[key] && keyNames(perKey[key], count);
        }
    const auto compare = [&](std::uint32_t a, std::uint32_t b) {
        for (std::size_t key = 0; key < m_keys.size(); ++key) {
            const SSlot &first = perKey[key][a];
            const SSlot &second = perKey[key][b];
            int result = 0;
            if (ranked[key]) {
                result = first.rank < second.rank ? -1 : (first.rank > second.rank);
            } else if (keyed[key]) {
                // A missing value compares equal to any, as the comparer answers.
                if (first.found.value && second.found.value) {
                    const int byKey = first.sortKey.compare(second.sortKey);
                    result = byKey < 0 ? -1 : (byKey > 0);
                }
            } else if (m_keys[key].fieldId >= 0) {
                m_cache->SetPair(first.found, second.found);
                result = kvx::CComparer::CompareFieldVals(first.found.value, second.found.value,
                                                          m_cache.get());
            } else if (first.rank != second.rank) {
                result = first.rank < second.rank ? -1 : 1;
            } else {
                result = first.within < second.within ? -1 : (first.within > second.within);
            }
            if (result != 0)
                return (m_keys[key].descending ? -result : result) < 0;
        }
        return false;
    };
    std::vector<std::uint32_t> order(count);
    for (std::size_t at = 0; at < count; ++at)
        order[at] = std::uint32_t(at);
    std::stable_sort(order.begin(), order.end(), compare);
    m_cache->SetPair({}, {});
    std::vector<kvx::XObj *> sorted(count);
    for (std::size_t at = 0; at < count; ++at)
        sorted[at] = rows[order[at]];
    rows.swap(sorted);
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
