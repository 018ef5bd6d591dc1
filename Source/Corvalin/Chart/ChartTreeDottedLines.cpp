#include "Corvalin/Chart/ChartTreeDottedLines.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChRecord.h"

#include <cstring>

namespace kvx {

namespace chart_dotted_lines {
/// What a box reports when it joins or leaves a ring.
constexpr int maskRing = 0x800;

std::int32_t readInt(const void *data, int index)
{
    std::int32_t value = -1;
    if (data)
        std::memcpy(&value, static_cast<const char *>(data) + index * sizeof value, sizeof value);
    return value;
}
} // namespace chart_dotted_lines

CChartTreeDottedLines::CChartTreeDottedLines(CDataUnknown *chart)
    : m_chart(chart)
{}

bool CChartTreeDottedLines::IsOwnTag(int tag)
{
    return tag == tagLeader || tag == tagLink || tag == tagPendingStart || tag == tagPendingAdd ||
           tag == tagPendingEnd;
}

CPosition *CChartTreeDottedLines::BoxOf(int id) const
{
    CDataUnknown *holder = m_chart ? m_chart->GetHolder() : nullptr;
    CHierarchy *hierarchy = holder ? holder->AsHierarchy() : nullptr;
    XPtr<XChRecord> record;
    if (!hierarchy || !hierarchy->GetRecord(id, &record) || !record)
        return nullptr;
    XPtr<XChPosition> box;
    if (!record->GetPosition(static_cast<XDataUnknown *>(m_chart), &box))
        return nullptr;
    auto *typed = CPosition::Of(box.Get());
    return typed && typed->ChartObject() == m_chart ? typed : nullptr;
}

CPosition *CChartTreeDottedLines::Next(CPosition *box) const
{
    auto found = m_next.find(box);
    return found == m_next.end() ? nullptr : found->second.next.Get();
}

CPosition *CChartTreeDottedLines::predecessorOf(CPosition *box) const
{
    CPosition *at = box;
    for (std::size_t steps = 0; steps <= m_next.size(); ++steps) {
        CPosition *next = Next(at);
        if (!next || next == box)
            return at;
        at = next;
    }
    return nullptr;
}

CPosition *CChartTreeDottedLines::leaderOf(CPosition *box) const
{
    CPosition *at = box;
    for (std::size_t steps = 0; at && steps <= m_next.size(); ++steps) {
        if (at->Flags() & leaderFlag)
            return at;
        at = Next(at);
        if (at == box)
            break;
    }
    return nullptr;
}

void CChartTreeDottedLines::mark(CPosition *box, std::uint32_t bits, bool on)
{
    box->SetFlagBits(bits, on);
    if (CPosition *partner = box->Partner())
        partner->SetFlagBits(bits, on);
}

void CChartTreeDottedLines::report(CPosition *box)
{
    model_services::NoteChange(box, chart_dotted_lines::maskRing);
}

void CChartTreeDottedLines::writeLink(int a, int b)
{
    const std::int32_t pair[2] = {a, b};
    m_chart->SetFieldValue(tagLink, pair, 0);
}

void CChartTreeDottedLines::recordLink(std::int32_t oldA, std::int32_t oldB, std::int32_t newA,
                                       std::int32_t newB)
{
    const std::int32_t before[2] = {oldA, oldB};
    const std::int32_t after[2] = {newA, newB};
    if (CDataFactory *factory = model_services::FactoryOf(m_chart))
        factory->RecordChange(m_chart, tagLink, before, after, 0, 0);
}

void CChartTreeDottedLines::setLeader(CPosition *box)
{
    if (!m_next.count(box))
        return;
    CPosition *old = leaderOf(box);
    if (old == box)
        return;
    const std::int32_t oldId = old ? old->GetId() : -1;
    const std::int32_t newId = box->GetId();
    if (old) {
        mark(old, leaderFlag, false);
        report(old);
    }
    mark(box, leaderFlag, true);
    report(box);
    if (CDataFactory *factory = model_services::FactoryOf(m_chart))
        factory->RecordChange(m_chart, tagLeader, &oldId, &newId, 0, 0);
}

void CChartTreeDottedLines::leave(CPosition *box)
{
    if (!m_next.count(box))
        return;
    XPtr<CPosition> kept(box);
    CPosition *next = Next(box);
    CPosition *previous = predecessorOf(box);
    if ((box->Flags() & leaderFlag) && next && next != box) {
        const std::int32_t nextId = next->GetId();
        m_chart->SetFieldValue(tagLeader, &nextId, 0);
    }
    if (previous && previous != box)
        m_next[previous].next = XPtr<CPosition>(next);
    recordLink(previous ? previous->GetId() : box->GetId(), box->GetId(), box->GetId(),
               box->GetId());
    m_next.erase(box);
    mark(box, memberFlag | leaderFlag, false);
    report(box);
    if (previous && previous != box && previous == next) {
        // The last member of a ring is no ring.
        XPtr<CPosition> last(previous);
        m_next.erase(previous);
        mark(previous, memberFlag | leaderFlag, false);
        report(previous);
    }
}

void CChartTreeDottedLines::join(CPosition *after, CPosition *box)
{
    if (after == box || Next(after) == box)
        return;
    if (m_next.count(box))
        writeLink(box->GetId(), box->GetId());
    if (!m_next.count(after)) {
        m_next[after] = Link{XPtr<CPosition>(after), XPtr<CPosition>(after)};
        mark(after, memberFlag | leaderFlag, true);
        report(after);
    }
    m_next[box] = Link{XPtr<CPosition>(box), m_next[after].next};
    m_next[after].next = XPtr<CPosition>(box);
    mark(box, memberFlag, true);
    recordLink(box->GetId(), box->GetId(), after->GetId(), box->GetId());
    report(box);
}

void CChartTreeDottedLines::Apply(int tag, const void *data, int count)
{
    (void)count;
    namespace cdl = chart_dotted_lines;
    switch (tag) {
    case tagLeader:
        if (CPosition *box = BoxOf(cdl::readInt(data, 0)))
            setLeader(box);
        return;
    case tagLink: {
        const std::int32_t a = cdl::readInt(data, 0);
        const std::int32_t b = cdl::readInt(data, 1);
        CPosition *first = BoxOf(a);
        if (!first)
            return;
        if (a == b) {
            leave(first);
        } else if (CPosition *second = BoxOf(b)) {
            join(first, second);
        }
        return;
    }
    case tagPendingStart:
        m_pending[++m_pendingNumber] = {cdl::readInt(data, 0)};
        return;
    case tagPendingAdd:
        if (!m_pending.empty())
            m_pending.rbegin()->second.push_back(cdl::readInt(data, 0));
        return;
    case tagPendingEnd:
        if (!m_pending.empty() && m_pending.rbegin()->second.size() < 2)
            m_pending.erase(std::prev(m_pending.end()));
        return;
    default:
        return;
    }
}

void CChartTreeDottedLines::LinkPending()
{
    std::map<int, std::vector<std::int32_t>> pending;
    pending.swap(m_pending);
    for (const auto &[number, ids] : pending) {
        (void)number;
        CPosition *previous = nullptr;
        for (std::int32_t id : ids) {
            CPosition *box = BoxOf(id);
            if (!box)
                continue;
            if (previous)
                join(previous, box);
            previous = box;
        }
    }
}

void CChartTreeDottedLines::Clear(bool quietly)
{
    if (quietly) {
        for (auto &[box, link] : m_next)
            mark(link.self.Get(), memberFlag | leaderFlag, false);
        m_next.clear();
        return;
    }
    while (!m_next.empty()) {
        XPtr<CPosition> first = m_next.begin()->second.self;
        writeLink(first->GetId(), first->GetId());
        if (!m_next.empty() && m_next.begin()->second.self.Get() == first.Get()) {
            // A box its id does not find (a clone): it leaves without a record.
            leave(first.Get());
            m_next.erase(first.Get());
        }
    }
}

void CChartTreeDottedLines::Forget()
{
    m_next.clear();
    m_pending.clear();
}

} // namespace kvx
