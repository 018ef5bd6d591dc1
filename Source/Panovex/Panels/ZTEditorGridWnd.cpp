#include "Panovex/Panels/ZTEditorGridWnd.h"

#include "Smorvale/Model/XIFHolder.h"

namespace kvx {

CZTEditorGridWnd::CZTEditorGridWnd(QWidget *parent, XChartApp *app)
    : CZTPanelGridWnd(parent)
    , m_app(app)
{}

bool CZTEditorGridWnd::OnActivateEditor(XChartApp *)
{
    m_editorActive = true;
    return true;
}

bool CZTEditorGridWnd::OnDeActivateEditor(XChartApp *)
{
    m_editorActive = false;
    if (QWidget *editor = IsEditing() ? indexWidget(currentIndex()) : nullptr) {
        commitData(editor);
        CZTPanelGridWnd::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

bool CZTEditorGridWnd::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool opening = !IsEditing() && index.isValid() &&
                         (model()->flags(index) & Qt::ItemIsEditable) &&
                         (editTriggers() & trigger || trigger == AllEditTriggers);
    if (opening && m_app && m_app->ActivateNewZTEditor(this) != this)
        return false; // the editor open elsewhere stays
    const bool opened = CZTPanelGridWnd::edit(index, trigger, event);
    if (opening && !opened && m_app && m_app->GetActiveZTEditor() == this)
        m_app->ActivateNewZTEditor(nullptr);
    return opened;
}

void CZTEditorGridWnd::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    CZTPanelGridWnd::closeEditor(editor, hint);
    // The edit is over (kept or cancelled): the grid is the active editor no more.
    if (m_app && m_app->GetActiveZTEditor() == this)
        m_app->ActivateNewZTEditor(nullptr);
    m_editorActive = false;
}

} // namespace kvx
