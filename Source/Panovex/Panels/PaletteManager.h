#pragma once
// CPaletteManager: the docking side of the main window's panels. From the layout the frame
// describes it makes one holder dock per palette (control ids from 0xD001 in layout order,
// so that the saved window state finds them on the next run), tabs further palettes of a
// group with the first, finds palettes by id, shows, hides and toggles them, hands commands
// to the palette that holds the focus, fills the dock tabs' context menu and lays the search
// and sub-chart palettes out side by side or as tabs.

#include "Panovex/Panels/IPaletteManager.h"

#include <QtCore/QPointer>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class QDockWidget;
class QMainWindow;
class QMenu;
class QTabBar;
class QToolBar;
class QWidget;

namespace kvx::nmZTUI {

class CPaletteHolderBar;

/// The hosting frame's face for the manager.
class IPaletteDockSite
{
public:
    virtual ~IPaletteDockSite() = default;
    /// The main window that docks the palettes.
    virtual QMainWindow *GetSiteFrame() = 0;
    /// Makes the panel of `paletteId` as a child of `holderBar`; none when the id is unknown.
    virtual CZTPalette *CreatePalette(unsigned paletteId, IPaletteManager *manager,
                                      QWidget *holderBar) = 0;
};

/// One group of the initial layout.
struct DockBarInfo
{
    /// (palette id, initially visible): the first is the group's main palette (its visibility
    /// is bVisible's), the others become its tabs.
    std::vector<std::pair<std::uint32_t, bool>> palettes;
    bool bVisible = true;
    bool bDocked = true;
    /// 0xE81B top, 0xE81C left, 0xE81D right, 0xE81E bottom.
    unsigned nDockBarID = 0xE81C;
    int nSize = 200;
    /// The window that places a floating group; none: the site frame.
    QWidget *hWndRelative = nullptr;
};

class CPaletteManager : public IPaletteManager
{
public:
    static constexpr unsigned kFirstControlId = 0xD001;
    static constexpr unsigned kSubchartPalette = 101;
    static constexpr unsigned kReportPalette = 102;
    static constexpr unsigned kFindByPhotoPalette = 106;
    static constexpr unsigned kSearchPalette = 108;
    static constexpr unsigned kSummaryPalette = 112;

    CPaletteManager();
    CPaletteManager(const CPaletteManager &other);
    CPaletteManager &operator=(const CPaletteManager &other);
    ~CPaletteManager() override;

    void SetDockSite(IPaletteDockSite *site) { m_pDockSite = site; }
    /// Builds the layout; 0, or -1 when a palette could not be made (what was built stays).
    int MakeInitialLayout(const DockBarInfo *records, int count);

    CZTPalette *GetPalette(unsigned id) const;
    void ShowPalette(unsigned id, bool delay);
    void ClosePalette(unsigned id);
    /// Hides the selected tab of the tab row whose context menu was made last.
    void CloseActivePalette();
    void TogglePalette(unsigned id);
    bool IsPaletteVisible(unsigned id, bool activeTabOnly) const;
    void SetPanelsVisible(const std::vector<unsigned> &ids, bool show);
    void HideReportAndSummaryPanels();
    void MakeSubchartAndSearchPanelsVisible(bool sideBySide);
    void OnActivateMainWindow(bool active);
    /// Hands the command to the palette holding the focus (its own action of it); the report
    /// and summary holders' ids become the frame's show/hide commands (posted). True when the
    /// command was taken.
    bool PretranslateOnCommand(std::uint32_t command);
    bool IsReportOrSummaryCommand(std::uint32_t id) const;
    /// Fills `menu` for a right click on a dock tab row `source` with the menu `menuId`,
    /// whose commands go to the site frame.
    void CreateTabContextMenu(QTabBar *source, std::uint32_t menuId, QMenu &menu);
    /// Every bar of `frame` (its docks and tool bars, in the frame's child order), less
    /// `excluded` and the bars inside it.
    static void _GetFrameControlBars(const QWidget *excluded, const QMainWindow *frame,
                                     std::vector<QWidget *> &bars);
    /// Appends the frame's named tool bars.
    void GetToolControlBars(std::vector<QToolBar *> &out) const;
    void DisableSendToExcelForEachPanel();
    void DisablePrintForEachPanel();
    void LockShowClose(bool) {}
    void NotifyDestroyed(CZTPalette *palette) override;
    void DestroyPaletteManager();

    unsigned ReportBarId() const { return m_nReportBarId; }
    unsigned SummaryBarId() const { return m_nSummaryBarId; }

protected:
    CPaletteHolderBar *FindBarHolder(unsigned id) const;

private:
    CPaletteHolderBar *makeHolder(unsigned controlId, QMainWindow *frame, int size,
                                  unsigned dockBarId);
    bool attach(CPaletteHolderBar *holder, unsigned paletteId, unsigned controlId);
    void showThroughFrame(QDockWidget *dock, bool show, bool delay);

    QPointer<QTabBar> m_pContextTabBar;
    /// Holders by palette id; a holder gone with its frame is null here.
    std::map<unsigned, QPointer<CPaletteHolderBar>> m_bars;
    IPaletteDockSite *m_pDockSite = nullptr;
    unsigned m_nReportBarId = 0;
    unsigned m_nSummaryBarId = 0;
};

} // namespace kvx::nmZTUI
