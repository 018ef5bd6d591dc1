#include "Panovex/Persons/IdxCtlNew.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Persons/IndexItem.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Links/LinkOpen.h"
#include "Panovex/Panels/IDirectoryEdit.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Persons/IdxCellDelegate.h"
#include "Panovex/Persons/IdxRowHeader.h"
#include "Panovex/Persons/PersonCfInfo.h"
#include "Panovex/Persons/PersonsTexts.h"
#include "Panovex/Profile/ProfileValueEntry.h"
#include "Panovex/Sorting/SortInfo.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/HostDates.h"

#include <QtCore/QMimeData>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <cmath>

#include "Panovex/Persons/IdxCtlNew_p.h"

namespace kvx {

using namespace idx_detail;


CIdxCtlNew::CIdxCtlNew(XChartApp *app, QWidget *parent)
    : CZTEditorGridWnd(parent, app)
{
    setObjectName(QStringLiteral("DirectoryGrid"));
    setItemDelegate(new CIdxCellDelegate(*this));
    setVerticalHeader(new CIdxRowHeader(*this));
    verticalHeader()->show();
    verticalHeader()->setFixedWidth(kIdxRowHeaderWidth);
    verticalHeader()->setDefaultSectionSize(kIdxRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumHeight(kIdxRowHeight);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    SetInputCompleteType(true);
    SetGridLinesColor(0xCFCAC0);
    // A user's drag of a header edge is kept once, when the button goes up.
    QObject::connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                     [this](int column, int, int width) {
                         if (!m_fittingWidths)
                             m_pendingWidth = {column, width};
                     });
    horizontalHeader()->viewport()->installEventFilter(this);
    // A click on a link opens it once the click is over (the rows may be filled again
    // meanwhile, so the cell is read again then).
    QObject::connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &at) {
        QString url;
        if (!at.isValid() || !isLink(at.column(), at.row(), url))
            return;
        QTimer::singleShot(0, this, [this, url] { goUrl(url); });
    });
    hide();
}

CIdxCtlNew::~CIdxCtlNew() = default;

bool CIdxCtlNew::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport() &&
        event->type() == QEvent::MouseButtonRelease && m_pendingWidth.first >= 0) {
        const auto [column, width] = m_pendingWidth;
        m_pendingWidth = {-1, 0};
        doSetIdxColWidth(column, width);
    }
    return CZTPanelGridWnd::eventFilter(watched, event);
}

void CIdxCtlNew::setXProject(XProject *project)
{
    if (project == m_project.Get())
        return;
    m_project = project;
    setXChIndex(nullptr);
}

void CIdxCtlNew::setActiveXChart(XChart *chart)
{
    m_activeChart = chart;
}

void CIdxCtlNew::setXChIndex(XChIndex *index)
{
    m_index = index;
    m_shownPersons.clear();
    if (!index) {
        CUpdateLocker lock(this);
        m_rows.clear();
        m_columns.clear();
        SetRowCount(0);
        SetColCount(0);
        hide();
        return;
    }
    show();
    fillHeaders();
    CIndexStyle style(CIndexStyle::AllMembers);
    if (auto *own = dynamic_cast<CIndex *>(index); own && own->GetStyle(&style)) {
        if ((style.m_members & CIndexStyle::mOddRows) && style.m_oddRows.m_color != noColor)
            SetOddRowBackgroundColor(style.m_oddRows.m_color);
        if ((style.m_members & CIndexStyle::mEvenRows) && style.m_evenRows.m_color != noColor)
            SetEvenRowBackgroundColor(style.m_evenRows.m_color);
        if (style.m_members & CIndexStyle::mGridLines)
            setShowGrid(style.m_gridLines != 0);
    }
}

void CIdxCtlNew::fillHeaders()
{
    CUpdateLocker lock(this);
    m_sortOrder.clear();
    m_columns.clear();
    m_rows.clear();
    SetRowCount(0);
    SetColCount(0);
    XPtr<XIterator> items;
    if (m_index)
        m_index->GetItems(&items);
    if (items)
        items->xiRestart();
    for (XPtr<XObj> each; items && items->Next(each);) {
        XPtr<XChIndexItem> item(each.Get());
        if (!item)
            continue;
        CColumnData column;
        column.m_item = item;
        column.m_fieldId = item->GetId();
        XPtr<XChFieldDef> definition;
        if (m_project && column.m_fieldId >= 0)
            m_project->GetFieldDef(column.m_fieldId, &definition);
        if (definition) {
            column.m_definition = definition;
            column.m_fieldType = definition->FieldType();
            column.m_isLink = idxIsLinkField(*definition);
        }
        column.m_caption = PanelObjectName(item.Get());
        if (column.m_caption.isEmpty() && definition)
            column.m_caption = PanelObjectName(definition.Get());
        // The item keeps its width in points; the grid shows it in screen pixels.
        CIndexItemStyle look(CIndexItemStyle::mColumnWidth);
        auto *own = dynamic_cast<CIndexItem *>(item.Get());
        if (own && own->GetStyle(&look) && (look.m_members & CIndexItemStyle::mColumnWidth) &&
            look.m_columnWidth > 0)
            column.m_width = look.m_columnWidth * kScreenDpi / 72;
        m_columns.push_back(std::move(column));
    }
    SetColCount(static_cast<long>(m_columns.size()));
    for (std::size_t at = 0; at < m_columns.size(); ++at)
        SetHeaderText(static_cast<long>(at), m_columns[at].m_caption);
    doFitColWidths();
}

void CIdxCtlNew::doFitColWidths()
{
    m_fittingWidths = true;
    for (std::size_t at = 0; at < m_columns.size(); ++at) {
        const int width = m_columns[at].m_width > 0 ? m_columns[at].m_width : kIdxDefaultWidth;
        SetColWidth(static_cast<long>(at), static_cast<long>(at), width);
    }
    m_fittingWidths = false;
}

bool CIdxCtlNew::doSetIdxColWidth(long column, int widthPx)
{
    if (column < 0 || column >= ColumnCount() || widthPx <= 0)
        return false;
    CColumnData &data = m_columns[static_cast<std::size_t>(column)];
    data.m_width = widthPx;
    m_fittingWidths = true;
    SetColWidth(column, column, widthPx); // the grid's own record of the width (printing)
    m_fittingWidths = false;
    IDirectoryEdit *edit = m_app ? m_app->Services().Find<IDirectoryEdit>() : nullptr;
    if (!edit || !data.m_item)
        return false;
    const int points = int(double(widthPx) / kScreenDpi * 72.0 + 0.5);
    return edit->SetIndexColumnWidth(data.m_item.Get(), points);
}

const CIdxCtlNew::CColumnData *CIdxCtlNew::GetColumnData(long column) const
{
    return column >= 0 && column < ColumnCount() ? &m_columns[static_cast<std::size_t>(column)]
                                                 : nullptr;
}

std::vector<int> CIdxCtlNew::ColumnFieldIds() const
{
    std::vector<int> ids;
    for (const CColumnData &column : m_columns)
        ids.push_back(column.m_fieldId);
    return ids;
}

XChPerson *CIdxCtlNew::GetXChPerson(long row) const
{
    return row >= 0 && row < static_cast<long>(m_rows.size())
               ? m_rows[static_cast<std::size_t>(row)].Get()
               : nullptr;
}

long CIdxCtlNew::RowOf(XChPerson *person) const
{
    for (std::size_t at = 0; at < m_rows.size(); ++at)
        if (m_rows[at].Get() == person)
            return static_cast<long>(at);
    return -1;
}

bool CIdxCtlNew::isOrphan(XChPerson *person) const
{
    CPerson *own = idxPersonOf(person);
    return own && own->IsOrphan(m_activeChart.Get()) &&
           !own->IsInStagingArea(m_activeChart.Get());
}

bool CIdxCtlNew::isStagingArea(XChPerson *person) const
{
    CPerson *own = idxPersonOf(person);
    return own && m_activeChart && own->IsInStagingArea(m_activeChart.Get());
}

int CIdxCtlNew::RowIcon(XChPerson *person) const
{
    if (isStagingArea(person))
        return riUnassignedLinked;
    return isOrphan(person) ? riUnassigned : riPlaced;
}

int CIdxCtlNew::RowIconOfRow(long row) const
{
    XChPerson *person = GetXChPerson(row);
    return person ? RowIcon(person) : riBlank;
}

// ---- filling ----

void CIdxCtlNew::preRefill()
{
    m_rows.clear();
    m_shownPersons.clear();
}

void CIdxCtlNew::postRefill()
{
    m_shownPersons.clear();
    sortRows();
    writeRows();
}

void CIdxCtlNew::addPerson(XChPerson *person)
{
    if (!person || m_columns.empty() || PanelObjectIsGone(person) || !m_shownPersons.insert(person).second)
        return;
    m_rows.emplace_back(person);
}

bool CIdxCtlNew::populateAllPersons(XChScenario *scenario, EAssigned filter)
{
    preRefill();
    XPtr<XIterator> persons;
    if (scenario)
        scenario->GetPersons(&persons);
    if (persons)
        persons->xiRestart();
    for (XPtr<XObj> each; persons && persons->Next(each);) {
        XPtr<XChPerson> person(each.Get());
        if (!person)
            continue;
        const bool unassigned = isOrphan(person.Get()) || isStagingArea(person.Get());
        if (filter == asAll || (filter == asUnassigned) == unassigned)
            addPerson(person.Get());
    }
    postRefill();
    return true;
}

void CIdxCtlNew::extractBox(XChPosition *box)
{
    if (!box || (box->GetFlags(false) & kIdxHiddenBoxFlag) || box->GetKind() == kIdxCoManagerKind)
        return;
    XPtr<XChPosition> linked;
    const bool links = box->GetLinkedPosition(&linked) && linked;
    if (links && (m_choice == chEntireChart || (m_choice == chDynamic && !m_limitToSubchart)))
        return;
    addPerson(idxPersonOfBox(box));
}

bool CIdxCtlNew::populateXChart(XChart *chart)
{
    preRefill();
    if (CChart *own = CChart::Of(chart))
        own->ForEachOwnBox(
            [](CPosition &box, void *grid) {
                static_cast<CIdxCtlNew *>(grid)->extractBox(static_cast<XChPosition *>(&box));
            },
            this, false, false);
    postRefill();
    return true;
}

bool CIdxCtlNew::populateSubchart(XChSubChart *sub)
{
    preRefill();
    XPtr<XChPosition> top;
    if (sub && sub->GetTopPosition(&top) && top)
        addBranch(top.Get(), sub);
    postRefill();
    return true;
}

void CIdxCtlNew::addBranch(XChPosition *box, XChSubChart *sub)
{
    CPosition *root = CPosition::Of(box);
    if (!root)
        return;
    CChartTree::ForEachBox(
        root,
        [&](CPosition &each) {
            if (sub) {
                XPtr<XObj> own;
                if (!each.GetSubChart(&own) || own.Get() != static_cast<XObj *>(sub))
                    return;
            }
            if (!(each.GetFlags(false) & kIdxHiddenBoxFlag) && each.GetKind() != kIdxCoManagerKind)
                addPerson(idxPersonOfBox(static_cast<XChPosition *>(&each)));
        },
        false, false, false);
}

bool CIdxCtlNew::populateDependants(const std::vector<XChPosition *> &boxes, bool withBranches,
                                    XChSubChart *sub)
{
    preRefill();
    for (XChPosition *box : boxes) {
        if (withBranches)
            addBranch(box, sub);
        else
            addPerson(idxPersonOfBox(box));
    }
    postRefill();
    return !boxes.empty();
}

// ---- rows ----

XChFieldVal *CIdxCtlNew::valueOf(XChPerson *person, int fieldId, XPtr<XObj> &held) const
{
    held.Release();
    CPerson *own = idxPersonOf(person);
    if (!own || fieldId < 0 || !own->GetFieldValue(fieldId, &held) || !held)
        return nullptr;
    return dynamic_cast<XChFieldVal *>(held.Get());
}

CFieldDef *CIdxCtlNew::definitionOf(const CColumnData &column) const
{
    return column.m_definition ? CFieldDef::Of(column.m_definition.Get()) : nullptr;
}

XVariant CIdxCtlNew::storedValue(XChPerson *person, int fieldId) const
{
    // The value as the person keeps it, read without making a value object of a table entry.
    CPerson *own = idxPersonOf(person);
    XVariant scratch;
    const XVariant *stored = own && fieldId >= 0 ? own->StoredValueForReading(fieldId, scratch)
                                                 : nullptr;
    return stored ? *stored : XVariant();
}

QString CIdxCtlNew::CellText(long column, long row) const
{
    const CColumnData *data = GetColumnData(column);
    XChPerson *person = GetXChPerson(row);
    if (!data || !person || data->m_fieldType == kIdxPictureType)
        return {};
    // A plain text field shows its text as it is kept: read in place, without a copy.
    CFieldDef *engine = definitionOf(*data);
    const int category = engine ? (engine->TypeWord() >> 8) & 0xff : 0;
    if (data->m_fieldType == kIdxTextType && (category < 2 || category > 5)) {
        CPerson *own = idxPersonOf(person);
        XVariant scratch;
        const XVariant *stored = own ? own->StoredValueForReading(data->m_fieldId, scratch)
                                     : nullptr;
        return stored && stored->GetKind() == xvText ? stored->GetText() : QString();
    }
    XVariant shown = storedValue(person, data->m_fieldId);
    if (shown.IsEmpty())
        return {};
    if (engine)
        engine->FormatValue(shown);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

void CIdxCtlNew::writeRow(long row)
{
    // The texts go straight into the grid's cells: a refill tells the view once, not per cell.
    if (ColumnCount() > 0)
        Model().TakeCell(int(ColumnCount()) - 1, int(row));
    for (long column = 0; column < ColumnCount(); ++column) {
        const CColumnData &data = m_columns[static_cast<std::size_t>(column)];
        if (CZTGridCell *cell = Model().TakeCell(int(column), int(row)))
            cell->text = CellText(column, row);
        // Cells are plain (the delegate aligns them by their column); only a link's hover
        // cursor and a cell the user may not type into carry a format of their own.
        if (data.m_isLink) {
            CZTGridCellProps props;
            props.SetHoverCursor(Qt::PointingHandCursor + 1);
            SetCellProps(row, column, props);
        }
        const bool editable =
            m_editable && data.m_fieldId >= 0 && data.m_fieldType != kIdxPictureType;
        if (!editable || data.m_isLink)
            SetCellEditable(column, row, editable);
    }
}

bool CIdxCtlNew::IsNumericColumn(long column) const
{
    const CColumnData *data = GetColumnData(column);
    return data && (data->m_fieldType == kIdxMoneyType || data->m_fieldType == kIdxAmountType ||
                    data->m_fieldType == kIdxDateType);
}

void CIdxCtlNew::writeRows()
{
    CUpdateLocker lock(this);
    const CHostDates::YearWindowBatch dates; // the rows' dates read the user's window once
    SetRowCount(0);
    SetRowCount(static_cast<long>(m_rows.size()));
    for (long row = 0; row < static_cast<long>(m_rows.size()); ++row)
        writeRow(row);
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void CIdxCtlNew::RefreshRows()
{
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [](const XPtr<XChPerson> &person) {
                                    return PanelObjectIsGone(person.Get());
                                }),
                 m_rows.end());
    sortRows();
    writeRows();
}

void CIdxCtlNew::updatePrsn(XChPerson *person)
{
    const long row = m_index ? RowOf(person) : -1;
    if (row < 0)
        return;
    CUpdateLocker lock(this);
    writeRow(row);
    for (long column = 0; column < ColumnCount(); ++column)
        Model().CellChanged(int(column), int(row));
}

void CIdxCtlNew::deletePrsn(XChPerson *person)
{
    const long row = RowOf(person);
    if (row < 0)
        return;
    m_rows.erase(m_rows.begin() + row);
    writeRows();
}

void CIdxCtlNew::updateOrphanState()
{
    if (m_index)
        verticalHeader()->viewport()->update();
}

} // namespace kvx
