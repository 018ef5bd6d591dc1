#pragma once
// CTmplShortcutBar: the body of the Templates panel: three pages under captions, "Design",
// "Box" and "Branch", each the list (CTmplListCtrl) of the templates of one kind in its folder;
// one page is expanded at a time, and the one expanded last is kept in the profile ("TemplStg",
// "ActiveList"; a value outside the pages opens "Design"). The lists are filled by an
// incremental loader on the user-interface thread: one template file read and its thumbnail
// drawn per pass of the event loop, each list then filled in one step from its batch, so the
// window stays live while a folder of many templates loads. A new load first stops the one
// running; a stopped load hands no batch to any list. The apply commands of the panel act on
// the expanded page's one selected template.

#include <QtWidgets/QToolBox>

#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QMenu;

namespace kvx {

class CTmplListCtrl;
class ITemplPaletteHost;

class CTmplShortcutBar final : public QToolBox
{
public:
    static constexpr int kPageCount = 3;

    /// `commands` is the window the apply menu's commands go to (the panel).
    CTmplShortcutBar(ITemplPaletteHost &host, QWidget *commands, QWidget *parent = nullptr);
    ~CTmplShortcutBar() override;

    ITemplPaletteHost &Host() const { return m_host; }
    CTmplListCtrl *List(int page) const;
    /// The expanded page; -1 for none.
    int GetExpandedPage() const;
    /// The list of the expanded page; none when none is.
    CTmplListCtrl *GetActiveList() const;
    void ExpandPage(int page);

    /// Starts a load of the three folders (the one running stopped first); false, and every
    /// list emptied, when the templates folder is missing.
    bool StartLoading();
    void StopLoading();
    bool IsLoading() const { return m_loader.isActive(); }

    /// The expanded list has exactly one selected template and a chart window is active.
    bool CanApply() const;
    /// The selected template applied with `mode` (nmTemplateApply); false when nothing was applied.
    bool Apply(int mode);
    /// Whether the expanded list has a selection.
    bool HasSelection() const;
    /// The menu of the expanded page at `screenPoint`: its apply entries ("Design" and
    /// "Branch": to the sub-chart, to the ticked sub-charts while the Sub-charts panel has
    /// ticks, to the chart; "Box": to the selection as well), Delete and Identify Fields;
    /// shown when `exec`.
    QMenu *ShowContextMenu(const QPoint &screenPoint, bool exec);
    /// The panel's `command` carried out through its action (the states brought up to date
    /// first); true when it ran.
    bool SendCommand(std::uint32_t command);
    /// What brings the commands' states up to date before the menu shows.
    void SetStateUpdater(std::function<void()> update) { m_updateStates = std::move(update); }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void loadNext();
    void keepExpandedPage();

    ITemplPaletteHost &m_host;
    QWidget *m_commands;
    std::function<void()> m_updateStates;
    std::array<CTmplListCtrl *, kPageCount> m_lists{};
    /// The loader: the files of each page still to read, the page being read and its batch.
    QTimer m_loader;
    std::array<QStringList, kPageCount> m_pending;
    int m_loadingPage = 0;
    int m_counter = 0;
    struct SBatch;
    std::unique_ptr<SBatch> m_batch;
};

} // namespace kvx
