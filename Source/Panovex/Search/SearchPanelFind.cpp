// The Search panel's searching: the columns of the definition, the walk over the chart by the
// scope, the orphan map and the rows of the grid.

#include "Panovex/Search/SearchPanel.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Formulas/PositionsList.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Gdi/Geometry.h"
#include "Smorvale/SysData/SysData.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Persons/IdxCtlNew_p.h"
#include "Panovex/Search/SearchDefinition.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchTexts.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChStagingAreaItem.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTView.h"
#include "Smorvale/Model/XChField.h"
#include "TessarinEdit/View/ZTViewFind.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QCheckBox>
#include <QtCore/QTimer>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

namespace kvx {
namespace {

using namespace idx_detail;

/// A column's field as the rows read it: its id and the engine's definition (none for a
/// field the project no longer has); pictures show no text.
struct SColumnField
{
    int id = -1;
    CFieldDef *definition = nullptr;
    bool picture = false;
};

/// The text the result `person` shows in the column: its value in the field's format.
QString cellText(const SColumnField &column, XChPerson *person)
{
    CPerson *own = idxPersonOf(person);
    if (!own || column.id < 0 || column.picture)
        return {};
    XVariant scratch;
    const XVariant *stored = own->StoredValueForReading(column.id, scratch);
    if (!stored || stored->IsEmpty())
        return {};
    if (stored->GetKind() == xvText && !column.definition)
        return stored->GetText();
    XVariant shown = *stored;
    if (column.definition)
        column.definition->FormatValue(shown);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

/// The look a definition's item gives the values (CTextStyleProp) or the header
/// (CTextStyle2Prop) of its column, its height in points made pixels of the screen; none when
/// the item has no such text style.
template <class Prop> std::optional<CZTGridCellProps> columnLook(CDataUnknown &item)
{
    XPropAuto<Prop> text(CTextStyle::AllMembers);
    if (!item.GetProp(&text, false) || !(text.m_members & CTextStyle::AllMembers))
        return std::nullopt;
    const int dpi = sm::TSysData::GetSigletonSysData().m_pixelsPerInchY;
    text.m_font.lfHeight = -std::abs(zt::platform::mulDiv(text.m_font.lfHeight, dpi, 72));
    return CZTGridCellProps(&text);
}

} // namespace

// ---- the person of a result ----

XChPerson *CSearchPanel::PersonOfResult(XObj *result)
{
    if (!result)
        return nullptr;
    if (CDataUnknown *data = result->AsDataUnknown(); data && data->AsPerson())
        return static_cast<XChPerson *>(data->AsPerson());
    if (auto *position = dynamic_cast<XChPosition *>(result))
        return idxPersonOfBox(position);
    return nullptr;
}

bool CSearchPanel::IsOrphanIn(XChPerson *person, XChart *chart)
{
    CPerson *own = idxPersonOf(person);
    if (!own)
        return false;
    XObj *place = static_cast<XObj *>(chart);
    return own->IsOrphan(place) || own->IsInStagingArea(place);
}

bool CSearchPanel::HasManager(XChPerson *person, XChart *chart)
{
    return ManagerOf(person, chart, nullptr);
}

bool CSearchPanel::ManagerOf(XChPerson *person, XChart *chart, XChPerson **out)
{
    if (out)
        *out = nullptr;
    CPerson *own = idxPersonOf(person);
    if (!own)
        return false;
    XObj *place = static_cast<XObj *>(chart);
    if (!IsOrphanIn(person, chart))
        return true; // its box in the chart reports to the box above it
    // In the chart's staging area: its entry's parent entry is its manager.
    XPtr<XObj> entry;
    if (chart && own->IsInStagingArea(place) && own->GetStagingItem(place, &entry) && entry) {
        XPtr<XChStagingAreaItem> item(entry.Get());
        XPtr<XChStagingAreaItem> parent;
        if (!item || !item->GetParentItem(&parent) || !parent)
            return false;
        XPtr<XChPerson> manager;
        if (out && parent->GetPerson(&manager) && manager && manager.Get() != person)
            *out = manager.Get(); // the project keeps the person
        return true;
    }
    // A person with no place in the chart: its own manager link.
    XPtr<XChPerson> manager;
    if (!own->GetStagingParent(&manager) || !manager)
        return false;
    if (out && manager.Get() != person)
        *out = manager.Get();
    return true;
}

bool CSearchPanel::SelectBoxOf(XChPerson *person)
{
    CZTView *view = getZTView();
    XChart *chart = view ? view->GetXChart() : nullptr;
    if (!view || !chart || !person || IsOrphanIn(person, chart))
        return false;
    {
        CZTViewUpdator updating(view);
        CZTSelChanger changing(view, false);
        view->ClearSelection(false, false, false);
        view->Finding().DoSelectPerson(person);
    }
    return view->HasSelectedPositions();
}

// ---- rows asked by the grid ----

bool CSearchPanel::getXObj(long row, XObj **out) const
{
    if (out)
        *out = nullptr;
    if (row < 1 || row > static_cast<long>(m_results.size()))
        return false;
    if (out)
        *out = m_results[std::size_t(row - 1)].Get();
    return true;
}

int CSearchPanel::getOrphanHeadCount(long row, long column) const
{
    XObj *result = nullptr;
    if (column != 1 || !getXObj(row, &result))
        return -1;
    const auto at = m_orphans.find(PersonOfResult(result));
    return at == m_orphans.end() ? -1 : at->second->headCount;
}

bool CSearchPanel::isAccessibleFieldDef(long fieldDefId) const
{
    return std::find(m_columnFieldIds.begin(), m_columnFieldIds.end(), int(fieldDefId)) !=
           m_columnFieldIds.end();
}

void CSearchPanel::ClearSearchResults(bool removeRows)
{
    m_results.clear();
    for (auto &[person, orphan] : m_orphans)
        delete orphan;
    m_orphans.clear();
    if (removeRows && m_grid)
        m_grid->RemoveAllRows();
}

// ---- columns ----

void CSearchPanel::doRecreateControls(XProject *project)
{
    if (!m_grid)
        return;
    m_columnFieldIds.clear();
    XPtr<XChIndex> index;
    nmSearchDefinition::GetSearchIndex(project, &index, true);
    std::vector<CSearchGrid::SColumn> columns;
    XPtr<XIterator> items;
    if (index)
        index->GetItems(&items);
    if (items)
        items->xiRestart();
    for (XPtr<XObj> each; items && items->Next(each);) {
        XPtr<XChIndexItem> item(each.Get());
        if (!item)
            continue;
        CSearchGrid::SColumn column;
        column.fieldId = item->GetId();
        XPtr<XChFieldDef> definition;
        if (project && column.fieldId >= 0)
            project->GetFieldDef(column.fieldId, &definition);
        column.caption = PanelObjectName(item.Get());
        if (column.caption.isEmpty() && definition)
            column.caption = PanelObjectName(definition.Get());
        column.isLink = definition && idxIsLinkField(*definition);
        if (CDataUnknown *own = each->AsDataUnknown()) {
            column.body = columnLook<CTextStyleProp>(*own);
            column.header = columnLook<CTextStyle2Prop>(*own);
        }
        if (column.isLink) {
            if (!column.body)
                column.body.emplace();
            column.body->SetHoverCursor(Qt::PointingHandCursor + 1);
        }
        m_columnFieldIds.push_back(column.fieldId);
        columns.push_back(std::move(column));
    }
    std::uint32_t even = 0xFFFFFFFF;
    std::uint32_t odd = 0xFFFFFFFF;
    m_gridLines = true;
    CIndexStyle style(CIndexStyle::AllMembers);
    if (auto *own = dynamic_cast<CIndex *>(index.Get()); own && own->GetStyle(&style)) {
        if ((style.m_members & CIndexStyle::mEvenRows) && style.m_evenRows.m_color != noColor)
            even = style.m_evenRows.m_color;
        if ((style.m_members & CIndexStyle::mOddRows) && style.m_oddRows.m_color != noColor)
            odd = style.m_oddRows.m_color;
        if (style.m_members & CIndexStyle::mGridLines)
            m_gridLines = style.m_gridLines != 0;
    }
    m_grid->SetColumns(columns);
    m_grid->SetRowColors(even, odd);
    m_grid->SetGridLines(m_gridLines);
    ClearSearchResults(false);
}

// ---- searching ----

void CSearchPanel::OnBnClickedBtnSearch()
{
    CExpressionCtrl *editor = CurrentEditor();
    XPtr<CExpression> checked;
    if (!editor || !editor->getExpression(checked, true))
        return; // the editor said what is missing
    m_noResultsMessage = true;
    DoSearchResults(true);
}

bool CSearchPanel::DoSearchResults(bool readEditors)
{
    auto *view = m_app ? static_cast<CZTView *>(m_app->getActiveZTView()) : nullptr;
    if (!view || !m_grid || view->getXProject() != m_project.Get())
        return false;
    m_view = view;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct SRestore
    {
        ~SRestore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    if (m_app)
        m_app->ActivateNewZTEditor(nullptr);
    CSearchGrid::CUpdateLocker lock(m_grid);
    if (readEditors) {
        m_expression = nullptr;
        CExpressionCtrl *editor = CurrentEditor();
        XPtr<CExpression> read;
        if (!editor || !editor->getExpression(read, false))
            return false;
        m_expression = read;
        if (!m_standardMode && m_advanced) {
            m_savedMatchCase = m_advanced->matchCase()->isChecked();
            m_savedWholeWord = m_advanced->matchWholeWord()->isChecked();
        }
    } else {
        showExpression(CurrentEditor(), m_expression.Get());
    }
    ClearSearchResults(true);
    FillFindResults();
    FillGrid();
    m_searched = true;
    ++m_searchesRun;
    if (m_noResultsMessage)
        m_noResultsMessage = m_results.empty();
    Relayout();
    update();
    return true;
}

void CSearchPanel::FillFindResults()
{
    CZTView *view = getZTView();
    XChart *chart = view ? view->GetXChart() : nullptr;
    if (!chart)
        return;
    std::vector<XPtr<XChPosition>> positions;
    kvxutils::PosListOptions options;
    options.m_chart = chart;
    options.m_condition = m_expression && !m_expression->IsEmpty() ? m_expression.Get() : nullptr;
    options.m_positions = &positions;
    options.m_objects = &m_results;
    options.m_includeFiltered = 1;
    options.m_followLinks = 1;
    const int code = Scope();
    switch (code) {
    case scActiveSubchart: {
        // The branch under the top box of the view's sub-chart, not into the sub-charts below.
        XPtr<XChPosition> top;
        XChSubChart *sub = view->GetXSubChart();
        if (!sub || !sub->GetTopPosition(&top) || !top)
            return;
        options.m_choice = kvxutils::PosListOptions::chDynamic;
        options.m_followLinks = 0;
        options.m_selection.Assign(new CFakeIterator(static_cast<XObj *>(top.Get())));
        break;
    }
    case scOrphansWithManager:
    case scOrphansWithoutManager:
    case scAllOrphans:
        options.m_choice = kvxutils::PosListOptions::chOrphans;
        break;
    case scAllRecords:
        options.m_choice = kvxutils::PosListOptions::chAllRecords;
        break;
    default:
        options.m_choice = kvxutils::PosListOptions::chEntireChart;
        break;
    }
    kvxutils::CreatePositionsList(options);
    const bool withRecords = code == scAllRecords || code == scAllOrphans ||
                             code == scOrphansWithManager || code == scOrphansWithoutManager;
    if (withRecords)
        addRecordsOutsideChart(chart);
    // Vacant boxes are left out; a person is listed once however many boxes show it.
    std::set<XChPerson *> listed;
    std::vector<XPtr<XObj>> kept;
    kept.reserve(m_results.size());
    for (XPtr<XObj> &result : m_results) {
        XChPerson *person = PersonOfResult(result.Get());
        if (person && listed.insert(person).second)
            kept.push_back(std::move(result));
    }
    m_results = std::move(kept);
    doUpdateOrphanMap();
    if (code == scOrphansWithManager || code == scOrphansWithoutManager) {
        const bool wanted = code == scOrphansWithManager;
        std::erase_if(m_results, [chart, wanted](const XPtr<XObj> &result) {
            return HasManager(PersonOfResult(result.Get()), chart) != wanted;
        });
    }
}

void CSearchPanel::addRecordsOutsideChart(XChart *chart)
{
    // The walk lists the people without a box only for a chart with a directory; the search
    // lists them in any case, each person once, in the scenario's order.
    CChart *own = CChart::Of(chart);
    XPtr<XChScenario> scenario;
    if (!own || own->GetScenario(&scenario) == -1 || !scenario)
        return;
    std::set<XObj *> listed;
    for (const XPtr<XObj> &result : m_results)
        listed.insert(static_cast<XObj *>(PersonOfResult(result.Get())));
    XPtr<kvxutils::CPosCountContext> context;
    const bool condition = m_expression && !m_expression->IsEmpty();
    if (condition)
        context.Assign(new kvxutils::CPosCountContext(m_project.Get(), false));
    XPtr<XIterator> people;
    scenario->GetPersons(&people);
    if (people)
        people->xiRestart();
    for (XPtr<XObj> each; people && people->Next(each);) {
        CDataUnknown *data = each ? each->AsDataUnknown() : nullptr;
        CPerson *person = data ? data->AsPerson() : nullptr;
        auto *found = static_cast<XChPerson *>(person);
        if (!person || listed.count(static_cast<XObj *>(found)) ||
            !IsOrphanIn(found, chart))
            continue;
        if (condition && !m_expression->Count(context->SetPerson(found)))
            continue;
        listed.insert(static_cast<XObj *>(found));
        m_results.emplace_back(static_cast<XObj *>(found));
    }
}

void CSearchPanel::doUpdateOrphanMap()
{
    CZTView *view = getZTView();
    XChart *chart = view ? view->GetXChart() : nullptr;
    for (auto &[person, orphan] : m_orphans)
        delete orphan;
    m_orphans.clear();
    const auto entryOf = [this](XChPerson *person) {
        COrphanStruct *&entry = m_orphans[person];
        if (!entry)
            entry = new COrphanStruct;
        return entry;
    };
    for (const XPtr<XObj> &result : m_results) {
        XChPerson *person = PersonOfResult(result.Get());
        if (!person || !IsOrphanIn(person, nullptr))
            continue;
        entryOf(person);
        XChPerson *manager = nullptr;
        if (ManagerOf(person, chart, &manager) && manager) {
            std::vector<XChPerson *> &reports = entryOf(manager)->reports;
            if (std::find(reports.begin(), reports.end(), person) == reports.end())
                reports.push_back(person);
        }
    }
    // Each count is one more than the branch below the person; a ring of manager links is
    // walked once.
    for (auto &[person, orphan] : m_orphans) {
        std::set<XChPerson *> seen{person};
        std::vector<XChPerson *> pending(orphan->reports.begin(), orphan->reports.end());
        while (!pending.empty()) {
            XChPerson *next = pending.back();
            pending.pop_back();
            if (!seen.insert(next).second)
                continue;
            ++orphan->headCount;
            const auto below = m_orphans.find(next);
            if (below != m_orphans.end())
                pending.insert(pending.end(), below->second->reports.begin(),
                               below->second->reports.end());
        }
    }
}

void CSearchPanel::FillGrid()
{
    if (!m_grid)
        return;
    if (m_results.empty()) {
        m_grid->ShowNoResults();
        return;
    }
    CZTView *view = getZTView();
    XChart *chart = view ? view->GetXChart() : nullptr;
    const long rows = static_cast<long>(m_results.size());
    m_grid->SetResultRowCount(rows);
    m_grid->SetGridLines(m_gridLines);
    std::vector<SColumnField> fields;
    for (int id : m_columnFieldIds) {
        SColumnField field;
        field.id = id;
        XPtr<XChFieldDef> definition;
        if (m_project && m_project->GetFieldDef(id, &definition) && definition) {
            field.definition = CFieldDef::Of(definition.Get());
            field.picture = definition->FieldType() == kIdxPictureType;
        }
        fields.push_back(field);
    }
    const long columns = static_cast<long>(fields.size());
    // The texts go straight into the grid's cells: the view is told once, not per cell.
    if (columns > 0)
        m_grid->Model().TakeCell(int(columns) - 1, int(rows) - 1);
    for (long row = 0; row < rows; ++row) {
        XChPerson *person = PersonOfResult(m_results[std::size_t(row)].Get());
        CSearchGrid::ERowState state = CSearchGrid::rsChart;
        if (IsOrphanIn(person, chart))
            state = HasManager(person, chart) ? CSearchGrid::rsOrphanWithManager
                                              : CSearchGrid::rsOrphan;
        m_grid->SetRowState(row, state);
        // Each cell in its column's look (a link field's with the hand over it).
        for (long column = 0; column < columns; ++column)
            if (CZTGridCell *cell = m_grid->Model().TakeCell(int(column), int(row))) {
                cell->text = cellText(fields[std::size_t(column)], person);
                m_grid->ApplyColumnLook(cell, column);
            }
    }
    m_grid->viewport()->update();
    m_grid->verticalHeader()->viewport()->update();
}

// ---- queued work ----

void CSearchPanel::postDelayedSearch()
{
    // A hidden panel searches again once it is shown (FollowActiveView).
    if (!isVisible()) {
        m_searchDeferred = true;
        return;
    }
    if (m_searchPending)
        return;
    m_searchPending = true;
    QTimer::singleShot(0, this, [this] {
        m_searchPending = false;
        if (m_standard)
            DoSearchResults(true);
    });
}

void CSearchPanel::postRedraw()
{
    if (m_redrawPending)
        return;
    m_redrawPending = true;
    QTimer::singleShot(0, this, [this] {
        m_redrawPending = false;
        Relayout();
        if (m_grid)
            m_grid->viewport()->update();
    });
}

// ---- the spreadsheet ----

bool CSearchPanel::SendToSpreadsheet(const QString &path)
{
    if (!m_grid || m_results.empty() || m_columnFieldIds.empty())
        return false;
    QStringList lines;
    std::list<CAdvExportExcelInfo> records;
    QStringList header;
    const int columns = static_cast<int>(m_columnFieldIds.size());
    for (int column = 0; column < columns; ++column) {
        QString caption;
        m_grid->GetHeaderText(column, caption);
        header << caption;
        XPtr<XChFieldDef> definition;
        const bool exists = m_project && m_project->GetFieldDef(m_columnFieldIds[std::size_t(column)],
                                                                &definition) && definition;
        records.push_back({0, column, 1});
        records.push_back({-1, column, exists && definition->FieldType() != kIdxPictureType
                                           ? definition->FieldType()
                                           : 1});
    }
    lines << header.join(QLatin1Char('\t'));
    for (long row = 0; row < m_grid->GetRowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column) {
            QString text;
            m_grid->GetInnerText(column, row, text);
            cells << text.replace(QLatin1Char('\t'), QLatin1Char(' '))
                         .replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    if (!g_fnDoXlPaste(true, path, &records, true, false, lines.join(QLatin1String("\r\n")),
                       false)) {
        zt::platform::prompter().Message(this, searchString(nmSearchText::kNoSpreadsheet),
                                         QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONERROR);
        return false;
    }
    return true;
}

} // namespace kvx
