#pragma once
// CFrameChartStyles: the main frame's chart-style operations for the chart window and for the
// dialogs that let a user pick a chart style: the branch style a gallery command stands for,
// the active chart window's current styles, and the chart-style popup shown at a point of the
// screen with the current style ticked, whose choice is sent as that style's command to the
// window that asked for it (the main window when none did, which hands it to the active chart
// window). Without a window that asked, the popup shows only while the active chart window
// takes a chart style now (a tool that takes one, outside its master page).

#include <QtCore/QPoint>

#include <cstdint>

class QMenu;
class QObject;

namespace kvx {

class CMainFrameBase;
class CZentrelView;

class CFrameChartStyles
{
public:
    /// The branch style of the gallery command `commandId` (-1 for a command that stands for
    /// none); always true.
    static bool GetChartStyleTypeByCmd(std::int32_t &style, unsigned commandId);
    /// The active chart window's styles: its selected positions' common style, its default of
    /// the other families and of the assistant family (each -1 when not known); false, the
    /// values untouched, without a chart window.
    static bool GetActiveViewChartStyles(CZentrelView *view, int &selected, int &otherDefault,
                                         int &assistantDefault);
    /// Shows the popup at `at` (screen coordinates) over `frame`'s commands with `current`
    /// ticked, its choice sent to `owner` (or `frame`); the popup shown, none when it is not.
    static QMenu *ShowChartStylePopup(CMainFrameBase &frame, CZentrelView *activeView,
                                      const QPoint &at, std::int32_t current, QObject *owner);
};

} // namespace kvx
