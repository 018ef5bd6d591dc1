#pragma once
// ZT4::CFreeObjectWriter: the drawings that lie freely on the document's chart, written as
// "freeObjects" inside "hierarchy" after the auxiliary lines, in the chart's drawing order: the
// chart's own drawings, then, when the chart has exactly one sub-chart, the drawings anchored
// to that sub-chart or its boxes. Every drawing visited takes the next number, whether it is
// written or passed over (legends, tables and drawings of kind 0 are), so the identifiers keep
// the drawing order and may have gaps.

#include <unordered_map>

struct _xmlNode;

namespace kvx {
class CDrawing;
class CSubChart;
}

namespace ZT4 {

class CBodyWriter;

class CFreeObjectWriter
{
public:
    /// `numbers`: the record number each written box took, by the box's identifier.
    CFreeObjectWriter(CBodyWriter &writer, const std::unordered_map<long, int> &numbers);

    /// Writes the drawings of the chart of `subChart` into `hierarchy`; false when the chart,
    /// its main sub-chart or its drawing list is missing or a step of the document model fails.
    bool Write(kvx::CSubChart &subChart, _xmlNode *hierarchy);

    /// Writes one drawing as free object `number` (the text of a text drawing as shown in
    /// `mainSubChart`); true for a drawing passed over.
    bool WriteFreeObject(_xmlNode *list, kvx::CDrawing &drawing, kvx::CSubChart *mainSubChart,
                         int number);

private:
    CBodyWriter &m_writer;
    const std::unordered_map<long, int> &m_numbers;
};

} // namespace ZT4
