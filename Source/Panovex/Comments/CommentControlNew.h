#pragma once
// CCommentControlNew: the grid of the comments panel: one row per comment of a chart, with the
// columns Sub-chart, Name (the box's person), Author and Comment (rich text, edited in place).
// Whole rows are selected, in several areas (Ctrl, Shift and the row headers). It is the
// application's in-place editor while a comment is edited in it (IZTEditor): the application
// closes it, storing the text, before another editor opens.
//
// Row heights are the comment's measured rich text plus 2, at least 19 pixels.

#include "Panovex/Grid/GridWnd.h"
#include "Panovex/Notify/ZTEditor.h"
#include "Smorvale/Model/XPtr.h"

#include <memory>
#include <vector>

namespace kvx {

class CCommentPanel;
class CExtGridCellRichEdit;
class CRichEditForCell;
class XChart;
class XProject;
class XProperty;

class CCommentControlNew : public CZTGridWnd, public IZTEditor
{
public:
    /// The columns.
    enum EColumn : int { colSubChart = 0, colName = 1, colAuthor = 2, colComment = 3 };
    static constexpr int kMinRowHeight = 19;
    static constexpr int kRowHeaderWidth = 19;

    /// One listed comment.
    struct SComment
    {
        XPtr<XObj> drawing;
        XPtr<XObj> position; ///< the box it is anchored to
        XPtr<XObj> subChart; ///< the sub-chart holding the box
    };

    CCommentControlNew(CCommentPanel *panel, QWidget *parent);
    ~CCommentControlNew() override;

    /// Shows the comments of `chart` in `project` (none: nothing).
    void SetChart(XProject *project, XChart *chart);
    XProject *Project() const { return m_project.Get(); }
    CCommentPanel *Panel() const { return m_panel; }
    XChart *Chart() const { return m_chart.Get(); }

    /// Collects the chart's comments again and fills the rows; the current row is kept when
    /// its comment is still listed.
    void RefreshComments();
    /// Re-reads the sub-chart of each listed comment's box and fills the rows again.
    void UpdateCommentSubCharts();
    const std::vector<SComment> &Comments() const { return m_comments; }
    /// The row showing `drawing`; -1.
    long RowOfDrawing(XObj *drawing) const;
    /// The comment of `row`; none.
    XObj *DrawingOfRow(long row) const;
    CExtGridCellRichEdit *CommentCell(long row) const;
    /// Sets the row's height from its comment's measured rich text.
    void FitCommentRowHeight(long row);
    /// The row's comment was stored from its cell: its texts and height read again.
    void OnCommentStored(long row);

    /// The comments of the selected rows, area by area, each from the top; each comment once.
    std::vector<XObj *> SelectedComments() const;
    long CurrentRow() const;

    // ---- the in-place editor ----
    /// Opens the editor over the Comment cell showing `drawing`; false when it did not open
    /// (the viewer host, a chart that takes no changes, another editor that stays, no row).
    bool OpenCommentEditor(XObj *drawing);
    /// Closes an open editor, storing its text; nothing when none is open.
    void EndCommentEditing();
    /// The editor, made on first use.
    CRichEditForCell *GetCommentEditor();
    /// The open editor; none.
    CRichEditForCell *ActiveEditor() const { return m_pActiveEditor; }
    /// Hands an edited text to the panel.
    bool ModifyComment(XObj *drawing, const QString &rtf, XProperty *style);

    // ---- IZTEditor ----
    bool OnActivateEditor(XChartApp *app) override;
    bool OnDeActivateEditor(XChartApp *app) override;
    bool IsActiveEditor() const override;
    bool CanCloseEditor() override { return true; }
    bool ElementChanging(XObj *element, EReason reason) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    /// Whether another in-place editor is active and stays so when asked to close: the
    /// panel's clicks are then swallowed.
    bool OtherEditorStays();
    void CollectComments();
    void FillCommentRows();
    void FillRowTexts(long row);

    CCommentPanel *m_panel;
    XPtr<XProject> m_project;
    XPtr<XChart> m_chart;
    std::vector<SComment> m_comments;
    std::vector<std::unique_ptr<CExtGridCellRichEdit>> m_cells;
    std::unique_ptr<CRichEditForCell> m_pEditor;
    CRichEditForCell *m_pActiveEditor = nullptr;
    bool m_filling = false;
};

} // namespace kvx
