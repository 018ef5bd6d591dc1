#pragma once
// CRepSelectList: the grid of a report's columns on the Select Fields page. Its labels are
// edited in place (each completed edit goes to the page, which may change the text), and its
// rows are moved by dragging them inside the grid: a drag carries the row's index under the
// report-field format; a drop onto a row, or below the last of two or more rows, tells the
// page the move; anything else is refused.

#include "Widgora/ReportWizard/RepAvailList.h"

#include <QtCore/QPoint>

class QMimeData;

namespace kvx {

class IDragInfoController;

class CRepSelectList : public CRepAvailList
{
public:
    /// The name of the clipboard format a dragged column travels under.
    static constexpr const char *kFormatName = "CF_Zentrel.ReportSelField";

    CRepSelectList(unsigned id, IDragInfoController *controller, INotifiedDlg *notified,
                   QWidget *parent = nullptr);
    ~CRepSelectList() override;

    /// The MIME type of the report-field format.
    static QString MimeType();
    /// The drag's data for `row`; null when `row` is not a row.
    QMimeData *DragData(long row) const;
    /// A drop of `data` at `point` (viewport coordinates): true when it moved a row.
    bool DropAt(const QMimeData *data, const QPoint &point);
    /// The row a drop at `point` goes to: the row under it, the row count below the last of
    /// two or more rows, else -1.
    long DropTarget(const QPoint &point) const;

    void OnCellInputComplete(CTextChanges *changes) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    long m_pressedRow = -1;
    QPoint m_pressedAt;
};

} // namespace kvx
