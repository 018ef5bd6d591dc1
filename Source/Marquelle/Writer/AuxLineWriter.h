#pragma once
// ZT4::CAuxLineWriter: the auxiliary lines of the document's chart, written as "auxLines" inside
// "hierarchy" after the company. Each line names its two boxes by the records the hierarchy
// section gave them, the side of each box it leaves from (the centre as the bottom side), three
// displacement values and the line record of its look. A line whose settings, look or shadow
// the model does not give, or one whose end is a box the hierarchy section wrote no element
// for, is left out and takes no number: the document never names a missing position.

#include <unordered_map>

struct _xmlNode;

namespace kvx {
class CSubChart;
}

namespace ZT4 {

class CBodyWriter;

class CAuxLineWriter
{
public:
    /// `numbers`: the record number each written box took, by the box's identifier.
    CAuxLineWriter(CBodyWriter &writer, const std::unordered_map<long, int> &numbers);

    /// Writes the lines of the chart of `subChart` into `hierarchy`; false when the chart or its
    /// line list is missing or a step of the document model fails.
    bool Write(kvx::CSubChart &subChart, _xmlNode *hierarchy);

    /// The side an end byte is written with: its low four bits, the bare centre (5) as 4.
    static int WrittenEdge(int edge);

private:
    CBodyWriter &m_writer;
    const std::unordered_map<long, int> &m_numbers;
};

} // namespace ZT4
