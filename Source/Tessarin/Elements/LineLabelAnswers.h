#pragma once

// ILineLabelAnswers: what a box, a contour and an aux line ask of the chart's line labels
// (CChartLineLabels implements it; IElementHost::LineLabelAnswers hands it out): which kinds
// of label the chart has, the label riding on a box's connector, and the aux-line label sizes
// the spacing of a branch makes room for. Lengths are in inches.

namespace kvx {

class CZTGroupBox;
class CZTLineLabel;
struct CDRect;
struct CDSize;

class ILineLabelAnswers
{
public:
    virtual bool HasConnectorLabels() const = 0;
    virtual bool HasAuxLineLabels() const = 0;
    /// The first line label whose drawing is anchored to `box`'s position; null for none.
    virtual CZTLineLabel *FindLineLabel(const CZTGroupBox *box) const = 0;
    /// The rectangle of the label riding on the connector of `box` (its text area with
    /// `inner`); false, and `rect` as it was, when it has none.
    virtual bool FindLineLabelRect(const CZTGroupBox *box, bool inner, CDRect &rect) const = 0;
    /// The largest aux-line label size kept for `positionId` in map 0 (end positions) or map 1
    /// (related upward positions); false when there is none.
    virtual bool FindAuxLineLabelSize(long positionId, int map, CDSize &size) const = 0;
    /// Notes the size of an aux line's label for the position the line ends at and for the
    /// position that one answers as related upward (-1: none); the largest size is kept.
    virtual void NoteAuxLineLabelSize(long endPositionId, long relatedPositionId,
                                      const CDSize &size) = 0;
    virtual void SetAuxLineLabelsFlag() = 0;

protected:
    ILineLabelAnswers() = default;
    ~ILineLabelAnswers() = default;
};

} // namespace kvx
