#pragma once
// CTemplPalette: the dockable "Templates" panel (palette 105): a toolbar (Browse..., View
// Template Settings) above the template shortcut bar, whose three pages list the design, box
// and branch templates of the user's templates folder as thumbnails. The user applies the
// selected template to the selected boxes, the active sub-chart, the sub-charts ticked in the
// Sub-charts panel or the entire chart (the lists' menu, a double click), each one undo step;
// copies a template file from elsewhere into the page's folder (Browse...); deletes templates
// after confirming; opens the active chart's Identify Fields and the settings of view
// templates. The panel watches the template folders (QFileSystemWatcher) and reloads the pages
// at every change in them. It also answers the chart window's questions about a template
// dragged from one of its lists (QueryTemplateDrag, GetDraggedTemplatePath).

#include "Panovex/Panels/ZTPanelBaseWnd.h"
#include "Panovex/Panels/ZTPalette.h"

#include <QtCore/QTimer>

#include <cstdint>
#include <memory>
#include <span>

class QFileSystemWatcher;
class QMimeData;

namespace kvx {

class CTmplShortcutBar;
class ITemplPaletteHost;

namespace nmZTUI::ToolBar {
class CZTStaticToolBar;
}

class CTemplPalette final : public CZTPanelBaseWnd, public CZTPalette
{
public:
    static constexpr unsigned kPaletteId = 105;
    static constexpr int kHelpId = 208;

    /// The panel's commands, which the main window hands to the panel (Help aside).
    static std::span<const std::uint32_t> Commands();

    CTemplPalette(IPaletteManager *manager, std::unique_ptr<ITemplPaletteHost> host);
    ~CTemplPalette() override;

    /// Makes the toolbar and the bar inside `parent`.
    bool Create(QWidget *parent);
    /// Starts watching the template folders (made when missing) and loads the pages.
    void StartFolderWatch();
    bool IsWatching() const { return m_watching; }
    /// Whether a change in the folders waits to reload the pages.
    bool IsReloadPending() const { return m_reload.isActive(); }
    /// Expands a page (0 Design, 1 Box, 2 Branch).
    void ExpandPage(int page);

    CTmplShortcutBar *Bar() const { return m_bar; }
    nmZTUI::ToolBar::CZTStaticToolBar *ToolBar() const { return m_toolBar; }
    ITemplPaletteHost &Host() const { return *m_host; }

    /// Whether `data` is a drag of the expanded page's list running now; `isDesign` then
    /// tells whether that list is the "Design" list.
    bool QueryTemplateDrag(const QMimeData *data, bool *isDesign) const;
    /// The path of the template dragged from the expanded page's list; empty for none.
    QString GetDraggedTemplatePath(const QMimeData *data) const;

    bool IsCommandEnabled(std::uint32_t command) const;
    /// Carries `command` out when it is the panel's and enabled; answers whether it ran.
    bool RunCommand(std::uint32_t command);
    void UpdateCommandStates();

    // ---- CZTPalette ----
    unsigned GetID() const override { return kPaletteId; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override;
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return true; }
    void OnAfterHideShow(bool shown) override;

private:
    void browse();
    void watchFolders();
    void reload();

    std::unique_ptr<ITemplPaletteHost> m_host;
    nmZTUI::ToolBar::CZTStaticToolBar *m_toolBar = nullptr;
    CTmplShortcutBar *m_bar = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer m_reload;
    bool m_watching = false;
};

} // namespace kvx
