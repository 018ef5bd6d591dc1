#pragma once

// The boxes a report shows, the search panel lists, or the main program splits off into a chart
// of their own: kvxutils::CreatePositionsList fills the lists of a PosListOptions record by
// its mode ("Dynamic", "Selection Only", "Orphans", "Entire chart", "All Records"), level
// range, limit and condition. A box is listed once however often it is reached. The people
// modes add, after the boxes, the people of the chart's scenario that have no place in the
// chart (none when the chart has no directory).

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

class CExpression;

namespace kvx {
class XChart;
class XChPosition;
class XIterator;
class XObj;
} // namespace kvx

namespace kvxutils {

struct PosListOptions
{
    enum EChoices : std::int32_t {
        chDynamic = 0,       ///< "Dynamic": around the selected boxes
        chSelectionOnly = 1, ///< "Selection Only"
        chOrphans = 2,       ///< "Orphans": people only
        chEntireChart = 3,   ///< "Entire chart"
        chAllRecords = 4,    ///< "All Records": every box, then people
    };

    kvx::XPtr<kvx::XChart> m_chart;
    CExpression *m_condition = nullptr; ///< null or empty: no condition
    std::vector<kvx::XPtr<kvx::XChPosition>> *m_positions = nullptr; ///< empty on entry
    std::int32_t m_maxCount = -1;          ///< -1: no limit
    std::int32_t m_fromLevel = 0;          ///< relative to a selected box
    std::int32_t m_toLevel = 0x7FFFFFFF;   ///< 0x7FFFFFFF: every level below
    std::uint8_t m_reserved = 0;
    std::uint8_t m_includeFiltered = 0;    ///< also boxes the filter marks not matching
    std::uint8_t m_followLinks = 1;        ///< into sub-charts and across linked boxes
    std::uint8_t m_includePeers = 0;       ///< the other boxes under a selected box's parent
    std::uint8_t m_widerPeople = 0;
    std::int32_t m_choice = chDynamic;
    std::vector<kvx::XPtr<kvx::XObj>> *m_objects = nullptr; ///< every listed box, then people
    kvx::XPtr<kvx::XIterator> m_selection; ///< the selected boxes
};

/// Fills the lists of `options`; an empty dynamic selection lists the entire chart and leaves
/// chEntireChart in `m_choice`. Nothing is listed when a check fails (no chart, a mode without
/// what it needs, an output list not empty).
void CreatePositionsList(PosListOptions &options);

} // namespace kvxutils
