// CStagingAreaView's rows: the columns from the staging index, the rows of the staging tree,
// the cell entries and the export text. The drags are in StagingAreaViewDrag.cpp.

#include "Panovex/Staging/StagingAreaView.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Persons/Index.h"
#include "Panovex/App/ChartFileCheck.h"
#include "Panovex/Staging/IStagingAreaEdit.h"
#include "Panovex/Staging/ItemBase.h"
#include "Panovex/Staging/StagingCellDelegate.h"
#include "Panovex/Staging/StagingTexts.h"
#include "Panovex/Staging/StagingWrites.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QDateTime>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>

namespace kvx {
namespace {

constexpr int kPictureFieldType = 5;
constexpr int kFormulaKind = 3;
constexpr std::int32_t kSmartSchemaBit = 0x40000;
/// The host kind of the read-only reader, where nothing is edited.
constexpr int kReaderHostKind = 3;
/// The staging area's own directory (the built-in one the directory design dialog designs as
/// the staging area's), then the tree's, whose columns it shows while its own is empty. The
/// Search panel's directory is never shown here.
constexpr int kStagingIndexId = CIndex::stagingIndexId;
constexpr int kIndexIds[] = {kStagingIndexId, CIndex::treeIndexId};

QString flat(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

CStagingAreaView::CStagingAreaView(XChartApp *app, QWidget *parent)
    : CPrintableGridT<CZTTreeGridWnd>(parent)
    , m_app(app)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    setObjectName(QStringLiteral("StagingAreaView"));
    setWindowTitle(nmStagingText::stagingString(nmStagingText::kCaption));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setItemDelegate(new CStagingCellDelegate(this));
}

CStagingAreaView::~CStagingAreaView()
{
    clearRows();
}

int CStagingAreaView::PreparePrintPages(QPrinter &printer)
{
    if (m_nodeOfRow.empty()) {
        m_printPages.Clear();
        return 0;
    }
    return m_printPages.Prepare(*this, printer,
                                [this](const QModelIndex &row) { return rowHeight(row); });
}

bool CStagingAreaView::PrintPreparedPage(QPainter &painter, QPrinter &printer, int index)
{
    return m_printPages.Play(painter, printer, index);
}

void CStagingAreaView::EndPrinting()
{
    m_printPages.Clear();
}

bool CStagingAreaView::IsReaderHost(XChartApp *app)
{
    // The reader host, as the comments panel knows it; the main program answers its own kind.
    return GetHostKind(app) == kReaderHostKind;
}

bool CStagingAreaView::IsEditable() const
{
    return m_chart && m_chart->IsEditable() && m_edit && !IsReaderHost(m_app);
}

void CStagingAreaView::doUpdateChart(XChart *chart, bool force)
{
    if (chart != m_chart.Get() || force) {
        m_chart = XPtr<XChart>(chart);
        m_skipRefresh = false;
        doUpdateTree();
    }
}

void CStagingAreaView::clearRows()
{
    m_building = true;
    clearDragged();
    DeleteAllItems();
    m_nodeOfRow.clear();
    m_rowOfId.clear();
    m_sharedIds.clear();
    m_marks.clear();
    m_columns.clear();
    Model().RemoveAllColumns();
    m_hoverRow = 0;
    m_building = false;
}

void CStagingAreaView::doUpdateTree()
{
    if (m_skipRefresh) {
        m_skipRefresh = false;
        return;
    }
    setUpdatesEnabled(false);
    clearRows();
    m_empty = true;
    m_holder.reset();
    if (m_chart) {
        m_editable = IsEditable();
        buildColumns();
        XPtr<XChHierarchy> hierarchy;
        if (m_chart->GetHierarchy(&hierarchy) != -1 && hierarchy) {
            m_holder = std::make_shared<SAWrap::HierarchyHolder>(hierarchy.Get());
            m_holder->RebuildTree();
            m_building = true;
            for (SAWrap::ItemBase *node : m_holder->GetRootItems())
                if (InsertStagingAreaItem(node, TVI_ROOT, true) != TVI_ROOT)
                    m_empty = false;
            m_building = false;
        }
        expandAll();
    }
    for (int column = 0; column < Model().columnCount(); ++column)
        resizeColumnToContents(column);
    setUpdatesEnabled(true);
    emit Rebuilt();
}

bool CStagingAreaView::GetChIndex(XPtr<XChIndex> *out) const
{
    XChProject *project = model_services::ChartProjectOf(static_cast<XObj *>(m_chart.Get()));
    XPtr<XChIndex> index;
    // The first directory that shows fields, else the staging area's own.
    for (int id : kIndexIds) {
        XPtr<XChIndex> found;
        if (!project || !project->GetIndex(id, &found) || !found)
            continue;
        if (!index)
            index = found;
        if (found->GetItemCount() > 0) {
            index = found;
            break;
        }
    }
    if (out)
        *out = index;
    return index.Get() != nullptr;
}

bool CStagingAreaView::GetStagingIndex(XPtr<XChIndex> *out) const
{
    XChProject *project = model_services::ChartProjectOf(static_cast<XObj *>(m_chart.Get()));
    XPtr<XChIndex> index;
    if (project && !project->GetIndex(kStagingIndexId, &index))
        index.Release();
    if (out)
        *out = index;
    return index.Get() != nullptr;
}

void CStagingAreaView::buildColumns()
{
    XChProject *project = model_services::ChartProjectOf(static_cast<XObj *>(m_chart.Get()));
    XPtr<XChIndex> index;
    if (!project || !GetChIndex(&index))
        return;
    XPtr<XIterator> items;
    index->GetItems(&items);
    XPtr<XObj> element;
    while (items && items->Next(element)) {
        auto *item = element ? dynamic_cast<XChIndexItem *>(element.Get()) : nullptr;
        XChFieldDef *definition = nullptr;
        if (!item || !project->GetFieldDef(item->GetId(), &definition) || !definition)
            continue;
        XPtr<XChFieldDef> held;
        held.Attach(definition);
        if (definition->FieldType() == kPictureFieldType)
            continue;
        SColumn column;
        column.fieldDefId = definition->GetId();
        CFieldDef *own = CFieldDef::Of(definition);
        column.title = own ? own->NameText() : QString();
        column.editable = definition->GetKind() != kFormulaKind &&
                          (definition->TypeWord() & kSmartSchemaBit) == 0;
        m_columns.push_back(column);
    }
    for (std::size_t at = 0; at < m_columns.size(); ++at)
        InsertColumn(static_cast<int>(at), m_columns[at].title);
}

QString CStagingAreaView::cellText(XChPerson *person, long fieldDefId) const
{
    XVariant value;
    if (!person || !SAWrap::Utils::PersonValue(person, int(fieldDefId), value))
        return {};
    XChProject *project = model_services::ChartProjectOf(static_cast<XObj *>(person));
    XChFieldDef *definition = nullptr;
    if (project && project->GetFieldDef(fieldDefId, &definition) && definition) {
        XPtr<XChFieldDef> held;
        held.Attach(definition);
        if (CFieldDef *own = CFieldDef::Of(definition))
            own->FormatValue(value);
    }
    return value.GetKind() == xvText ? flat(value.GetText()) : QString();
}

HTREEITEM CStagingAreaView::InsertStagingAreaItem(SAWrap::ItemBase *node, HTREEITEM parent,
                                                   bool recursive)
{
    if (!node || m_columns.empty())
        return parent;
    XPtr<XChPerson> person;
    node->GetPerson(&person);
    const HTREEITEM row = InsertItem(cellText(person.Get(), m_columns[0].fieldDefId), parent);
    if (!row)
        return parent;
    for (std::size_t at = 0; at < m_columns.size(); ++at) {
        if (at > 0)
            SetItemText(row, int(at), cellText(person.Get(), m_columns[at].fieldDefId));
        // A blank entry's cells take a first value; read-only where the view is.
        Model().SetEditable(row, int(at), m_editable && (!person || m_columns[at].editable));
    }
    m_nodeOfRow[row] = node;
    const long id = node->GetStagingAreaItemId();
    if (!m_rowOfId.emplace(id, row).second)
        m_sharedIds.insert(id);
    if (recursive)
        for (SAWrap::ItemBase *child : node->GetChildren())
            InsertStagingAreaItem(child, row, true);
    return row;
}

SAWrap::ItemBase *CStagingAreaView::GetTreeItem(HTREEITEM row) const
{
    const auto found = m_nodeOfRow.find(row);
    return found == m_nodeOfRow.end() ? nullptr : found->second;
}

HTREEITEM CStagingAreaView::RowOfId(long id) const
{
    if (m_sharedIds.count(id))
        return 0;
    const auto found = m_rowOfId.find(id);
    return found == m_rowOfId.end() ? 0 : found->second;
}

SAWrap::ItemBase *CStagingAreaView::GetTreeItemByID(long id) const
{
    return GetTreeItem(RowOfId(id));
}

bool CStagingAreaView::GetSelectedItems(std::vector<SAWrap::ItemBase *> &nodes) const
{
    nodes.clear();
    QModelIndexList rows = selectionModel()->selectedRows(0);
    // From top to bottom as the rows are shown.
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex &a, const QModelIndex &b) {
        return visualRect(a).top() < visualRect(b).top();
    });
    for (const QModelIndex &index : rows)
        if (SAWrap::ItemBase *node = GetTreeItem(Model().ItemOf(index)))
            nodes.push_back(node);
    return !nodes.empty();
}

bool CStagingAreaView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool asked = trigger != NoEditTriggers && (editTriggers() & trigger);
    SAWrap::ItemBase *node = asked ? GetTreeItem(Model().ItemOf(index)) : nullptr;
    XPtr<XChPerson> person;
    if (node && !node->GetPerson(&person) && m_edit && m_holder && m_editable) {
        // A blank entry is given a person before its first value is typed; the refresh that
        // step brings is skipped, so that the editor about to open stays.
        if (!m_edit->GiveEntryPerson(*m_holder, node))
            return false;
        m_skipRefresh = true;
    }
    return CZTTreeGridWnd::edit(index, trigger, event);
}

bool CStagingAreaView::CommitCellText(const QModelIndex &cell, const QString &text)
{
    SAWrap::ItemBase *node = GetTreeItem(Model().ItemOf(cell));
    const int column = cell.column();
    XPtr<XChPerson> person;
    if (!node || !m_edit || !m_editable || column < 0 ||
        std::size_t(column) >= m_columns.size() || !node->GetPerson(&person))
        return false;
    QString before;
    Model().Text(Model().ItemOf(cell), column, before);
    if (before == text)
        return true;
    // Whatever the answer, the next change is shown: a text refused leaves no refresh skipped.
    const bool stored =
        m_edit->SetEntryValue(person.Get(), m_columns[std::size_t(column)].fieldDefId, text);
    m_skipRefresh = false;
    if (!stored)
        return false;
    SetItemText(Model().ItemOf(cell), column, cellText(person.Get(), m_columns[std::size_t(column)].fieldDefId));
    return true;
}

void CStagingAreaView::keyPressEvent(QKeyEvent *event)
{
    // The space bar held during a drag opens the row hovered at once.
    if (event->key() == Qt::Key_Space)
        m_spaceHeld = true;
    CZTTreeGridWnd::keyPressEvent(event);
}

void CStagingAreaView::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        m_spaceHeld = false;
    CZTTreeGridWnd::keyReleaseEvent(event);
}

QString CStagingAreaView::LoadXlsExportString() const
{
    QString out;
    for (HTREEITEM row = GetChildItem(TVI_ROOT); row; row = GetNextSiblingItem(row))
        exportRow(row, 0, out);
    return out;
}

void CStagingAreaView::exportRow(HTREEITEM row, int level, QString &out) const
{
    SAWrap::ItemBase *node = GetTreeItem(row);
    XPtr<XChPerson> person;
    if (node && node->GetPerson(&person)) {
        out += QString(level, QLatin1Char('\t'));
        QStringList values;
        for (const SColumn &column : m_columns) {
            QString text = cellText(person.Get(), column.fieldDefId);
            text.replace(QLatin1Char('\t'), QChar(0x00A0));
            values << text;
        }
        out += values.join(QStringLiteral(", ")) + QStringLiteral("\r\n");
    }
    for (HTREEITEM child = GetChildItem(row); child; child = GetNextSiblingItem(child))
        exportRow(child, level + 1, out);
}

} // namespace kvx
