#pragma once
// CChartOutputScope: the time of one file output of a chart. The view margins are taken out
// and the symbol display switched off; both are put back when the scope ends. And the corner
// marks every output carries: two tiny white squares inside the top-left and bottom-right
// corners of the drawn rectangle, so that the output's bounds cover the whole chart even
// where nothing is drawn at its edges.

namespace zt::gfx {
class Canvas;
}

namespace kvx {

class IChartOutputHost;
struct CDRect;

class CChartOutputScope
{
public:
    explicit CChartOutputScope(IChartOutputHost &chart);
    ~CChartOutputScope();
    CChartOutputScope(const CChartOutputScope &) = delete;
    CChartOutputScope &operator=(const CChartOutputScope &) = delete;

    /// The marks filled, `side` long (the canvas's page units).
    static void FillCornerMarks(zt::gfx::Canvas &canvas, const CDRect &rect, double side);
    /// The marks outlined with a white pen of no width.
    static void OutlineCornerMarks(zt::gfx::Canvas &canvas, const CDRect &rect, double side);

private:
    IChartOutputHost &m_chart;
    bool m_symbols;
};

} // namespace kvx
