#pragma once

// CLineLabelIndex: what a chart knows of its line labels by position. The connector labels
// are looked up by the id of the position their drawing is anchored to, instead of a scan of
// every label per question (a branch asks once per child: quadratic with many labels); the
// index is made again when the label list was changed through the chart (AddLineLabel,
// SetLineLabelSizes) or its length differs. Beside it, the largest aux-line label size per
// position, in two maps: by the position an aux line ends at, and by the position that one
// answers as related upward.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace kvx {

class CLabelMeasure;
class CZTLineLabel;

class CLineLabelIndex
{
public:
    /// The first label in list order anchored to the position with `positionId`.
    CZTLineLabel *Find(CZTLineLabelList &labels, long positionId);
    /// The list was changed: the next Find makes the index again.
    void Invalidate() { ++m_version; }

    /// The kept text measure of a connector label's drawing, made on first use.
    std::shared_ptr<CLabelMeasure> Measure(const void *drawing);
    /// Forgets the measures of drawings that no label in `labels` shows.
    void KeepMeasuresOf(CZTLineLabelList &labels);

    void NoteAuxSize(int map, long positionId, const CDSize &size);
    bool FindAuxSize(int map, long positionId, CDSize &size) const;
    void ClearAuxSizes();

private:
    void rebuild(CZTLineLabelList &labels);

    std::unordered_map<long, CZTLineLabel *> m_byPosition;
    std::uint64_t m_version = 1;
    std::uint64_t m_builtVersion = 0;
    int m_builtCount = -1;
    std::unordered_map<long, CDSize> m_auxSizes[2];
    /// By drawing address: only compared, never followed (a measure answers only for the
    /// same text and style, so an address taken again by another drawing is harmless).
    std::unordered_map<const void *, std::shared_ptr<CLabelMeasure>> m_measures;
};

} // namespace kvx
