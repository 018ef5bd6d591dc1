#include "Corvalin/Scenarios/ChartCache.h"

#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace chart_cache_impl {
/// The low half of the chart's key: the number the chart keeps as its record 10.
std::uint32_t keyNumberOf(CDataUnknown *chart)
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(chart->GetKey64()));
}
} // namespace chart_cache_impl

CChartCache::CChartCache(CDataUnknown *scenario)
    : CDataHolded(scenario, -1)
{
    clearStateBits(dsDeleted);
    setStateBits(dsAttached);
    AddRef();
}

CChartCache::~CChartCache()
{
    Clear();
    clearStateBits(dsAttached);
    setStateBits(dsDeleted | dsFinalized);
}

void CChartCache::Clear()
{
    PlaceList charts;
    charts.swap(m_charts);
    std::map<int, Link> links;
    links.swap(m_personLinks);
}

int CChartCache::GetClassId()
{
    return ciChartCache;
}

std::int64_t CChartCache::GetKey64()
{
    return -1;
}

bool CChartCache::HasName()
{
    return false;
}

void CChartCache::GetDisplayName(XVariant &out)
{
    out.Clear();
    out.SetText(u"--ChartCache--");
}

// ---- chart order ----

namespace chart_cache_impl {
/// A snapshot of the order that holds its charts and the scenario while it lives.
class ChartOrderIterator final : public CObj, public XIterator
{
public:
    ChartOrderIterator(XObj *owner, CChartCache::ChartList charts)
        : m_owner(owner)
        , m_charts(std::move(charts))
    {}
    bool xiGetNext(XObj **out) override
    {
        if (m_position >= m_charts.size()) {
            *out = nullptr;
            return false;
        }
        XObj *chart = static_cast<XObj *>(m_charts[m_position++].Get());
        chart->AddRef();
        *out = chart;
        return true;
    }
    bool xiRestart() override
    {
        m_position = 0;
        return !m_charts.empty();
    }
    long xiGetSize() override { return static_cast<long>(m_charts.size()); }

private:
    ~ChartOrderIterator() override = default;

    XPtr<XObj> m_owner;
    CChartCache::ChartList m_charts;
    std::size_t m_position = 0;
};
} // namespace chart_cache_impl

CChartCache::PlaceList::iterator CChartCache::findChart(CDataUnknown *chart)
{
    const std::uint32_t number = chart ? chart_cache_impl::keyNumberOf(chart) : 0;
    return std::find_if(m_charts.begin(), m_charts.end(), [chart, number](const ChartPlace &place) {
        return place.chart ? place.chart.Get() == chart : chart && place.keyNumber == number;
    });
}

void CChartCache::forgetUnreachable()
{
    std::erase_if(m_charts, [](const ChartPlace &place) {
        return !place.present && place.chart && place.chart->GetRefCount() == 1;
    });
}

void CChartCache::AppendChart(CDataUnknown *chart)
{
    if (!chart)
        return;
    forgetUnreachable();
    auto at = findChart(chart);
    if (at == m_charts.end()) {
        m_charts.push_back({XPtr<CDataUnknown>(chart), true, chart_cache_impl::keyNumberOf(chart)});
        return;
    }
    at->chart = XPtr<CDataUnknown>(chart);
    at->present = true;
}

void CChartCache::RemoveChart(CDataUnknown *chart)
{
    for (ChartPlace &place : m_charts) {
        if (place.chart.Get() == chart) {
            // Read now: a chart takes its stored key number after it joined the order.
            place.keyNumber = chart_cache_impl::keyNumberOf(chart);
            place.present = false;
        }
    }
    forgetUnreachable();
}

void CChartCache::LetGoOfDepartedCharts()
{
    // Released when this ends: a chart freed on the way must not find the list half changed.
    PlaceList kept = m_charts;
    for (ChartPlace &place : m_charts) {
        if (!place.present)
            place.chart.Release();
    }
}

CDataUnknown *CChartCache::MoveChart(CDataUnknown *chart, CDataUnknown *neighbour, bool before)
{
    if (!chart)
        return nullptr;
    forgetUnreachable();
    const std::uint32_t state = chart->GetState();
    ChartPlace moving{XPtr<CDataUnknown>(chart), (state & dsAttached) && !(state & dsDeleted),
                      chart_cache_impl::keyNumberOf(chart)};
    auto at = findChart(chart);
    // The former predecessor: the place directly before, or the nearest one before it that can
    // still be named.
    auto end = at == m_charts.end() ? m_charts.end() : at;
    CDataUnknown *predecessor = nullptr;
    for (auto it = m_charts.begin(); it != end; ++it) {
        if (it->chart)
            predecessor = it->chart.Get();
    }
    if (at != m_charts.end()) {
        moving.present = at->present;
        m_charts.erase(at);
    }
    auto place = neighbour ? findChart(neighbour) : m_charts.end();
    if (before)
        m_charts.insert(place, std::move(moving));
    else if (!neighbour)
        m_charts.insert(m_charts.begin(), std::move(moving));
    else if (place == m_charts.end())
        m_charts.push_back(std::move(moving));
    else
        m_charts.insert(std::next(place), std::move(moving));
    // The predecessor is still listed with its reference, so the pointer stays valid.
    return predecessor;
}

CChartCache::ChartList CChartCache::Charts() const
{
    ChartList charts;
    for (const ChartPlace &place : m_charts) {
        if (place.present && place.chart)
            charts.push_back(place.chart);
    }
    return charts;
}

void CChartCache::GetCharts(XObj *owner, XPtr<XIterator> *out) const
{
    if (out)
        out->Assign(new chart_cache_impl::ChartOrderIterator(owner, Charts()));
}

bool CChartCache::IsEmpty() const
{
    return m_personLinks.empty() &&
           std::none_of(m_charts.begin(), m_charts.end(),
                        [](const ChartPlace &place) { return place.present; });
}

// ---- person links ----

CDataUnknown *CChartCache::FindLink(CDataUnknown *person) const
{
    if (!person)
        return nullptr;
    auto found = m_personLinks.find(person->GetId());
    return found != m_personLinks.end() && found->second.person.Get() == person
               ? found->second.parent.Get()
               : nullptr;
}

bool CChartCache::CollectLinked(CDataUnknown *person, std::vector<CDataUnknown *> &out) const
{
    out.clear();
    for (const auto &[id, link] : m_personLinks) {
        if (person && link.parent.Get() == person)
            out.push_back(link.person.Get());
    }
    return !out.empty();
}

void CChartCache::RemoveLink(CDataUnknown *person)
{
    if (!person)
        return;
    auto found = m_personLinks.find(person->GetId());
    if (found != m_personLinks.end() && found->second.person.Get() == person)
        m_personLinks.erase(found);
}

void CChartCache::SetLink(CDataUnknown *person, CDataUnknown *parent)
{
    if (!person)
        return;
    if (!parent) {
        RemoveLink(person);
        return;
    }
    m_personLinks[person->GetId()] = Link{XPtr<CDataUnknown>(person), XPtr<CDataUnknown>(parent)};
}

// ---- stored records ----

CDataUnknown *CChartCache::personOf(int id) const
{
    CDataUnknown *scenario = GetHolder();
    XPtr<XObj> found;
    if (!scenario || !scenario->FindChild(ciPerson, id, &found) || !found)
        return nullptr;
    CDataUnknown *person = found->AsDataUnknown();
    return person && person->GetClassId() == ciPerson ? person : nullptr;
}

void CChartCache::applyStoredLink(std::int64_t value)
{
    const auto placedId = static_cast<std::int32_t>(static_cast<std::uint64_t>(value) >> 32);
    const auto parentId = static_cast<std::int32_t>(static_cast<std::uint64_t>(value));
    XPtr<CDataUnknown> placed(personOf(placedId));
    XPtr<CDataUnknown> parent(personOf(parentId));
    if (!placed || !parent || placed == parent)
        return;
    // Only persons held by no record and no staging-area item hang in the person trees.
    for (CDataUnknown *person : {placed.Get(), parent.Get()}) {
        auto *typed = person ? person->AsPerson() : nullptr;
        if (!typed || !typed->IsOrphan(nullptr))
            return;
    }
    // Walk up from the new parent; an entry that points back to the placed person would close
    // a cycle and is re-pointed to where the placed person hung before (or dropped).
    CDataUnknown *current = parent.Get();
    for (std::size_t steps = 0; steps <= m_personLinks.size(); ++steps) {
        auto entry = m_personLinks.find(current->GetId());
        if (entry == m_personLinks.end() || entry->second.person.Get() != current)
            break;
        CDataUnknown *next = entry->second.parent.Get();
        XPtr<CDataUnknown> keptNext(next);
        if (next == placed.Get()) {
            if (CDataUnknown *placedParent = FindLink(placed.Get()))
                entry->second.parent = XPtr<CDataUnknown>(placedParent);
            else
                m_personLinks.erase(entry);
        }
        current = next;
    }
    SetLink(placed.Get(), parent.Get());
}

// The records of a chart cache, each repeated: one per chart in chart order (the chart's key
// number), then one per staging link (the person's id in the high half, its parent's in the
// low). Neither reports a change of its own.
struct CChartCacheFields
{
    static void writeChartOrder(const CChartCache &cache, int tag, XAction &action)
    {
        for (const XPtr<CDataUnknown> &chart : cache.Charts()) {
            const std::uint32_t number = chart_cache_impl::keyNumberOf(chart.Get());
            action.OnField(tag, &number, 0);
        }
    }
    // The chart with that key number moves to the end: the records read in turn rebuild the
    // order.
    static bool readChartOrder(CChartCache &cache, int, const void *data, int)
    {
        if (!data)
            return false;
        std::uint32_t number = 0;
        std::memcpy(&number, data, sizeof number);
        auto &charts = cache.m_charts;
        auto found = std::find_if(charts.begin(), charts.end(), [number](const auto &place) {
            return place.present && chart_cache_impl::keyNumberOf(place.chart.Get()) == number;
        });
        if (found != charts.end()) {
            CChartCache::ChartPlace place = std::move(*found);
            charts.erase(found);
            charts.push_back(std::move(place));
        }
        return false;
    }
    static void writePersonLinks(const CChartCache &cache, int tag, XAction &action)
    {
        for (const auto &[id, link] : cache.m_personLinks) {
            const std::int64_t value = static_cast<std::int64_t>(
                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(link.person->GetId()))
                 << 32) |
                static_cast<std::uint32_t>(link.parent->GetId()));
            action.OnField(tag, &value, 0);
        }
    }
    static bool readPersonLink(CChartCache &cache, int, const void *data, int)
    {
        if (!data)
            return false;
        std::int64_t value = 0;
        std::memcpy(&value, data, sizeof value);
        cache.applyStoredLink(value);
        return false;
    }
    static constexpr fieldtable::FieldRow<CChartCache> rows[] = {
        {CChartCache::chartOrderTag, 0, nullptr, &writeChartOrder, &readChartOrder,
         fieldtable::EFieldValue::Codec, 0, "chart-order"},
        {CChartCache::personLinkTag, 0, nullptr, &writePersonLinks, &readPersonLink,
         fieldtable::EFieldValue::Codec, 0, "staging-link"},
    };
};

int CChartCache::ExchAttr(int tag, const void *data, int count)
{
    int changed = 0;
    if (!fieldtable::ExchangeFieldRecord<CChartCache>(CChartCacheFields::rows, *this, tag, data,
                                                      count, changed))
        CDataHolded::ExchAttr(tag, data, count);
    return 0;
}

ERecordFault CChartCache::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CChartCache>(CChartCacheFields::rows, tag, data, count);
}

void CChartCache::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CChartCache>(CChartCacheFields::rows, *this, action,
                                               fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

} // namespace kvx
