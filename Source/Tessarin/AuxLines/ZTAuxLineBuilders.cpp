// The reserve and build steps every aux-line builder shares: the edges booked in the chart's
// routing grid, the attach slots chosen on them and the cheapest of the routes tried.

#include "Tessarin/AuxLines/ZTAuxLineBuilders.h"

#include "Corvalin/Styles/LineStyle.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"

#include <algorithm>

namespace kvx {

using Utils::Path::CPathConstructInfo;
using Utils::Path::lst_auxpoints;

namespace {
constexpr int builderEdgeMask = 0x0f;
constexpr int builderSlotMask = 0x70;

int builderEdgeOf(char code)
{
    return static_cast<unsigned char>(code) & builderEdgeMask;
}

int builderSlotsOf(char code)
{
    return static_cast<unsigned char>(code) & builderSlotMask;
}

/// A price with the extra added, held within the int range.
int builderAddPrice(int price, long long extra)
{
    const long long sum = static_cast<long long>(price) + extra;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min() + 1,
                                                  std::numeric_limits<int>::max()));
}
} // namespace

bool CZTAuxLine::CBaseBuilder::CEdgeFinder::Enum(XObj *line, char *code)
{
    if (line == m_line) {
        m_own = code;
        return true;
    }
    const int edge = builderEdgeOf(*code);
    if (edge >= 1 && edge <= 4) {
        m_marks[edge] |= static_cast<unsigned char>(builderSlotsOf(*code));
        if (!builderSlotsOf(*code))
            ++m_counts[edge];
    }
    return true;
}

bool CZTAuxLine::CBaseBuilder::CSideFinder::Enum(XObj *, char *code)
{
    if (builderEdgeOf(*code) == m_edge) {
        m_marks |= static_cast<unsigned char>(builderSlotsOf(*code));
        if (!builderSlotsOf(*code))
            ++m_count;
    }
    return true;
}

bool CZTAuxLine::CBaseBuilder::CSideFinder::IsFull() const
{
    const int taken = ((m_marks & 0x10) ? 1 : 0) + ((m_marks & 0x20) ? 1 : 0) +
                      ((m_marks & 0x40) ? 1 : 0);
    return m_count + taken > 2;
}

CZTAuxLine::CBaseBuilder::CBaseBuilder(CZTAuxLine &line, lst_auxpoints *out)
    : m_owner(&line)
    , m_first(line.m_start)
    , m_second(line.m_end)
    , m_a(static_cast<char>(line.m_startEdge))
    , m_b(static_cast<char>(line.m_endEdge))
    , m_chart(line.GetChart())
    , m_out(out)
{
    if (line.m_line) {
        CLineStyle style(0);
        line.GetLineStyle(style);
        if (style.m_members & CLineStyle::mWidth)
            m_width = style.m_width;
    }
}

CZTAuxLine::CBaseBuilder::CBaseBuilder(CZTBox *first, char a, CZTBox *second, char b,
                                       lst_auxpoints *out)
    : m_first(first)
    , m_second(second)
    , m_a(a)
    , m_b(b)
    , m_chart(first ? first->GetChart() : nullptr)
    , m_out(out)
{}

CPathConstructInfo *CZTAuxLine::CBaseBuilder::grid() const
{
    return m_chart ? &m_chart->Items().GetPathConstructInfo() : nullptr;
}

CDRect CZTAuxLine::CBaseBuilder::labelRect() const
{
    return hasLabel() ? m_owner->m_label->GetInnerRect() : CDRect(0, 0, 0, 0);
}

bool CZTAuxLine::CBaseBuilder::ReserveEdges()
{
    if (!m_first || !m_second)
        return false;
    auto candidatesOf = [](char code, char *out) {
        if (builderEdgeOf(code) == 5) {
            const char all[4] = {1, 3, 2, 4};
            std::copy(all, all + 4, out);
            return 4;
        }
        out[0] = code;
        return 1;
    };
    char first[4], second[4];
    const int firstCount = candidatesOf(m_a, first);
    const int secondCount = candidatesOf(m_b, second);
    CPathConstructInfo *routing = grid();
    auto fullPrice = [&](CZTBox *box, char code) {
        if (!routing)
            return 0;
        CSideFinder side(builderEdgeOf(code));
        routing->EnumSettledAuxlineBoxEdge(box->GetRecord(), side);
        return side.IsFull() ? fullEdgePrice : 0;
    };
    // At the middle of both edges: a slot is tried as the middle of its edge.
    auto atMiddle = [](char code) {
        return builderSlotsOf(code) ? static_cast<char>(builderEdgeOf(code) | 0x10) : code;
    };
    char bestFirst = first[0], bestSecond = second[0];
    bool bestRoutes = false;
    int best = 0;
    lst_auxpoints scratch{};
    lst_auxpoints &path = m_out ? *m_out : scratch;
    for (int i = 0; i < firstCount; ++i) {
        for (int j = 0; j < secondCount; ++j) {
            const int route = Route(path, atMiddle(first[i]), atMiddle(second[j]));
            // A pair that does not route ranks after every pair that does.
            if (route == noRoute)
                continue;
            const int price = builderAddPrice(route, static_cast<long long>(fullPrice(
                                                         m_first, first[i])) +
                                                         fullPrice(m_second, second[j]));
            if (!bestRoutes || price < best) {
                best = price;
                bestRoutes = true;
                bestFirst = first[i];
                bestSecond = second[j];
            }
        }
    }
    if (routing) {
        XObj *line = m_owner ? m_owner->m_line : nullptr;
        routing->SetAuxlineBoxEdge(m_first->GetRecord(), bestFirst, line);
        routing->SetAuxlineBoxEdge(m_second->GetRecord(), bestSecond, line);
    }
    return true;
}

void CZTAuxLine::CBaseBuilder::buildCandidates(CZTBox *box, char code, char *out, int &count,
                                               std::unique_ptr<IEdgeOccupant> &occupant)
{
    count = 0;
    if (builderEdgeOf(code) != 5) {
        out[count++] = code;
        occupant = std::make_unique<CEdgeOccupant>();
        return;
    }
    CPathConstructInfo *routing = grid();
    CEdgeFinder finder(m_owner ? m_owner->m_line : nullptr);
    if (routing)
        routing->EnumSettledAuxlineBoxEdge(box->GetRecord(), finder);
    occupant = std::make_unique<CEdgeOccupant>(finder.m_own);
    if (!finder.m_own)
        return;
    const int ch = builderEdgeOf(*finder.m_own);
    const bool counted = ch >= 1 && ch <= 4;
    const int taken = counted ? finder.m_marks[ch] : 0;
    const int others = counted ? finder.m_counts[ch] : 0;
    auto add = [&](int slot) { out[count++] = static_cast<char>(ch | slot); };
    if (taken) {
        if ((taken & builderSlotMask) == builderSlotMask) {
            add(0x20);
            add(0x40);
            add(0x10);
        } else {
            if (!(taken & 0x20))
                add(0x20);
            if (!(taken & 0x40))
                add(0x40);
            if (count == 0)
                add(0x10);
        }
    } else if (others == 0) {
        add(0x10);
    } else {
        add(0x20);
        add(0x40);
    }
}

bool CZTAuxLine::CBaseBuilder::Build()
{
    if (!m_first || !m_second)
        return false;
    char first[3], second[3];
    int firstCount = 0, secondCount = 0;
    std::unique_ptr<IEdgeOccupant> firstOccupant, secondOccupant;
    buildCandidates(m_first, m_a, first, firstCount, firstOccupant);
    buildCandidates(m_second, m_b, second, secondCount, secondOccupant);
    bool won = false;
    int bestPrice = 0;
    double bestLength = 1e10;
    for (int i = 0; i < firstCount; ++i) {
        for (int j = 0; j < secondCount; ++j) {
            lst_auxpoints path{};
            const int route = Route(path, first[i], second[j]);
            if (route == noRoute)
                continue;
            const int price = builderAddPrice(
                route, (builderSlotsOf(first[i]) ? slotPrice : 0) +
                           (builderSlotsOf(second[j]) ? slotPrice : 0));
            const double length = Utils::Path::GetPathLength(path);
            if (won && !(price < bestPrice || (price == bestPrice && length < bestLength)))
                continue;
            won = true;
            bestPrice = price;
            bestLength = length;
            firstOccupant->SetEdge(first[i]);
            secondOccupant->SetEdge(second[j]);
            if (m_owner) {
                m_owner->m_startEdge = static_cast<unsigned char>(first[i]);
                m_owner->m_endEdge = static_cast<unsigned char>(second[j]);
            }
            if (m_out)
                *m_out = path;
        }
    }
    return won;
}

} // namespace kvx
