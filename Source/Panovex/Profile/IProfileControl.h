#pragma once
// IProfileControl: how the Profile panel, a composite profile and the profile balloons drive a
// control that shows one box by one profile (the grid, the HTML page, the composite and the
// tab row): the profile, the box, the project and the application it shows them for, the
// notices before a profile is edited or switched, the selection, the profile commands, its
// window, kind, editor and the size it wants, and painting held back over a series of changes.
// A control with nothing to do for a notice does nothing.

#include <QtCore/QSize>

class QWidget;

namespace kvx {

class IZTEditor;
class XChartApp;
class XChPosition;
class XChProfile;
class XProject;

class IProfileControl
{
public:
    /// The kinds of control.
    enum EControlType : int { ctGrid = 0, ctHtml = 1, ctComposite = 2, ctTab = 3 };
    /// The profile commands of CanDoCommand and DoCommand; any other code runs nothing.
    enum EProfileCommand : int {
        pcEditCell = 0,          ///< edit the current cell in place
        pcEditLink = 1,          ///< edit the hyperlink of the current row
        pcGoToLink = 2,          ///< open the link of the current row
        pcCopy = 3,              ///< the whole profile to the clipboard
        pcSendToSpreadsheet = 4, ///< the profile as a new workbook
        pcPrint = 5,             ///< print the profile
        pcPrintPreview = 6,      ///< the profile's pages in the print preview
    };

    virtual ~IProfileControl() = default;
    virtual XChProfile *GetProfile() const = 0;
    virtual void SetProfile(XChProfile *profile) = 0;
    virtual XChPosition *GetPosition() const = 0;
    virtual void SetPosition(XChPosition *position) = 0;
    virtual XProject *GetProject() const = 0;
    virtual void SetProject(XProject *project) = 0;
    virtual XChartApp *GetChartApp() const = 0;
    virtual void SetChartApp(XChartApp *app) = 0;
    /// Drops the selection; the focus cell stays selected.
    virtual void ClearSelection() {}
    virtual bool CanDoCommand(int command) const = 0;
    virtual bool DoCommand(int command) = 0;
    /// Reads the box's values again.
    virtual void Refresh() = 0;
    virtual QWidget *GetWnd() = 0;
    virtual int GetControlType() const = 0;
    /// The control's editor as the application's active editor; null: none.
    virtual IZTEditor *GetEditor() { return nullptr; }
    /// The size the control would like; (-1, -1): any.
    virtual QSize GetPreferredSize() const { return {-1, -1}; }
    /// True before a series of changes, false after; a control may paint nothing meanwhile.
    virtual void SetBulkUpdate(bool updating) { (void)updating; }
    /// Drops the selection entirely (the focus cell is not selected either).
    virtual void DropSelection() {}
};

} // namespace kvx
