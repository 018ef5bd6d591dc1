#pragma once
// ZT4::CPageApplier: the page setup a "chartInfo" element gives a sub-chart (through its
// "printInfo": margins, centring, page order, the page grid, orientation and paper), set on a
// sub-chart the read made by a command of the project, in the chart's mode so that the page
// is the sub-chart's own and not its chart's design. Only what the element gives is set (a
// centring it does not name is a centred sheet); the rest stays as a new sub-chart has it.

namespace kvx {
class CProject;
class CSubChart;
} // namespace kvx

namespace ZT4 {

class CSub;

class CPageApplier
{
public:
    static void Apply(kvx::CProject &project, const CSub &chart, kvx::CSubChart &subChart);
};

} // namespace ZT4
