#pragma once

// CChartCache: the part of a scenario that keeps the order of the scenario's charts and the
// links between its persons that no box holds (a person placed under another person forms the
// person trees of the staging area). Charts join and leave the order by their own attach and
// detach; the scenario moves them; persons set and clear their own links. The cache records no
// undo items: the charts, the scenario and the persons record what they change.
//
// The cache lives inside its scenario and holds a reference on itself, so that the references
// iterators and smart pointers take and drop never free it. It holds counted references on the
// charts and persons it lists, so an entry can never point to freed memory, whatever order undo
// and redo bring objects back and take them away in.

#include "Corvalin/Chart/ChartOrder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace kvx {

class CChartCache final : public CDataHolded, public IChartOrder
{
public:
    /// One record per chart in display order: the chart's key number.
    static constexpr int chartOrderTag = 20;
    /// One record per link: (placed person's id << 32) | id of the person it is placed under.
    static constexpr int personLinkTag = 38;

    explicit CChartCache(CDataUnknown *scenario);
    ~CChartCache() override;
    CChartCache(const CChartCache &) = delete;
    CChartCache &operator=(const CChartCache &) = delete;

    using ChartList = std::vector<XPtr<CDataUnknown>>;

    // ---- chart order ----
    /// An attached chart joins the order: at the end, or back in the place it held when it
    /// left (undo and redo take charts away and bring them back).
    void AppendChart(CDataUnknown *chart) override;
    /// A detached chart leaves the order; its place is kept, so that undo brings it back there.
    void RemoveChart(CDataUnknown *chart) override;
    /// The scenario leaves its project: the charts that left keep their places by key number
    /// only, so that they and the holders they keep alive are freed.
    void LetGoOfDepartedCharts();
    /// Takes the chart out at its place and puts it directly before `neighbour` (`before`; at
    /// the end when the neighbour is null or not listed) or directly after it (at the front
    /// when null, at the end when not listed). Answers the chart's former predecessor, null
    /// when it stood first.
    CDataUnknown *MoveChart(CDataUnknown *chart, CDataUnknown *neighbour, bool before);
    /// The charts in the order, those that left it not included.
    ChartList Charts() const;
    /// An iterator over the charts in the order as they are now; it keeps `owner` alive.
    void GetCharts(XObj *owner, XPtr<XIterator> *out) const;

    // ---- person links ----
    /// The person `person` is placed under; null when none.
    CDataUnknown *FindLink(CDataUnknown *person) const;
    /// The persons placed directly under `person` into `out` (cleared first), in person-id
    /// order; true when there is at least one.
    bool CollectLinked(CDataUnknown *person, std::vector<CDataUnknown *> &out) const;
    /// Takes the link of `person` out.
    void RemoveLink(CDataUnknown *person);
    /// Places `person` under `parent`, replacing an older link; the caller keeps the tree free
    /// of cycles. A null parent takes the link out.
    void SetLink(CDataUnknown *person, CDataUnknown *parent);

    /// True when the cache lists no chart and no link (it is then not written).
    bool IsEmpty() const;
    /// Drops every reference (the scenario's Finalize).
    void Clear();

    // Persistent base
    int GetClassId() override;
    std::int64_t GetKey64() override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;
    /// Records 20 (a chart to the end of the order, by key number) and 38 (a link between two
    /// persons of the scenario, by ids); other tags go to the base. Always 0.
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void WriteOwnFields(XAction &action) override;

private:
    friend struct CChartCacheFields;

    struct Link
    {
        XPtr<CDataUnknown> person;
        XPtr<CDataUnknown> parent;
    };

    /// Applies a stored link: both persons must exist, differ and be held by nothing; a cycle
    /// the link would close is cut first.
    void applyStoredLink(std::int64_t value);
    /// One place in the order. A chart that left keeps its place, with a reference while it
    /// may come back (so that moves of the others can name it as a neighbour), by its key
    /// number alone once the scenario itself has left.
    struct ChartPlace
    {
        XPtr<CDataUnknown> chart;    ///< null once let go of
        bool present = true;         ///< false while the chart is away
        std::uint32_t keyNumber = 0; ///< the chart's key number when it left
    };
    using PlaceList = std::vector<ChartPlace>;

    /// Forgets the places of charts that left and that nothing else holds any longer.
    void forgetUnreachable();
    /// The place of `chart`: where it stands, or the place it left.
    PlaceList::iterator findChart(CDataUnknown *chart);
    /// The scenario's person of that id; null when none.
    CDataUnknown *personOf(int id) const;

    PlaceList m_charts;
    std::map<int, Link> m_personLinks; ///< by the placed person's id
};

} // namespace kvx
