#pragma once
// CZTEditorGridWnd: a panel's grid whose cells are edited in place as the application's one
// editor: an editor opening on a cell becomes the application's active editor (no editor opens
// while another that stays open holds that place), and gives that place up when it closes;
// when the application hands the place to another editor, what was typed is kept and the
// cell's editor closes.

#include "Panovex/Notify/ZTEditor.h"
#include "Panovex/Panels/ZTPanelGridWnd.h"

namespace kvx {

class XChartApp;

class CZTEditorGridWnd : public CZTPanelGridWnd, public IZTEditor
{
public:
    explicit CZTEditorGridWnd(QWidget *parent = nullptr, XChartApp *app = nullptr);

    /// Whether the grid's editor is open on a cell.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    using CZTPanelGridWnd::edit;

    // ---- IZTEditor ----
    bool OnActivateEditor(XChartApp *app) override;
    /// Closes the grid's editor, keeping what was typed.
    bool OnDeActivateEditor(XChartApp *app) override;
    bool IsActiveEditor() const override { return m_editorActive; }
    bool CanCloseEditor() override { return true; }
    bool ElementChanging(XObj *, EReason) override { return true; }

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

    /// The application whose editor the grid is; none: the grid opens editors on its own.
    XChartApp *m_app = nullptr;

private:
    bool m_editorActive = false;
};

} // namespace kvx
