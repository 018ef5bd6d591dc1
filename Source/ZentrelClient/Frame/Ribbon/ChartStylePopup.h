#pragma once
// CChartStylePopup: the frame's chart-style gallery, dropped by the ribbon's Chart Styles
// button: the branch styles' commands under their four section titles ("Chart Styles:",
// "Assistant Styles", "Co-Manager Styles", "Advanced Styles"). Each item is its command's
// action, so the chart window that takes the command applies it and tells its state: which
// items are offered now and which style is current. Made for a sink instead, the same items
// mark the sink's current style and a choice goes to the sink's window.

#include <memory>

class QMenu;
class QToolButton;
class QWidget;

namespace kvx {

namespace nmZTUI::Commands {
class CCommandManager;
}

class CChartStyleSink;

class CChartStylePopup
{
public:
    /// The gallery as a menu under `parent` over the actions of `commands`.
    static QMenu *Make(nmZTUI::Commands::CCommandManager &commands, QWidget *parent);
    /// Gives `button` the gallery as its drop-down (shown at once on a click).
    static void Attach(nmZTUI::Commands::CCommandManager &commands, QToolButton &button);
    /// The gallery as a menu under `parent` whose items (texts and pictures of the commands
    /// of `commands`) hand the chosen style to `sink`, the sink's current style ticked. The
    /// menu holds the sink while it lives and deletes itself once closed.
    static QMenu *MakeForSink(nmZTUI::Commands::CCommandManager &commands,
                              std::shared_ptr<CChartStyleSink> sink, QWidget *parent);
};

} // namespace kvx
