#pragma once

// CPageRatioOptimizer: the page-ratio optimisation style of "Optimize Branch Styles". When
// the chart's proportions are far from its printed page's, it works up the tree from the
// deepest level and gives every branch a column count (side by side, one, two or four
// columns) so that each level becomes about as wide as tall, counted in cells (a box is one
// cell wide and one row high), and writes the matching branch styles into the model as one
// undo step. Co-manager branches are measured but never written.

#include <unordered_map>
#include <vector>

namespace kvx {

class CChartPrintElem;
class IElementHost;
class CZTGroupBox;

class CPageRatioOptimizer
{
public:
    /// One candidate branch of a level.
    struct GroupInfo
    {
        CZTGroupBox *element = nullptr;
        /// 0 side by side, 1, 2 or 4 columns.
        int columns = 0;
        bool assistant = false;
    };
    /// The measured size of a branch, in cells across and rows down.
    struct SCells
    {
        int width = 0;
        int height = 0;
    };

    /// The chart, and its printable page whose paper the proportions are taken from.
    CPageRatioOptimizer(IElementHost &chart, CChartPrintElem &page);

    /// False when the chart already has about its page's proportions (nothing changes).
    bool Run();
    /// Whether the chart's proportions are within 0.66 to 1.5 of its page's.
    bool Fits();
    /// The size of `item` from the sizes of the branches below it measured so far.
    SCells Measure(const GroupInfo &item) const;
    /// The last measured size of `element` (zero before it is measured).
    SCells OptimiserSize(CZTGroupBox *element) const;

private:
    /// The candidates of `level`, in the order of the tree walk.
    std::vector<GroupInfo> levelItems(int level);
    /// Totals of a level and its best item (-1 for none).
    void evaluate(const std::vector<GroupInfo> &items, int level, int &width, int &height,
                  int &best) const;
    void apply(const std::vector<GroupInfo> &items);

    IElementHost &m_chart;
    CChartPrintElem &m_page;
    /// The optimiser sizes of the elements measured in this run.
    std::unordered_map<const CZTGroupBox *, SCells> m_sizes;
};

} // namespace kvx
