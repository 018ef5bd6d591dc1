#include "Widgora/ValueMaps/MapTable.h"

#include "Panovex/Grid/GridModel.h"
#include "Panovex/Links/ArrowButton.h"
#include "Widgora/FieldDefs/CmnMapRow.h"
#include "Widgora/ValueMaps/MapTableComboCell.h"
#include "Widgora/ValueMaps/MappingDlg.h"
#include "Widgora/ValueMaps/ValueMapTexts.h"

#include <QtCore/QFileInfo>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolTip>

namespace kvx {

namespace vt = nmValueMapText;

CMapTable *CMapTable::CreateOn(QWidget *placeholder, CMappingDlg &dialog)
{
    auto *table = new CMapTable(dialog, placeholder ? placeholder->parentWidget() : &dialog);
    if (placeholder) {
        table->setGeometry(placeholder->geometry());
        table->setObjectName(placeholder->objectName());
    }
    return table;
}

CMapTable::CMapTable(CMappingDlg &dialog, QWidget *parent)
    : CZTGridWnd(parent)
    , m_dialog(dialog)
{
    setItemDelegate(new CMapTableComboCell(*this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    SetInputCompleteType(false);
    SetColCount(3);
    SetHeaderText(kKeyColumn, vt::valueMapString(vt::kValueHeader));
    SetHeaderText(kMapsToColumn, vt::valueMapString(vt::kMapsToHeader));
    SetHeaderText(kDefaultColumn, vt::valueMapString(vt::kDefaultHeader));
    horizontalHeader()->setStretchLastSection(false);
    ResizeColumns();
    connect(&Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &, const QList<int> &roles) {
                if (roles.contains(Qt::CheckStateRole) && from.column() == kDefaultColumn)
                    OnGridCellSetCheck(from.row(), from.data(Qt::CheckStateRole).toInt() ==
                                                       Qt::Checked);
            });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { OnGbwSelectionChanged(); });
}

CMapTable::~CMapTable() = default;

bool CMapTable::isPictureField() const
{
    return m_dialog.Field().GetFieldType(nullptr) == kPictureType;
}

void CMapTable::ResizeColumns()
{
    const int width = viewport()->width();
    const long columns = GetColCount();
    if (columns < 1)
        return;
    int used = 0;
    for (long column = 0; column + 1 < columns; ++column) {
        SetColWidth(column, column, width / 3);
        used += width / 3;
    }
    SetColWidth(columns - 1, columns - 1, std::max(0, width - used));
    updateGeometries();
}

void CMapTable::resizeEvent(QResizeEvent *event)
{
    CZTGridWnd::resizeEvent(event);
    ResizeColumns();
}

void CMapTable::AppendRow(CMapRow *row)
{
    const long index = GetRowCount();
    SetRowCount(index + 1);
    FillRow(index, row);
}

void CMapTable::FillRow(long index, CMapRow *row)
{
    if (!row)
        return;
    SetInnerText(kKeyColumn, index, row->getKey(true));
    QString shown = row->getValue(true);
    if (row->isPicturePath() && !row->isUrl() && !row->isLinked())
        shown = QFileInfo(shown).fileName();
    SetInnerText(kMapsToColumn, index, shown);
    // A picture field's text is chosen with the browse button, never typed.
    SetCellEditable(kMapsToColumn, index, !isPictureField());
    SetInnerText(kDefaultColumn, index, QString());
    if (CZTGridCell *check = Model().Cell(int(kDefaultColumn), int(index))) {
        check->checkState = row->isDefault() ? Qt::Checked : Qt::Unchecked;
        check->Format().alignment = Qt::AlignCenter;
    }
    SetCellEditable(kDefaultColumn, index, false);
    if (std::size_t(index) >= m_shown.size())
        m_shown.resize(std::size_t(index) + 1, nullptr);
    m_shown[std::size_t(index)] = row;
}

CCmnFieldDef::CMapRow *CMapTable::GetMapRow(long index) const
{
    if (index < 0 || index >= long(m_shown.size()) || index >= GetRowCount())
        return nullptr;
    return m_shown[std::size_t(index)];
}

void CMapTable::RemoveAllRows()
{
    SetRowCount(0);
    m_shown.clear();
}

void CMapTable::RemoveRow(long index)
{
    if (index < 0 || index >= long(m_shown.size()))
        return;
    Model().RemoveRowsAt(int(index), 1);
    m_shown.erase(m_shown.begin() + index);
}

const std::set<QString> &CMapTable::GetCandidates()
{
    m_candidates.clear();
    for (const auto &[key, text] : m_dialog.KeyValues()) {
        (void)key;
        if (text.isEmpty() || m_dialog.IsDuplicateKey(text, -1))
            continue;
        m_candidates.insert(text);
    }
    return m_candidates;
}

QString CMapTable::ClipboardText() const
{
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = vt::valueMapString(vt::kValueHeader) + u'\t' +
                   vt::valueMapString(vt::kMapsToHeader) + u'\t' +
                   vt::valueMapString(vt::kDefaultHeader) + lineEnd;
    for (long row = 0; row < GetRowCount(); ++row) {
        QString key, mapsTo;
        GetInnerText(kKeyColumn, row, key);
        GetInnerText(kMapsToColumn, row, mapsTo);
        const CZTGridCell *check = Model().Cell(int(kDefaultColumn), int(row));
        const bool isDefault = check && check->checkState == Qt::Checked;
        text += key + u'\t' + mapsTo + u'\t' + (isDefault ? u'1' : u'0') + lineEnd;
    }
    return text;
}

void CMapTable::CopyToClipboard() const
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(ClipboardText());
}

QString CMapTable::OnGridCellGetToolTipText(long row, long column) const
{
    const CMapRow *mapped = GetMapRow(row);
    if (column == kMapsToColumn && mapped)
        return mapped->getValue(true);
    return {};
}

bool CMapTable::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex at = indexAt(help->pos());
        const QString tip = at.isValid() ? OnGridCellGetToolTipText(at.row(), at.column()) : QString();
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, viewport());
            return true;
        }
    }
    return CZTGridWnd::viewportEvent(event);
}

bool CMapTable::MoveFocusToNextCell()
{
    const long rows = GetRowCount();
    const long columns = GetColCount();
    long row = 0, column = 0;
    if (rows < 1 || columns < 1)
        return false;
    if (!GetCurrentCell(row, column, false)) {
        row = 0;
        column = -1;
    }
    if (row == rows - 1 && column == columns - 1) {
        SetCurrentCell(0, kDefaultColumn, 0x8);
        return false;
    }
    ++column;
    if (column >= columns) {
        column = kDefaultColumn;
        ++row;
        if (row >= rows)
            row = 0;
    }
    SetCurrentCell(row, column, 0x8);
    return true;
}

bool CMapTable::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        // An edit under way ends with the text typed before the focus moves.
        if (QWidget *editor = indexWidget(currentIndex()))
            commitData(editor), closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (!MoveFocusToNextCell())
            QWidget::focusNextPrevChild(true);
        return true;
    }
    return CZTGridWnd::event(event);
}

void CMapTable::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (hint != QAbstractItemDelegate::EditNextItem) {
        CZTGridWnd::closeEditor(editor, hint);
        return;
    }
    CZTGridWnd::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!MoveFocusToNextCell())
        QWidget::focusNextPrevChild(true);
}

void CMapTable::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at.column() == kMapsToColumn && isPictureField() &&
        OnGridCellButtonPressed(at.row(), at.column()))
        return;
    CZTGridWnd::mouseDoubleClickEvent(event);
}

void CMapTable::OnCellInputComplete(CTextChanges *changes)
{
    CZTGridWnd::OnCellInputComplete(changes);
    CMapRow *row = GetMapRow(changes->row);
    if (!row)
        return;
    if (changes->column == kKeyColumn)
        row->setKey(changes->newText, true);
    else if (changes->column == kMapsToColumn)
        row->setValue(changes->newText, true);
}

void CMapTable::OnKeyChosen(long row, const QString &text)
{
    if (CMapRow *mapped = GetMapRow(row))
        mapped->setKey(text, true);
}

void CMapTable::OnGridCellSetCheck(long row, bool checked)
{
    if (m_settingChecks)
        return;
    CMapRow *mapped = GetMapRow(row);
    if (!mapped)
        return;
    m_settingChecks = true;
    mapped->setDefault(checked);
    if (checked)
        for (long other = 0; other < GetRowCount(); ++other) {
            if (other == row)
                continue;
            if (CMapRow *each = GetMapRow(other))
                each->setDefault(false);
            Model().setData(Model().index(int(other), int(kDefaultColumn)), Qt::Unchecked,
                            Qt::CheckStateRole);
        }
    m_settingChecks = false;
}

bool CMapTable::OnGridCellButtonPressed(long row, long column)
{
    if (column == kKeyColumn)
        return true;
    if (column != kMapsToColumn || !GetMapRow(row) || !isPictureField())
        return false;
    SetCurrentCell(row, column, 0);
    m_dialog.BrowsePicture(false);
    return true;
}

void CMapTable::OnGbwSelectionChanged()
{
    long row = 0, column = 0;
    const bool current = GetCurrentCell(row, column, false);
    const long rows = GetRowCount();
    m_dialog.UpButton()->setEnabled(current && row > 0);
    m_dialog.DownButton()->setEnabled(current && row < rows - 1 && rows > 1);
    m_dialog.DeleteButton()->setEnabled(current);
    m_dialog.SymbolButton()->setEnabled(current && isPictureField() && column == kMapsToColumn);
}

} // namespace kvx
