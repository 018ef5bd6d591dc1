#pragma once
// IToolServices: what the default mouse and key handling of an editing tool (CToolDefaults)
// asks of the tool that runs it: the chart view it works in, the switch to another tool, the
// main window's modes, deleting the selection, the view's own key handling and cursor, and
// opening a sub-chart. The editing controllers answer it.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Gdi/Geometry.h"

#include <QtCore/Qt>

namespace kvx {

class CHitTestInfo;
class CZTBox;
class CZTElement;
class CZTView;
class IElementHost;

class IToolServices
{
public:
    /// The tools a double click may ask for.
    enum class EEditTool { TextEdit, PictureField };

    /// The chart view the tool works in; none without one.
    virtual CZTView *GetView() = 0;
    /// The chart shown in it; none without one.
    virtual IElementHost *GetChartHost() = 0;
    /// What lies under `point` (client pixels); false over nothing, without a view or chart.
    virtual bool HitTest(zt::platform::Point point, CHitTestInfo &info) = 0;
    /// Makes the select tool current.
    virtual void ReturnToSelect() = 0;
    /// Asks for `tool` to edit `target` at `point` (chart units; `mode` the editor's start),
    /// forced or not; false when the tool cannot be had (not built, refused).
    virtual bool RequestEditTool(EEditTool tool, CZTElement *target, const CDPoint &point,
                                 int mode, bool force) = 0;
    /// The main window's full-screen view, and its end (the normal view).
    virtual bool IsFullScreen() = 0;
    virtual void LeaveFullScreen() = 0;
    /// The view's master page mode, and its end (the main window's master-page command).
    virtual bool IsMasterPageMode() = 0;
    virtual void LeaveMasterPageMode() = 0;
    /// Deletes the selection (asking first when `ask`).
    virtual void Delete(bool ask) = 0;
    /// The cursor for the pointer where it is now (a modifier pressed or let go changes it).
    virtual void RefreshCursor() = 0;
    /// Opens the sub-chart `box` leads to.
    virtual void OpenSubChartOf(CZTBox &box) = 0;

protected:
    ~IToolServices() = default;
};

} // namespace kvx
