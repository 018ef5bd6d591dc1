#include "Panovex/Comments/CommentControlNew.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Comments/CommentPanel.h"
#include "Panovex/Comments/CommentTexts.h"
#include "Panovex/Comments/ExtGridCellRichEdit.h"
#include "Panovex/Comments/RichEditForCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChRecordBox.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

namespace kvx {
namespace {

QString displayName(XObj *object)
{
    auto *named = dynamic_cast<XObject *>(object);
    if (!named)
        return {};
    XVariant value;
    named->GetDisplayName(value);
    return value.GetKind() == xvText ? value.GetText() : QString();
}

QString subChartName(XObj *subChart)
{
    if (auto *sub = dynamic_cast<XChSubChart *>(subChart)) {
        QString name;
        if (sub->GetSubChartName(&name) && !name.isEmpty())
            return name;
    }
    return displayName(subChart);
}

QString personName(XObj *position)
{
    auto *box = dynamic_cast<XChRecordBox *>(position);
    XChRecord *record = box ? box->ShownRecord() : nullptr;
    XPtr<XChPerson> person;
    if (!record || !record->GetPerson(&person) || !person)
        return {};
    return displayName(person.Get());
}

/// The Comment column paints each cell's rich text over the cell's background.
class CCommentCellPainter final : public QStyledItemDelegate
{
public:
    explicit CCommentCellPainter(CCommentControlNew &grid)
        : QStyledItemDelegate(&grid)
        , m_grid(grid)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        QStyledItemDelegate::paint(painter, background, QModelIndex());
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight().color().lighter(170));
        if (CExtGridCellRichEdit *cell = m_grid.CommentCell(index.row()))
            if (cell != (m_grid.ActiveEditor() ? m_grid.ActiveEditor()->Cell() : nullptr))
                cell->Paint(*painter, option.rect);
    }

private:
    CCommentControlNew &m_grid;
};

} // namespace

CCommentControlNew::CCommentControlNew(CCommentPanel *panel, QWidget *parent)
    : CZTGridWnd(parent)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("CommentsGrid"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetColCount(4);
    const std::uint32_t headers[] = {nmCommentText::kColumnSubChart, nmCommentText::kColumnName,
                                     nmCommentText::kColumnAuthor, nmCommentText::kColumnComment};
    for (int column = 0; column < 4; ++column)
        SetHeaderText(column, commentString(headers[column]));
    SetColWidth(0, 2, 100);
    SetColWidth(3, 3, 200);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->show();
    verticalHeader()->setFixedWidth(kRowHeaderWidth);
    verticalHeader()->setSectionsClickable(true);
    setItemDelegateForColumn(colComment, new CCommentCellPainter(*this));
}

CCommentControlNew::~CCommentControlNew()
{
    if (m_pActiveEditor) {
        m_pActiveEditor = nullptr;
        if (m_pEditor)
            m_pEditor->CloseCommentEditor(false);
    }
    if (XChartApp *app = m_panel ? m_panel->App() : nullptr)
        if (app->GetActiveZTEditor() == this)
            app->ActivateNewZTEditor(nullptr);
}

void CCommentControlNew::SetChart(XProject *project, XChart *chart)
{
    m_project = XPtr<XProject>(project);
    m_chart = XPtr<XChart>(chart);
}

void CCommentControlNew::RefreshComments()
{
    XPtr<XObj> current(DrawingOfRow(CurrentRow()));
    m_comments.clear();
    if (m_chart && m_project)
        CollectComments();
    FillCommentRows();
    const long row = current ? RowOfDrawing(current.Get()) : -1;
    if (row >= 0) {
        m_filling = true;
        SetCurrentCell(row, colComment, 0);
        m_filling = false;
    }
    Redraw();
}

void CCommentControlNew::CollectComments()
{
    CDataUnknown *holder = m_chart ? m_chart->AsDataUnknown() : nullptr;
    XPtr<XIterator> drawings;
    if (holder)
        holder->GetChildren(ciDrawing, &drawings);
    if (!drawings)
        return;
    drawings->xiRestart();
    for (XPtr<XObj> each; drawings->Next(each);) {
        CDrawing *drawing = CDrawing::Of(each.Get());
        if (!drawing || drawing->IsDeleted() || drawing->Type() != CDrawing::typeComment)
            continue;
        CDataUnknown *anchor = nullptr;
        if (drawing->BindingKind(&anchor) != CDrawing::bindBox || !anchor)
            continue;
        XObj *anchorObject = static_cast<XObject *>(anchor);
        auto *position = dynamic_cast<XChPosition *>(anchorObject);
        if (!position)
            continue;
        SComment comment;
        comment.drawing = each;
        comment.position = XPtr<XObj>(anchorObject);
        position->GetSubChart(&comment.subChart);
        m_comments.push_back(std::move(comment));
    }
}

void CCommentControlNew::UpdateCommentSubCharts()
{
    for (SComment &comment : m_comments) {
        comment.subChart.Release();
        if (auto *position = dynamic_cast<XChPosition *>(comment.position.Get()))
            position->GetSubChart(&comment.subChart);
    }
    FillCommentRows();
}

void CCommentControlNew::FillCommentRows()
{
    m_filling = true;
    {
        CUpdateLocker lock(this);
        clearSelection();
        SetRowCount(0);
        m_cells.clear();
        SetRowCount(static_cast<long>(m_comments.size()));
        for (long row = 0; row < static_cast<long>(m_comments.size()); ++row) {
            auto cell = std::make_unique<CExtGridCellRichEdit>();
            cell->Init(row, this, m_comments[std::size_t(row)].drawing.Get());
            m_cells.push_back(std::move(cell));
            FillRowTexts(row);
        }
    }
    m_filling = false;
    for (long row = 0; row < static_cast<long>(m_cells.size()); ++row)
        FitCommentRowHeight(row);
    Redraw();
}

void CCommentControlNew::FillRowTexts(long row)
{
    const SComment &comment = m_comments[std::size_t(row)];
    SetInnerText(colSubChart, row, subChartName(comment.subChart.Get()));
    SetInnerText(colName, row, personName(comment.position.Get()));
    CDrawing *drawing = CDrawing::Of(comment.drawing.Get());
    SetInnerText(colAuthor, row, drawing ? drawing->GetCommentExtra() : QString());
    SetInnerText(colComment, row, m_cells[std::size_t(row)]->Text());
}

long CCommentControlNew::RowOfDrawing(XObj *drawing) const
{
    for (std::size_t i = 0; i < m_comments.size(); ++i)
        if (drawing && m_comments[i].drawing.Get() == drawing)
            return static_cast<long>(i);
    return -1;
}

XObj *CCommentControlNew::DrawingOfRow(long row) const
{
    return row >= 0 && row < static_cast<long>(m_comments.size())
               ? m_comments[std::size_t(row)].drawing.Get()
               : nullptr;
}

CExtGridCellRichEdit *CCommentControlNew::CommentCell(long row) const
{
    return row >= 0 && row < static_cast<long>(m_cells.size()) ? m_cells[std::size_t(row)].get()
                                                               : nullptr;
}

void CCommentControlNew::FitCommentRowHeight(long row)
{
    CExtGridCellRichEdit *cell = CommentCell(row);
    if (!cell)
        return;
    const int measured = cell->MeasureHeight(std::max(1, columnWidth(colComment) - 2));
    const int height = measured > 0 ? std::max(measured + 2, kMinRowHeight) : kMinRowHeight;
    SetRowHeight(row, row, height);
}

void CCommentControlNew::OnCommentStored(long row)
{
    if (row < 0 || row >= static_cast<long>(m_comments.size()))
        return;
    FillRowTexts(row);
    FitCommentRowHeight(row);
}

std::vector<XObj *> CCommentControlNew::SelectedComments() const
{
    std::vector<XObj *> out;
    for (const QRect &area : SelectionAreas())
        for (int row = area.top(); row <= area.bottom(); ++row)
            if (XObj *drawing = DrawingOfRow(row))
                if (std::find(out.begin(), out.end(), drawing) == out.end())
                    out.push_back(drawing);
    return out;
}

long CCommentControlNew::CurrentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool CCommentControlNew::OpenCommentEditor(XObj *drawing)
{
    XChartApp *app = m_panel ? m_panel->App() : nullptr;
    if (!app || m_panel->IsReaderHost() || !m_panel->IsEditableActiveXChart())
        return false;
    if (app->ActivateNewZTEditor(this) != this)
        return false;
    const long row = RowOfDrawing(drawing);
    if (row < 0) {
        app->ActivateNewZTEditor(nullptr);
        return false;
    }
    const QModelIndex at = Model().index(static_cast<int>(row), colComment);
    scrollTo(at);
    m_filling = true;
    SetCurrentCell(row, colComment, 0);
    m_filling = false;
    CRichEditForCell *editor = GetCommentEditor();
    m_pActiveEditor = editor;
    editor->ShowCommentEditor(CommentCell(row), visualRect(at));
    viewport()->update();
    return true;
}

void CCommentControlNew::EndCommentEditing()
{
    CRichEditForCell *editor = m_pActiveEditor;
    if (!editor)
        return;
    m_pActiveEditor = nullptr;
    editor->CloseCommentEditor(true);
    if (XChartApp *app = m_panel ? m_panel->App() : nullptr)
        if (app->GetActiveZTEditor() == this)
            app->ActivateNewZTEditor(nullptr);
    viewport()->update();
    if (m_panel)
        m_panel->OnCommentEditingEnded();
}

CRichEditForCell *CCommentControlNew::GetCommentEditor()
{
    if (!m_pEditor)
        m_pEditor = std::make_unique<CRichEditForCell>(*this);
    return m_pEditor.get();
}

bool CCommentControlNew::ModifyComment(XObj *drawing, const QString &rtf, XProperty *style)
{
    return m_panel && m_panel->ModifyComment(drawing, rtf, style);
}

bool CCommentControlNew::OnActivateEditor(XChartApp *)
{
    return true;
}

bool CCommentControlNew::OnDeActivateEditor(XChartApp *)
{
    CRichEditForCell *editor = m_pActiveEditor;
    m_pActiveEditor = nullptr;
    if (editor)
        editor->CloseCommentEditor(true);
    viewport()->update();
    if (editor && m_panel)
        m_panel->OnCommentEditingEnded();
    return true;
}

bool CCommentControlNew::IsActiveEditor() const
{
    return m_pActiveEditor != nullptr;
}

bool CCommentControlNew::ElementChanging(XObj *, EReason)
{
    return true;
}

bool CCommentControlNew::OtherEditorStays()
{
    XChartApp *app = m_panel ? m_panel->App() : nullptr;
    IZTEditor *other = app ? app->GetActiveZTEditor() : nullptr;
    if (!other || other == this)
        return false;
    return !other->CanCloseEditor() || app->ActivateNewZTEditor(nullptr) != nullptr;
}

void CCommentControlNew::mousePressEvent(QMouseEvent *event)
{
    // Another in-place editor that will not close keeps the click from the panel.
    if (OtherEditorStays()) {
        event->accept();
        return;
    }
    EndCommentEditing();
    CZTGridWnd::mousePressEvent(event);
}

void CCommentControlNew::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (OtherEditorStays()) {
        event->accept();
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at.column() == colComment)
        if (CExtGridCellRichEdit *cell = CommentCell(at.row()))
            if (cell->OnClick(event->button(), 2)) {
                event->accept();
                return;
            }
    event->accept();
}

void CCommentControlNew::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    CZTGridWnd::currentChanged(current, previous);
    if (m_filling || !current.isValid() || current.row() < 0 || current.column() < 0)
        return;
    if (previous.isValid() && previous.row() == current.row())
        return;
    if (m_panel)
        m_panel->OnCommentRowSelected(current.row());
}

} // namespace kvx
