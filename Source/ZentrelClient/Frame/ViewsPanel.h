#pragma once
// CViewsPanel: the docked Views panel (id 115): a toolbar of view commands, a status line
// ("Double-click a View to apply it to Chart", a button's prompt while the mouse is over it)
// and the list of the views in the user's view folder (CViewsListCtrl), kept in step with the
// folder by the folder watcher. A double-click on a view, or the view dragged onto the chart,
// applies it to the whole active chart as one undo step (IViewTemplates). "Add New View" makes
// a view of the active chart: a row named "New View" (or the first free "New View (n)") whose
// label is edited at once; the name confirmed saves the chart as that view's file, Escape
// drops the row and leaves no file. A view's label edited renames its file; Delete removes the
// selected view's file after a Yes; Copy makes "Copy of <view>"; Edit opens the view's file as
// a chart; Browse brings a chart template into the folder. A file is renamed, deleted or made
// only inside the view folder; a name with \ / : * ? " < > is refused. As IViewsDragSource
// the panel tells a chart view whether a drag is one of its views and which file it names.

#include "Panovex/Panels/PaletteBaseFrame.h"
#include "Panovex/Panels/ZTPalette.h"
#include "ZentrelClient/View/ViewsDragSource.h"

#include <cstdint>
#include <memory>

class QLabel;

namespace kvx {

class CFileWatch;
class CViewsListCtrl;
class CZTPanelToolBar;
class CZentrelView;
class IMainFrameHost;
class IViewTemplates;
class ViewsTemplateFile;
class XChartApp;
struct CListNotify;

class CViewsPanel final : public CPaletteBaseFrame, public CZTPalette, public IViewsDragSource
{
public:
    static constexpr unsigned kPaletteId = 115;
    static constexpr int kHelpTopic = 208;
    enum ECommand : std::uint32_t {
        cmdBrowse = 33329,
        cmdTemplateSettings = 33330,
        cmdAddNewView = 33331,
        cmdEditView = 33332,
        cmdDeleteView = 33333,
        cmdCopyView = 33334,
        cmdManageViews = 33335,
        cmdHelp = 140,
    };

    CViewsPanel(IPaletteManager *manager, IMainFrameHost *host);
    ~CViewsPanel() override;

    /// Makes the panel's windows inside `parent` with `app`'s services, watches the view
    /// folder (when it exists) and lists its views.
    bool doCreate(XChartApp *app, QWidget *parent);

    /// Reads the view folder again and shows its views.
    void RescanViews();
    /// The view folder, made first with `create`; empty when there is none.
    QString ViewsFolder(bool create) const;

    CViewsListCtrl *List() const { return m_list; }
    CZTPanelToolBar *ToolBar() const { return m_toolBar; }
    QLabel *StatusLabel() const { return m_status; }

    bool RunCommand(std::uint32_t command);
    bool IsCommandEnabled(std::uint32_t command) const;
    void UpdateCommandStates();

    /// The view of `row` applied to the active chart; false when nothing was applied.
    bool ApplyRow(int row);

    // ---- IViewsDragSource ----
    bool IsViewDrag(const QMimeData *data) const override;
    bool GetViewFile(const QMimeData *data, QString &file) const override;

    // ---- CZTPalette ----
    unsigned GetID() const override { return kPaletteId; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override;
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return true; }
    void OnAfterHideShow(bool shown) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CZentrelView *activeChartView() const;
    IViewTemplates *viewTemplates() const;
    void doLayout();
    void watchFolder();
    int message(std::uint32_t id, const QString &text, unsigned buttons, unsigned icon) const;

    void addNewView();
    void editView();
    void deleteView();
    void copyView();
    void browseViews();
    /// The list's label edits: naming a new view, renaming one.
    void onListNotify(const CListNotify &notice, bool *stop);
    bool beginLabelEdit(int row);
    /// True when the panel took the text (the rows are its own), false to keep the label.
    bool endLabelEdit(int row, const QString &text);
    bool saveNewView(ViewsTemplateFile &entry, const QString &name);
    bool renameView(ViewsTemplateFile &entry, const QString &name);
    void onEditClosed(int row);

    IMainFrameHost *m_pHost;
    XChartApp *m_pApp = nullptr;
    CZTPanelToolBar *m_toolBar = nullptr;
    QLabel *m_status = nullptr;
    CViewsListCtrl *m_list = nullptr;
    std::unique_ptr<CFileWatch> m_watch;
    QString m_watched;
    /// Whether the last scan found the user's own order of the views.
    bool m_customOrder = false;
};

} // namespace kvx
