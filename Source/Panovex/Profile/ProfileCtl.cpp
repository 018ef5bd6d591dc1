#include "Panovex/Profile/ProfileCtl.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Panovex/Links/LinkOpen.h"
#include "Panovex/Panels/IDirectoryEdit.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Panovex/Profile/ProfilePictureCell.h"
#include "Panovex/Profile/ProfileTexts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QHeaderView>

#include <algorithm>

namespace kvx {

CProfileCtl::CProfileCtl(QWidget *parent)
    : CZTEditorGridWnd(parent)
{
    setObjectName(QStringLiteral("ProfileGrid"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetInputCompleteType(true);
    SetColCount(2);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setShowGrid(false);
    setIconSize(QSize(kPictureSize, kPictureSize));
    m_pictureCell = new CProfilePictureCell(*this);
    // A click on a link's value opens it once the click is over (a queued call: the rows may
    // be built again meanwhile, so the row is looked up again then).
    QObject::connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &at) {
        if (!at.isValid() || at.row() >= static_cast<int>(m_rows.size()))
            return;
        const CProfileRow &row = m_rows[static_cast<std::size_t>(at.row())];
        if (!row.IsLinkRow() || (at.column() == 0 && !row.IsFullWidth()))
            return;
        const int line = at.row();
        QTimer::singleShot(0, this, [this, line] { OpenRowLink(line); });
    });
}

CProfileCtl::~CProfileCtl() = default;

void CProfileCtl::SetProfile(XChProfile *profile)
{
    m_profile = profile;
    rebuildRows();
    fillGrid();
}

void CProfileCtl::SetPosition(XChPosition *position)
{
    m_position = position;
    rebuildRows();
    fillGrid();
}

XPtr<XChPerson> CProfileCtl::personOf(XChPosition *position)
{
    XPtr<XChPerson> person;
    CPosition *box = CPosition::Of(position);
    if (!box || !box->Record() || !box->Record()->GetPerson(&person))
        person.Release();
    return person;
}

void CProfileCtl::SetProject(XProject *project)
{
    m_project = project;
}

void CProfileCtl::SetChartApp(XChartApp *app)
{
    if (m_app == app)
        return;
    m_app = app;
    // Whether the cells take typed values follows the application's person editing.
    fillGrid();
}

bool CProfileCtl::documentEditable() const
{
    // Values are written through the application's person editing: a host that offers none
    // (one that only shows charts, as a viewer does) gets every cell read-only.
    return m_documentEditable && personEdit();
}

void CProfileCtl::SetDocumentEditable(bool editable)
{
    if (m_documentEditable == editable)
        return;
    m_documentEditable = editable;
    fillGrid();
}

void CProfileCtl::Refresh()
{
    rebuildRows();
    fillGrid();
}

IPersonEdit *CProfileCtl::personEdit() const
{
    return m_app ? m_app->Services().Find<IPersonEdit>() : nullptr;
}

void CProfileCtl::rebuildRows()
{
    m_rows.clear();
    if (!m_profile)
        return;
    XPtr<XIterator> items;
    m_profile->GetItems(&items);
    if (!items)
        return;
    items->xiRestart();
    for (XPtr<XObj> each; items->Next(each);) {
        XPtr<XChProfileItem> item(each.Get());
        if (item)
            m_rows.push_back(CProfileRow::Make(item.Get(), m_position.Get(), m_project.Get()));
    }
}

void CProfileCtl::fillGrid()
{
    // The cell in focus stays in focus over a refill (after an edit, an undo).
    const QModelIndex focus = currentIndex();
    const int focusRow = focus.isValid() ? focus.row() : -1;
    const int focusColumn = focus.isValid() ? focus.column() : -1;
    CUpdateLocker lock(this);
    clearSpans();
    SetRowCount(0);
    SetColCount(2);
    SetRowCount(static_cast<long>(m_rows.size()));
    // A picture row shows the box's picture in its value cell, in the item's picture look.
    std::vector<QIcon> pictures;
    for (int row = 0; row < model()->rowCount(); ++row)
        setItemDelegateForRow(row, nullptr);
    m_pictureCell->Clear();
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const CProfileRow &row = m_rows[index];
        const long at = static_cast<long>(index);
        if (row.IsFullWidth()) {
            SetInnerText(0, at, row.ValueText());
            SetCellProps(at, 0, row.ValueProps());
            SetCellEditable(0, at, documentEditable() && row.CanEdit(true));
            // The covered cell is written, so that it is read-only like every cell made.
            SetInnerText(1, at, QString());
            SetCellEditable(1, at, false);
            JoinCells(0, at, 2, 1);
        } else {
            SetInnerText(0, at, row.Caption());
            SetCellProps(at, 0, row.CaptionProps());
            SetInnerText(1, at, row.ValueText());
            SetCellProps(at, 1, row.ValueProps());
            SetCellEditable(1, at, documentEditable() && row.CanEdit(false));
        }
        if (row.IsHidden()) {
            HideRows(at, at, 1);
            continue;
        }
        if (const QImage picture = row.IsPictureRow() ? row.Picture(kPictureSize) : QImage();
            !picture.isNull()) {
            // The icon is in the list before the row takes its height from it.
            pictures.emplace_back(QPixmap::fromImage(picture));
            SetImageList(pictures, 0);
            SetCellIcon(at, row.IsFullWidth() ? 0 : 1, static_cast<int>(pictures.size()) - 1);
            CProfilePictureCell::SRecord record;
            record.column = row.IsFullWidth() ? 0 : 1;
            if (CProfilePictureCell::Setup(row.Item(), row.Position(), row.PictureObject().Get(),
                                           dpiX, dpiY, record)) {
                m_pictureCell->SetRecord(static_cast<int>(at), std::move(record));
                setItemDelegateForRow(static_cast<int>(at), m_pictureCell);
            }
        }
        resizeRowToContents(static_cast<int>(index));
    }
    SetImageList(pictures, 0); // none left from the rows before
    CProfileStyle style(0);
    const bool lines = m_profile && m_profile->GetStyle(style) && (style.m_options & poShowGrid);
    setShowGrid(lines);
    if (focusRow >= 0 && focusRow < static_cast<int>(m_rows.size()))
        selectionModel()->setCurrentIndex(model()->index(focusRow, focusColumn),
                                          QItemSelectionModel::ClearAndSelect);
}

int CProfileCtl::ContentHeight() const
{
    int height = 0;
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
        height += rowHeight(row);
    return height;
}

int CProfileCtl::ContentWidth() const
{
    return columnWidth(0) + columnWidth(1);
}

void CProfileCtl::FitToContent(const int *maxWidth)
{
    CUpdateLocker lock(this);
    int widths[2] = {0, 0};
    for (int column = 0; column < 2; ++column) {
        for (int line = 0; line < static_cast<int>(m_rows.size()); ++line) {
            const CProfileRow &row = m_rows[static_cast<std::size_t>(line)];
            if (row.ValueProps().GetWordWrap() || (row.IsFullWidth() && column == 1))
                continue;
            // A full-width row's one cell counts for the value column.
            const int at = row.IsFullWidth() ? 0 : column;
            const QSize wanted = sizeHintForIndex(model()->index(line, at));
            widths[row.IsFullWidth() ? 1 : column] =
                std::max(widths[row.IsFullWidth() ? 1 : column], wanted.width());
        }
        widths[column] = std::max(widths[column], kMinFitWidth);
    }
    if (maxWidth && widths[0] + widths[1] > *maxWidth)
        widths[1] = std::max(0, *maxWidth - widths[0]);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < 2; ++column)
        setColumnWidth(column, widths[column]);
    for (int line = 0; line < static_cast<int>(m_rows.size()); ++line)
        if (!m_rows[static_cast<std::size_t>(line)].IsHidden())
            resizeRowToContents(line);
}

void CProfileCtl::ClearSelection()
{
    const QModelIndex focus = currentIndex();
    selectionModel()->clearSelection();
    if (focus.isValid())
        selectionModel()->select(focus, QItemSelectionModel::Select);
    viewport()->update();
}

void CProfileCtl::DropSelection()
{
    selectionModel()->clearSelection();
    viewport()->update();
}

const CProfileRow *CProfileCtl::focusRow() const
{
    const QModelIndex at = currentIndex();
    if (!at.isValid() || at.row() >= static_cast<int>(m_rows.size()))
        return nullptr;
    return &m_rows[static_cast<std::size_t>(at.row())];
}

bool CProfileCtl::CanDoCommand(int command) const
{
    switch (command) {
    case pcEditCell: {
        const CProfileRow *row = focusRow();
        if (row && row->CanRemovePicture()) // a picture is chosen in the picture dialog
            return m_profile && documentEditable() && !row->IsHidden() &&
                   currentIndex().column() == (row->IsFullWidth() ? 0 : 1);
        return row && m_profile && documentEditable() &&
               row->CanEdit(currentIndex().column() == 0) && !row->IsHidden();
    }
    case pcEditLink: {
        // A link field's value of the box's person, in a chart the user may change.
        const CProfileRow *row = focusRow();
        return row && m_profile && documentEditable() && m_app &&
               m_app->Services().Find<IDirectoryEdit>() && row->IsLinkField() && row->CanEdit(currentIndex().column() == 0) &&
               !row->IsHidden();
    }
    case pcGoToLink: {
        const CProfileRow *row = focusRow();
        return row && m_profile && row->IsLinkRow();
    }
    case pcCopy:
    case pcSendToSpreadsheet:
        return m_profile && !m_rows.empty();
    case pcPrint:
    case pcPrintPreview:
        return m_project && m_profile && !m_rows.empty();
    default:
        return false;
    }
}

bool CProfileCtl::editLink()
{
    const CProfileRow *row = focusRow();
    IDirectoryEdit *edit = m_app ? m_app->Services().Find<IDirectoryEdit>() : nullptr;
    const XPtr<XChPerson> person = row ? personOf(row->Position()) : XPtr<XChPerson>();
    if (!edit || !person)
        return false;
    const int field = row->FieldId();
    // A written link tells the panel (which builds the rows again); a grid on its own reads
    // them again here.
    const bool changed = edit->EditLink(person.Get(), field, window());
    if (changed)
        Refresh();
    return changed;
}

bool CProfileCtl::OpenRowLink(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) ||
        !m_rows[static_cast<std::size_t>(row)].IsLinkRow())
        return false;
    const QString target = m_rows[static_cast<std::size_t>(row)].LinkTarget();
    if (OpenLinkThroughOpener(target, m_launcher)) {
        tell(QString());
        return true;
    }
    tell(profileString(nmProfileText::kLinkRefused).arg(target));
    return false;
}

bool CProfileCtl::DoCommand(int command)
{
    if (!CanDoCommand(command))
        return false;
    switch (command) {
    case pcEditCell:
        if (focusRow()->IsPictureRow())
            return choosePicture();
        edit(currentIndex());
        return IsEditing();
    case pcGoToLink:
        return OpenRowLink(currentIndex().row());
    case pcSendToSpreadsheet:
        return SendToSpreadsheet();
    case pcEditLink:
        return editLink();
    case pcPrint: {
        QPrinter printer;
        return DoPrintDoc(true, printer) == 1;
    }
    case pcPrintPreview: {
        QPrinter printer;
        return CGridPrintPreview::Run(*this, printer);
    }
    case pcCopy: {
        // The whole profile, whatever is selected; the focus cell alone stays selected.
        const QModelIndex focus = currentIndex();
        selectionModel()->clearSelection();
        const bool copied = Copy(false, 0, 0, false);
        if (focus.isValid())
            selectionModel()->setCurrentIndex(focus, QItemSelectionModel::ClearAndSelect);
        return copied;
    }
    default:
        return false;
    }
}

void CProfileCtl::SpreadsheetRows(QString &text, std::list<CAdvExportExcelInfo> &records) const
{
    text.clear();
    records.clear();
    std::int32_t counted = 0;
    for (const CProfileRow &row : m_rows) {
        if (row.IsPictureRow())
            continue;
        QString caption = row.IsFullWidth() ? QString() : row.Caption();
        QString value = row.ValueText();
        for (QString *cell : {&caption, &value})
            cell->replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += caption + QLatin1Char('\t') + value + QLatin1Char('\n');
        records.push_back({counted++, 1, row.FieldType() > 0 ? row.FieldType() : 1});
    }
}

bool CProfileCtl::SendToSpreadsheet(const QString &path)
{
    if (!CanDoCommand(pcSendToSpreadsheet))
        return false;
    QString text;
    std::list<CAdvExportExcelInfo> records;
    SpreadsheetRows(text, records);
    if (!records.empty() && g_fnDoXlPaste(true, path, &records, true, false, text, false)) {
        tell(QString());
        return true;
    }
    tell(profileString(nmProfileText::kNotSent));
    return false;
}

void CProfileCtl::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy) && DoCommand(pcCopy)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat() && !IsEditing() &&
        RemovePicture()) {
        event->accept();
        return;
    }
    CZTPanelGridWnd::keyPressEvent(event);
}

bool CProfileCtl::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab &&
        !m_rows.empty() && !IsEditing()) {
        // The next row (the first after the last, or when none is in focus), hidden or not:
        // the one cell of a full-width row, else the value.
        const QModelIndex at = currentIndex();
        const int rows = static_cast<int>(m_rows.size());
        const int next = at.isValid() && at.row() + 1 < rows ? at.row() + 1 : 0;
        const int column = m_rows[static_cast<std::size_t>(next)].IsFullWidth() ? 0 : 1;
        const QModelIndex to = model()->index(next, column);
        selectionModel()->setCurrentIndex(to, QItemSelectionModel::ClearAndSelect);
        scrollTo(to);
        viewport()->update();
        event->accept();
        return true;
    }
    return CZTEditorGridWnd::event(event);
}

bool CProfileCtl::onCaption(const QPoint &point) const
{
    const QModelIndex at = indexAt(point);
    return at.isValid() && at.column() == 0 && at.row() < static_cast<int>(m_rows.size()) &&
           !m_rows[static_cast<std::size_t>(at.row())].IsFullWidth();
}

void CProfileCtl::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (onCaption(point)) {
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        const QModelIndex at = indexAt(point);
        if (at.isValid())
            selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    }
    CZTEditorGridWnd::mousePressEvent(event);
}

void CProfileCtl::mouseReleaseEvent(QMouseEvent *event)
{
    if (onCaption(event->position().toPoint())) {
        event->accept();
        return;
    }
    CZTEditorGridWnd::mouseReleaseEvent(event);
}

void CProfileCtl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (onCaption(event->position().toPoint())) {
        event->accept();
        return;
    }
    // A double click on a picture opens the picture dialog.
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() &&
        at.row() < static_cast<int>(m_rows.size()) &&
        m_rows[static_cast<std::size_t>(at.row())].IsPictureRow()) {
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        event->accept();
        DoCommand(pcEditCell);
        return;
    }
    CZTEditorGridWnd::mouseDoubleClickEvent(event);
}

bool CProfileCtl::choosePicture()
{
    const CProfileRow *row = focusRow();
    IPersonEdit *edit = personEdit();
    const XPtr<XChPerson> person = row ? personOf(row->Position()) : XPtr<XChPerson>();
    if (!row || !edit || !person)
        return false;
    // The step refreshes the rows: nothing of the row is read after it.
    if (!edit->ChoosePicture(person.Get(), row->FieldId(), this))
        return false;
    Refresh();
    tell(QString());
    return true;
}

bool CProfileCtl::RemovePicture()
{
    const CProfileRow *row = focusRow();
    if (!row || !row->CanRemovePicture() || !documentEditable() ||
        currentIndex().column() != (row->IsFullWidth() ? 0 : 1) ||
        row->Picture(kPictureSize).isNull())
        return false;
    IPersonEdit *edit = personEdit();
    const XPtr<XChPerson> person = personOf(row->Position());
    XPtr<XChFieldDef> definition;
    if (m_project)
        m_project->GetFieldDef(row->FieldId(), &definition);
    CFieldDef *field = CFieldDef::Of(definition.Get());
    XVariant none;
    if (!edit || !person || !field || !field->GetEmptyValue(none))
        return false;
    const QString caption = row->Caption();
    if (!edit->ChangePerson(person.Get(), row->FieldId(), none)) {
        tell(profileString(nmProfileText::kNotWritten).arg(caption));
        return false;
    }
    // The step tells the panel, which reads the rows again; a grid on its own reads them here.
    Refresh();
    tell(QString());
    return true;
}

void CProfileCtl::tell(const QString &message)
{
    if (m_sink)
        m_sink(message);
}

} // namespace kvx
