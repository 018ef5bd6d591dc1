#pragma once
// CMainFrameBars: the ribbon and the classic toolbar of the main frame, made while the frame
// is created. The ribbon comes from the ribbon data provider (its holder is the frame's); the
// data holders of its fields (font size and face, zoom, levels, groups) are registered with
// the ribbon as their site. The standard tool filler then gives the commands their pictures
// and makes the Insert toolbar, docked at the left on a first start. Command 1201 shows and
// hides the toolbar. The buttons whose own command only drops their menu (Show, Calculation
// Options, Select, Anchor, Co-worker) are enabled while an item of their menu is. The ribbon
// is minimised and shown whole again by CRibbonMinimize, which keeps its state over a restart.
// The Switch menu lists the chart windows in the window list's place (CWindowListMenu); any
// ribbon menu that holds the place of the frame's chart, group, level or tool bar list is
// filled as it opens, and the list entries' commands answered (CFrameListCommands).

#include "Panovex/Resources/CommandIds.h"

#include <QtCore/QPointer>

#include <memory>

class QToolButton;

namespace kvx {
class CFrameListCommands;
class CMainFrameBase;
class CRibbonMinimize;
class CZentrelBaseApp;
class IMainFrameRibbon;
} // namespace kvx

namespace kvx::nmZTUI {
namespace Commands {
class CCommandTable;
}
namespace DataFilling {
class CZentrelFiller;
}
namespace Ribbons {
class CRibbonDataProvider;
}
namespace ToolBar {
class CStandardTool;
class CZTExtToolBar;
} // namespace ToolBar
} // namespace kvx::nmZTUI

namespace kvx {

class CMainFrameBars
{
public:
    /// The command ids of the fields' data holders.
    static constexpr unsigned kFontSize = nmCommand::kFontSize;
    static constexpr unsigned kFontFace = nmCommand::kFontFace;
    static constexpr unsigned kZoomScale = nmCommand::kZoomScale;
    static constexpr unsigned kShowLevel = nmCommand::kShowLevels;
    static constexpr unsigned kGroups = nmCommand::kCurrentGroup;

    /// `app` gives the lists their active chart view (may be none).
    explicit CMainFrameBars(CMainFrameBase &frame, CZentrelBaseApp *app = nullptr);
    ~CMainFrameBars();

    /// The frame's ribbon (none when its document gives no tab pages, after one message).
    std::unique_ptr<IMainFrameRibbon> MakeRibbon();
    /// The command pictures, then the Insert toolbar; the ribbon takes the minimised state the
    /// last run left.
    void MakeToolbars();
    /// The ribbon's minimised state and its command.
    CRibbonMinimize &RibbonMinimize() { return *m_pMinimize; }
    /// The frame's filled lists and their entries' commands.
    CFrameListCommands &FrameLists() { return *m_pLists; }
    /// Registers command 1201 (show or hide the Insert toolbar; checked while shown) and the
    /// list entries' commands.
    void RegisterCommands(nmZTUI::Commands::CCommandTable &commands);

    nmZTUI::ToolBar::CZTExtToolBar *InsertToolbar() const;
    /// The ribbon's button of `commandId` (the first of its tab pages); none without one.
    QToolButton *RibbonButton(unsigned commandId) const;
    /// Takes `commandId` off the ribbon for the run (buttons, menu items, key tips); the
    /// customise site offers it no more. Nothing without a ribbon.
    void DeleteCommand(unsigned commandId);
    /// Whether an item of the menu of the ribbon's button of `commandId` can be carried out.
    bool HasEnabledMenuItem(unsigned commandId) const;

private:
    CMainFrameBase &m_frame;
    std::unique_ptr<nmZTUI::Ribbons::CRibbonDataProvider> m_pProvider;
    std::unique_ptr<nmZTUI::DataFilling::CZentrelFiller> m_pFiller;
    std::unique_ptr<nmZTUI::ToolBar::CStandardTool> m_pTools;
    CRibbonMinimize *m_pMinimize; // the frame's child
    std::unique_ptr<CFrameListCommands> m_pLists;
};

} // namespace kvx
