// Where aux lines run along or butt against reporting lines and earlier aux lines, so that
// both stay visible: the chart-wide overlapped rectangles (long and thin overlaps, painted in
// a mix of the two colours) and each aux line's transparent rectangles (every overlap).
//
// Each visible aux line is compared with the shown connector segments and the visible aux
// lines before it that come near it. The candidates come from the chart's spatial index: a
// segment's rectangle there is its line grown by half its width, which is the box the piece
// test starts from, so no segment that can overlap the line is missed; an aux line's is its
// points' rectangle grown by at least half its width. Every candidate then passes the same
// draw-rectangle test as a plain walk of the tree would ask, and the candidates are taken in
// the walk's order (segments by the tree's forward walk, each node's in array order; aux lines
// in list order), so the lists come out as the walk makes them.

#include "Tessarin/HitTest/ChartLineOverlaps.h"

#include "Corvalin/Styles/LineStyle.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/HitTest/ChartHitTest.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kvx {

namespace {

/// A piece whose ends differ in y by less than this is horizontal.
constexpr double overlapFlat = 1e-6;
/// An overlap counts for the chart-wide list when it is longer than this (inches) ...
constexpr double overlapLeast = 1.0 / 24.0;
/// ... and this many times longer than it is wide.
constexpr double overlapThinness = 3.0;
/// The index query reaches this much further than the pieces, against rounding.
constexpr double overlapQuerySlack = 1e-9;

/// One straight part of a line and half its pen width.
struct SOverlapPiece
{
    CDPoint a;
    CDPoint b;
    double half = 0.0;
};

bool overlapHorizontal(const SOverlapPiece &piece)
{
    return std::abs(piece.a.y - piece.b.y) < overlapFlat;
}

CDRect overlapSquare(const CDPoint &point, double half)
{
    return CDRect(point.x - half, point.y - half, point.x + half, point.y + half);
}

CDRect overlapBox(const SOverlapPiece &piece)
{
    CDRect box(std::min(piece.a.x, piece.b.x), std::min(piece.a.y, piece.b.y),
               std::max(piece.a.x, piece.b.x), std::max(piece.a.y, piece.b.y));
    box.InflateRect(piece.half, piece.half);
    return box;
}

/// Closed intervals on both axes: touching counts.
bool overlapMeet(const CDRect &one, const CDRect &other)
{
    return one.left <= other.right && other.left <= one.right && one.top <= other.bottom &&
           other.top <= one.bottom;
}

/// The piece test of a piece `a` of the aux line against a piece `b` of another line; on an
/// overlap `common` is the two boxes' common part, or all zero when they only touch.
bool overlapPieces(const SOverlapPiece &a, const SOverlapPiece &b, CDRect &common)
{
    const CDRect boxA = overlapBox(a);
    const CDRect boxB = overlapBox(b);
    bool hit = false;
    if (overlapHorizontal(a) == overlapHorizontal(b))
        hit = overlapMeet(boxA, boxB);
    else
        hit = overlapMeet(overlapSquare(a.a, a.half), boxB) ||
              overlapMeet(overlapSquare(a.b, a.half), boxB) ||
              overlapMeet(overlapSquare(b.b, b.half), boxA) ||
              overlapMeet(overlapSquare(b.a, b.half), boxA);
    if (!hit)
        return false;
    const CDRect cut(std::max(boxA.left, boxB.left), std::max(boxA.top, boxB.top),
                     std::min(boxA.right, boxB.right), std::min(boxA.bottom, boxB.bottom));
    common = cut.right > cut.left && cut.bottom > cut.top ? cut : CDRect();
    return true;
}

/// An overlap long and thin enough for the chart-wide list.
bool overlapCounts(const CDRect &rect)
{
    const double width = rect.Width(), height = rect.Height();
    if (width <= overlapLeast && height <= overlapLeast)
        return false;
    return overlapThinness * height < width || overlapThinness * width < height;
}

/// An aux line as the search needs it: its polyline (neighbouring pieces always change
/// orientation), pen, colour and draw rectangle.
struct SOverlapLine
{
    CZTAuxLine *line = nullptr;
    std::vector<SOverlapPiece> pieces;
    CDRect drawRect;
    std::uint32_t color = 0;
};

void overlapReadLine(CZTAuxLine &line, SOverlapLine &out)
{
    out.line = &line;
    out.pieces.clear();
    out.drawRect = line.GetDrawRect();
    CLineStyle style(CLineStyle::mColor | CLineStyle::mWidth);
    line.GetLineStyle(style);
    out.color = style.m_color;
    const double half = line.GetLineWidth() / 2;
    std::vector<CDPoint> points;
    line.GetPointsForDrawing(points);
    if (points.size() < 2)
        return;
    std::vector<CDPoint> kept;
    kept.reserve(points.size());
    kept.push_back(points.front());
    auto flat = [](const CDPoint &p, const CDPoint &q) { return std::abs(p.y - q.y) < overlapFlat; };
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        if (flat(kept.back(), points[i]) != flat(points[i], points[i + 1]))
            kept.push_back(points[i]);
    kept.push_back(points.back());
    for (std::size_t i = 0; i + 1 < kept.size(); ++i)
        out.pieces.push_back(SOverlapPiece{kept[i], kept[i + 1], half});
}

/// Runs the piece test of `other` against every piece of `line`; each overlap's common part
/// goes to `found` with the other line's colour.
void overlapCompare(const SOverlapLine &line, const std::vector<SOverlapPiece> &other,
                    std::uint32_t otherColor,
                    std::vector<std::pair<CDRect, std::uint32_t>> &found)
{
    CDRect common;
    for (const SOverlapPiece &theirs : other)
        for (const SOverlapPiece &mine : line.pieces)
            if (overlapPieces(mine, theirs, common))
                found.emplace_back(common, otherColor);
}

} // namespace

void CChartLineOverlaps::GetOverlappedRects()
{
    searchLineOverlaps(false);
}

void CChartLineOverlaps::GetAuxLinesTransparentRects()
{
    searchLineOverlaps(true);
}

void CChartLineOverlaps::searchLineOverlaps(bool transparent)
{
    if (transparent)
        m_hasTransparentRects = false;
    else
        m_overlappedRects.clear();
    bool anyVisible = false;
    for (CZTAuxLine *line : m_chart.Items().GetAuxLineList())
        anyVisible = anyVisible || (line && line->IsVisible());
    if (!anyVisible)
        return;
    // The index as the tree and the lines lie now (the zoom does not matter to lines).
    CChartSpatialIndex &index = m_hitTests.RebuildHitTestIndex(nullptr);
    index.MakeForwardRanks();

    // The visible lines in list order with their place in the index (ranks run from the last
    // line to the first).
    const std::size_t lineCount = index.Count(CChartSpatialIndex::ikAuxLines);
    std::vector<SOverlapLine> lines(lineCount);
    std::vector<bool> read(lineCount, false);
    auto lineAt = [&](std::uint32_t rank) -> SOverlapLine * {
        CZTAuxLine *line = index.AuxLineAt(rank);
        if (!line || !line->IsVisible())
            return nullptr;
        if (!read[rank]) {
            overlapReadLine(*line, lines[rank]);
            read[rank] = true;
        }
        return &lines[rank];
    };

    std::vector<std::uint32_t> candidates;
    std::vector<std::pair<std::uint32_t, CZTConnectorSegment *>> segments;
    std::vector<std::pair<CDRect, std::uint32_t>> found;
    SOverlapPiece segmentPiece;
    CLineStyle segmentStyle(0);
    for (std::size_t place = 0; place < lineCount; ++place) {
        const auto rank = std::uint32_t(lineCount - 1 - place);
        SOverlapLine *line = lineAt(rank);
        if (!line)
            continue;
        if (transparent)
            line->line->GetTransparentRects().clear();
        found.clear();
        const CDRect &near = line->drawRect;
        const double reach =
            (line->pieces.empty() ? 0.0 : line->pieces.front().half) + overlapQuerySlack;
        CDRect query = near;
        query.InflateRect(reach, reach);

        // Connector segments, in the order of the tree's forward walk.
        candidates.clear();
        index.RectCandidates(CChartSpatialIndex::ikSegments, query, candidates);
        segments.clear();
        for (std::uint32_t at : candidates) {
            const std::uint32_t forward = index.SegmentForwardRank(at);
            if (forward != CChartSpatialIndex::noRank)
                segments.emplace_back(forward, index.SegmentAt(at));
        }
        std::sort(segments.begin(), segments.end());
        for (const auto &[forward, segment] : segments) {
            (void)forward;
            if (!overlapMeet(segment->GetDrawRect(), near) || segment->IsHidden())
                continue;
            segmentStyle = CLineStyle(0);
            segment->GetLineStyle(segmentStyle);
            segmentPiece = SOverlapPiece{segment->GetStart(), segment->GetEnd(),
                                         segment->GetLineWidth() / 2};
            overlapCompare(*line, {segmentPiece}, segmentStyle.m_color, found);
        }

        // The visible aux lines before this one, in list order (higher ranks, descending).
        candidates.clear();
        index.RectCandidates(CChartSpatialIndex::ikAuxLines, near, candidates);
        for (auto at = candidates.rbegin(); at != candidates.rend(); ++at) {
            if (*at <= rank)
                break;
            SOverlapLine *other = lineAt(*at);
            if (!other || !overlapMeet(other->drawRect, near))
                continue;
            overlapCompare(*line, other->pieces, other->color, found);
        }

        if (transparent) {
            if (found.empty())
                continue;
            std::vector<CDRect> &rects = line->line->GetTransparentRects();
            rects.reserve(found.size());
            for (const auto &[rect, color] : found) {
                (void)color;
                rects.push_back(rect);
            }
            m_hasTransparentRects = true;
        } else {
            for (const auto &[rect, color] : found)
                if (overlapCounts(rect))
                    m_overlappedRects.push_back(COverlappedRect{rect, color, line->color});
        }
    }
}

} // namespace kvx
