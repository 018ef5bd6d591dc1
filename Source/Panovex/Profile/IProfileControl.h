#pragma once
// IProfileControl: how the Profile panel drives a control that shows one box by one profile
// (the HTML profile's page so far): the profile, the box, the project and the application it
// shows them for, and its window.

#include <QtCore/QSize>

class QWidget;

namespace kvx {

class XChartApp;
class XChPosition;
class XChProfile;
class XProject;

class IProfileControl
{
public:
    /// The kinds of control.
    enum EControlType : int { ctHtml = 1 };

    virtual ~IProfileControl() = default;
    virtual XChProfile *GetProfile() const = 0;
    virtual XChPosition *GetPosition() const = 0;
    virtual XProject *GetProject() const = 0;
    virtual XChartApp *GetChartApp() const = 0;
    virtual void SetProfile(XChProfile *profile) = 0;
    virtual void SetPosition(XChPosition *position) = 0;
    virtual void SetProject(XProject *project) = 0;
    virtual void SetChartApp(XChartApp *app) = 0;
    /// Reads the box's values again.
    virtual void Refresh() = 0;
    virtual bool CanDoCommand(int command) const = 0;
    virtual bool DoCommand(int command) = 0;
    virtual QWidget *GetWnd() = 0;
    virtual int GetControlType() const = 0;
    /// The size the control would like; (-1, -1): any.
    virtual QSize GetPreferredSize() const { return {-1, -1}; }
};

} // namespace kvx
