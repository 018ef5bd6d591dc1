#pragma once
// CFrameChartCommands: the chart commands of the main frame's level of the command route, which
// act on the active chart view from outside it:
//   SelectTopBox  the view's top-most box alone is selected (its position, without moving the
//                 chart); enabled while a chart view is active.

#include <functional>

namespace kvx {

class CZTView;
namespace nmZTUI::Commands {
class CCommandTable;
}

class CFrameChartCommands
{
public:
    /// Answers the active chart view (none without one).
    using ActiveView = std::function<CZTView *()>;

    /// Registers the commands in the frame's table.
    static void Register(nmZTUI::Commands::CCommandTable &table, ActiveView activeView);

    /// The top-most box of `view` selected alone; false (nothing changed) without a view or
    /// a box.
    static bool SelectTopBox(CZTView *view);
};

} // namespace kvx
