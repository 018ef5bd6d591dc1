#pragma once
// CPersonsPalette: the operations of the persons (directory) panel that its directory bar and
// the panel's builders call. The panel itself implements them: it makes the bar among its
// children while it is created (CDirComboDlg::Create), fills the bar's index list with the
// project's indexes, enables the list, the display-mode button and the bar exactly when the
// list has entries, and opens its display-mode menu where the bar says.

#include <cstdint>

class QComboBox;
class QWidget;

namespace kvx {

class IDirectoryEdit;
class XChartApp;

class CPersonsPalette
{
public:
    virtual ~CPersonsPalette() = default;

    /// Creates the panel's window as a child of `parent`, its directory bar among its
    /// children; whether the window was created.
    virtual bool createPersons(XChartApp *app, QWidget *parent) = 0;
    /// The panel's own window, the parent of its directory bar.
    virtual QWidget *GetPaletteWnd() = 0;
    /// A new selection in the bar's index list: the panel switches to the chosen index.
    virtual void doSelChangeCombo() = 0;
    /// The bar's index list.
    virtual QComboBox *getCbIndexes() = 0;
    /// The panel's index grid; null when it has none.
    virtual QWidget *getIdxCtl() = 0;
    /// Opens the display-mode menu at the point the bar gives (GetDisplayModeMenuPoint).
    virtual void handleDisplayModeMenu() = 0;
    /// Enables the bar's index list, its display-mode button and the bar exactly when the
    /// index list has entries.
    virtual void updateComboCtls() = 0;
    /// Shows the current display mode's name on the display-mode button.
    virtual void updateDisplayModeText() = 0;
    /// Places the bar at the top of the panel, keeping its height.
    virtual void updateLayout() = 0;

    /// The panel's identifier among the dockable panels.
    static constexpr unsigned kPersonsPaletteId = 104;
    /// The directory editing of the program the panel serves; none without one.
    virtual IDirectoryEdit *getIDirEdit() { return nullptr; }
    /// Whether the panel shows a project.
    virtual bool hasXProject() const { return false; }
    /// The stamp the panel puts in the drag records of its people (TPersonCfInfo).
    virtual std::int32_t getTimeStamp() const { return 0; }
    /// Whether the panel holds its link (the "create a directory" link).
    virtual bool hasLinkInfo() const { return false; }
    /// 104 for every persons panel.
    virtual unsigned GetID() const { return kPersonsPaletteId; }

protected:
    CPersonsPalette() = default;
    CPersonsPalette(const CPersonsPalette &) = default;
    CPersonsPalette &operator=(const CPersonsPalette &) = default;
};

} // namespace kvx
