#pragma once

// CPathConstructInfo: the routing grid of one chart. It holds the verges that aux lines should
// not cross (box sides and connector segments, each with a price) and the box edges the aux
// lines have booked. The chart rebuilds it before its aux lines are routed and clears it after;
// the routing asks what a segment costs, where the next grid line of a sweep lies and which
// edges other lines use. The interactive line tracker rebuilds and uses the same grid.
//
// Price and next-line questions are answered from one CVergeIndex per axis, made from the
// verges when the first question follows a change.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Routing/VergeIndex.h"

#include <map>
#include <utility>
#include <vector>

namespace kvx {
class IElementHost;
class XObj;
} // namespace kvx

namespace kvx::Utils::Path {

/// A segment counts as vertical when it rises more than it runs.
bool IsLineVertical(const CDPoint &a, const CDPoint &b);

class CPathConstructInfo
{
public:
    /// A horizontal or vertical obstacle: its extent along its own direction and its price.
    struct SVerge
    {
        double low = 0.0;
        double high = 0.0;
        int price = 0;
    };
    /// An edge booked at a position: the model line that booked it (none for the tracker)
    /// and its edge code.
    using EdgeRecord = std::pair<XObj *, char>;
    using VergeMap = std::multimap<double, SVerge>;
    using EdgeMap = std::multimap<XChPosition *, EdgeRecord>;

    /// Hands the records of one position to a caller in order.
    class ISettledAuxEnumer
    {
    public:
        virtual ~ISettledAuxEnumer() = default;
        /// One record: its line and its code, which may be rewritten in place. False stops.
        virtual bool Enum(XObj *line, char *code) = 0;
    };

    /// Sees every price and next-line question the grid answers, with the answer.
    class IQuestionWatcher
    {
    public:
        virtual ~IQuestionWatcher() = default;
        virtual void LinePriceAsked(const CDPoint &p1, const CDPoint &p2, double width,
                                    int answer) = 0;
        /// `out` and `price` hold the answer only when `found`; `price` is null when none
        /// was asked for.
        virtual void NextPointAsked(const CDPoint &point, int direction, bool found,
                                    const CDPoint &out, const int *price) = 0;
    };

    /// Prices of the verges a rebuild adds.
    static constexpr int boxSidePrice = 250;
    static constexpr int connectorPrice = 100;
    static constexpr int chartSidePrice = 20;
    /// From this many boxes on only the sides of the rectangle of all boxes are verges.
    static constexpr int fullGridBoxLimit = 5000;

    CPathConstructInfo() = default;
    ~CPathConstructInfo() { ClearGrid(); }
    CPathConstructInfo(const CPathConstructInfo &) = default;
    CPathConstructInfo &operator=(const CPathConstructInfo &) = default;

    void ClearGrid();
    bool WasInit() const { return m_init; }
    static double GetFindStep() { return 1e-15; }

    /// Rebuilds the grid of `chart`: nothing without a chart, or when the grid is built and
    /// `force` is false. Records the stored edges of every aux line of `auxLineModels` (the
    /// models of the chart's aux lines in list order; a null entry is skipped), then the
    /// sides and connector segments of every box (a box list with a null entry skips it); a
    /// chart without boxes or with fullGridBoxLimit boxes or more gets the four sides of the
    /// rectangle of all its boxes instead.
    void DoRebuild(IElementHost *chart, const std::vector<XObj *> &auxLineModels, bool force);

    /// The price of crossing the grid with segment p1-p2: the perpendicular verges whose key
    /// lies within the segment's span (ends included) and whose extent reaches into the band
    /// of `width` around it. 0 before a rebuild and for a segment of no length.
    int GetLinePrice(const CDPoint &p1, const CDPoint &p2, const double &width) const;
    /// The next grid line from `point` in a sweep: bit 0x1000 of `direction` sweeps along y
    /// (horizontal verges), else along x; bit 0x100 runs towards smaller keys. `out` is the
    /// point moved just past that line, `price` (when given) the price of the first verge
    /// there that spans the point's other coordinate. False when there is no next line or
    /// no `out`.
    bool GetNextPointData(const CDPoint &point, int direction, CDPoint *out, int *price) const;
    long GetCountLines(bool vertical) const;
    /// No verge has a negative price: no segment's price is below 0.
    bool HasNoNegativePrices() const { return !m_negativePrices; }

    bool SetAuxlineBoxEdge(XChPosition *position, char code, XObj *line);
    bool RemoveAuxlineBoxEdge(XChPosition *position, XObj *line);
    void EnumSettledAuxlineBoxEdge(XChPosition *position, ISettledAuxEnumer &enumer);

    /// The watcher of the questions from now on (none: no watcher); kept by rebuilds and
    /// clearing.
    void SetQuestionWatcher(IQuestionWatcher *watcher) { m_watcher = watcher; }

    const VergeMap &GetVerticalVerges() const { return m_vertical; }
    const VergeMap &GetHorizontalVerges() const { return m_horizontal; }

protected:
    /// Adds one verge; a verge with a coordinate that is not a number is left out.
    void AddVergeData(CDPoint a, CDPoint b, int price);
    /// The sides and connector segments of `box`; false only for a null box.
    bool RecordBoxVerges(CZTGroupBox *box);
    void CollectAuxEdgeData(const std::vector<XObj *> &auxLineModels, XChSubChart *subChart);
    /// Steps of the rebuild after the edge records: the verges of `boxes` (the chart's box
    /// list) or of the rectangle of all boxes of `chart`.
    void RecordChartVerges(IElementHost &chart, CZTBoxList &boxes);

private:
    void refreshIndex() const;
    int linePrice(const CDPoint &p1, const CDPoint &p2, double width) const;
    bool nextPointData(const CDPoint &point, int direction, CDPoint *out, int *price) const;

    VergeMap m_vertical;
    VergeMap m_horizontal;
    EdgeMap m_edges;
    bool m_init = false;
    bool m_negativePrices = false;
    IQuestionWatcher *m_watcher = nullptr;
    mutable bool m_indexStale = true;
    mutable CVergeIndex m_verticalIndex;
    mutable CVergeIndex m_horizontalIndex;
};

} // namespace kvx::Utils::Path
