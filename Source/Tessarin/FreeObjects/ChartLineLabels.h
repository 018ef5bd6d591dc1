#pragma once

// CChartLineLabels: a chart's line labels (ChartLineLabels.cpp): the list of the labels made
// from the drawings bound to the boxes' connectors, their measuring without offsets and their
// placing on the lines with one segment map per pass, the look-up of a box's label through an
// index by position, the aux-line label sizes the spacing of a branch makes room for, and
// which kinds of label the chart has. The chart object holds one and hands it out
// (CTessarin::LineLabels); what the folders below ask of it is ILineLabelAnswers.

#include "Tessarin/Elements/LineLabelAnswers.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <memory>

namespace kvx {

class CConnectorSegmentMap;
class CLineLabelIndex;
class CZTConnectorSegment;
class CZTGroupBox;
class CZTLineLabel;
class CDrawing;
using XChDrawing = CDrawing;
struct CDRect;
struct CDSize;

class CChartLineLabels final : public ILineLabelAnswers
{
public:
    CChartLineLabels();
    ~CChartLineLabels();
    CChartLineLabels(const CChartLineLabels &) = delete;
    CChartLineLabels &operator=(const CChartLineLabels &) = delete;

    CZTLineLabelList &GetLineLabelList() { return m_lineLabels; }
    /// Each label laid out with its offset switched off.
    void SetLineLabelSizes();
    /// The first line label whose drawing is anchored to `box`'s position; null for none.
    CZTLineLabel *FindLineLabel(const CZTGroupBox *box) const override;
    /// The first line label of `drawing`; null for none.
    CZTLineLabel *FindLineLabel(const XChDrawing *drawing) const;
    /// What a box and its branch's spacing ask of the label anchored to `box`'s position (as
    /// FindLineLabel finds it): its drawn rectangle, or with `inner` the rectangle its text
    /// takes; false, and `rect` as it was, without a label.
    bool FindLineLabelRect(const CZTGroupBox *box, bool inner, CDRect &rect) const override;
    /// Takes over `label` at the end of the line label list.
    void AddLineLabel(CZTLineLabel *label);
    /// The placing pass of the connector labels: each laid out with its offset, the
    /// segments found through one map for the whole pass. Runs after the outline engine.
    void PlaceLineLabels();
    /// The first reporting-line segment of `parent`'s connector into the position with
    /// `positionId`: through the pass's map while PlaceLineLabels runs, else by a walk.
    CZTConnectorSegment *FindConnectorLabelSegment(CZTGroupBox *parent, long positionId);
    /// Notes the size of an aux line's label for the position the line ends at and for the
    /// position that one answers as related upward (-1: none); the largest size is kept.
    void NoteAuxLineLabelSize(long endPositionId, long relatedPositionId,
                              const CDSize &size) override;
    /// The largest aux-line label size kept for `positionId` in map 0 (end positions) or map 1
    /// (related upward positions); false when there is none.
    bool FindAuxLineLabelSize(long positionId, int map, CDSize &size) const override;

    // Which kinds of label the chart has
    bool HasConnectorLabels() const override { return m_hasConnectorLabels; }
    bool HasAuxLineLabels() const override { return m_hasAuxLineLabels; }
    void SetConnectorLabelsFlag() { m_hasConnectorLabels = true; }
    void SetAuxLineLabelsFlag() override { m_hasAuxLineLabels = true; }
    void SetFreeLineLabelsFlag() { m_hasFreeLineLabels = true; }
    bool HasLineLabels() const
    {
        return m_hasConnectorLabels || m_hasAuxLineLabels || m_hasFreeLineLabels;
    }

    /// Deletes every label; the index is made again on the next look-up.
    void ClearLineLabels();
    /// Forgets the aux-line label sizes: each aux line made again notes its own.
    void ClearAuxLineLabelSizes();
    /// Line labels by position, the aux-line label sizes and the labels' kept text measures
    /// (made on first use).
    CLineLabelIndex &LineLabelIndex() const;

private:
    CZTLineLabelList m_lineLabels{true};
    mutable std::unique_ptr<CLineLabelIndex> m_lineLabelIndex;
    /// The connector segments by parent and target while PlaceLineLabels runs.
    std::unique_ptr<CConnectorSegmentMap> m_labelSegments;
    bool m_hasConnectorLabels = false;
    bool m_hasAuxLineLabels = false;
    bool m_hasFreeLineLabels = false;
};

} // namespace kvx
