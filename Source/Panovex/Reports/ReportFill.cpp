#include "Panovex/Reports/ReportFill.h"

#include "Corvalin/Formulas/PositionsList.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Panovex/ChartView/XARObjList.h"
#include "Panovex/Reports/PositionPredInt.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Panovex/Reports/ReportGridTexts.h"
#include "Panovex/Reports/ReportObjectValues.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>

namespace Report {

using ReportControl::ReportObjectValues;

namespace {

constexpr long kReportLevelId = -1;
constexpr long kRelationshipId = -2;
/// The kind of box the engine lists for a group of managers, which takes no row.
constexpr int kMultiBoxKind = 1;

int countDisplayOf(const GroupPtr &group)
{
    kvx::CRepGroupStyle style(kvx::CRepGroupStyle::AllMembers);
    if (!group || !group->GetRepGroupStyle(style))
        return 0;
    return style.m_groupType;
}

} // namespace

CReportFill::CReportFill(CReportCtrl &grid, kvx::XObj *chart, kvx::CXARObjList *objects)
    : m_grid(grid)
    , m_report(grid.m_report)
    , m_chart(chart)
    , m_objects(objects)
    , m_style(kvx::CReportStyle::mOddRows | kvx::CReportStyle::mEvenRows |
              kvx::CReportStyle::mTotals | kvx::CReportStyle::mLowBound |
              kvx::CReportStyle::mHighBound)
    , m_columns(&grid.m_columnItems)
{}

CReportFill::~CReportFill() = default;

void CReportFill::nextRow()
{
    ++m_row;
    m_grid.emptyRow(m_row);
}

void CReportFill::readStyle()
{
    m_report->GetReportStyle(m_style);
    auto copy = [](const kvx::CBackground &from, kvx::CBackground &to) {
        to = from;
        if (to.m_color == CReportCtrl::kNoColour)
            to.m_color = 0xFFFFFFFF;
    };
    copy(m_style.m_oddBackground, m_grid.m_oddBackground);
    copy(m_style.m_evenBackground, m_grid.m_evenBackground);
    // A report without a fill for its rows shows the theme's, whatever an earlier fill of
    // the same grid showed.
    auto fillOf = [](const kvx::CBackground &fill, std::uint32_t theme) {
        return fill.m_type == kvx::bkSimple && fill.m_color != CReportCtrl::kNoColour
                   ? fill.m_color
                   : theme;
    };
    m_grid.SetOddRowBackgroundColor(
        fillOf(m_style.m_oddBackground, CReportCtrl::kThemeOddRow));
    m_grid.SetEvenRowBackgroundColor(
        fillOf(m_style.m_evenBackground, CReportCtrl::kThemeEvenRow));
}

int CReportFill::levelOf(int kind, int value, bool upper) const
{
    switch (kind) {
    case 1:
        return -2147483647;
    case 2:
        return 0;
    case 3:
        return -int(std::int16_t(std::uint32_t(value) >> 16));
    case 4:
        return int(std::int16_t(std::uint32_t(value) & 0xFFFF));
    case 5:
        return 2147483647;
    default:
        return upper ? 2147483647 : 0;
    }
}

void CReportFill::listRows()
{
    const int mode = m_grid.m_displayMode;
    kvxutils::PosListOptions options;
    options.m_chart = kvx::XPtr<kvx::XChart>(m_chart.Get());
    kvx::XPtr<CExpression> criteria;
    if (m_report->GetCriteria(criteria))
        options.m_condition = criteria.Get();
    std::vector<kvx::XPtr<kvx::XChPosition>> positions;
    options.m_positions = &positions;
    options.m_objects = &m_listed;
    options.m_choice = mode;
    options.m_includeFiltered = mode == kvxutils::PosListOptions::chAllRecords ? 1 : 0;
    options.m_followLinks = !(mode == kvxutils::PosListOptions::chDynamic &&
                              m_grid.m_limitToSubChart);
    options.m_includePeers = m_style.m_includePeers ? 1 : 0;
    options.m_widerPeople = 1;
    // The report's high bound is the top of its range (the first level listed), its low
    // bound the bottom (the last): a range from the box itself down two levels is stored as
    // high "self" and low "two levels down".
    options.m_fromLevel = levelOf(m_style.m_highRange, m_style.m_highLevel, false);
    options.m_toLevel = levelOf(m_style.m_lowRange, m_style.m_lowLevel, true);
    if (mode == kvxutils::PosListOptions::chDynamic ||
        mode == kvxutils::PosListOptions::chSelectionOnly) {
        std::vector<kvx::XChPosition *> selected;
        if (m_objects)
            for (const kvx::XPtr<kvx::XObj> &object : m_objects->Objects()) {
                kvx::XChPosition *position = ReportObjectValues::PositionOf(object.Get());
                if (!position)
                    continue;
                kvx::XPtr<kvx::XChPosition> linked;
                if (!m_grid.m_limitToSubChart && position->GetLinkedPosition(&linked) && linked)
                    position = linked.Get();
                selected.push_back(position);
            }
        ReportControl::CReportRelations depth(nullptr, mode, false);
        std::stable_sort(selected.begin(), selected.end(),
                         [&depth](kvx::XChPosition *a, kvx::XChPosition *b) {
                             return depth.LevelOf(a) < depth.LevelOf(b);
                         });
        m_reference = kvx::XPtr<kvx::CXARObjList>(new kvx::CXARObjList);
        for (kvx::XChPosition *position : selected)
            m_reference->Add(position);
        options.m_selection = kvx::XPtr<kvx::XIterator>(m_reference.Get());
    } else {
        m_reference = m_objects;
    }
    if (options.m_chart)
        kvxutils::CreatePositionsList(options);
    // The list of selected boxes was walked by the lister: start it again for later walks.
    if (m_reference)
        m_reference->Reset();
}

void CReportFill::levelValue(int level, kvx::XObj *object, kvx::XVariant &out)
{
    out.Clear();
    if (m_levelIds[std::size_t(level)] == kRelationshipId) {
        QString text;
        m_order->RelationshipText(object, text);
        out.SetText(text);
        return;
    }
    const long id = m_levelIds[std::size_t(level)];
    const auto found = m_definitions.find(id);
    ReportObjectValues::ValueOf(object, id, found == m_definitions.end() ? nullptr : found->second,
                                out);
}

QString CReportFill::cellText(kvx::XObj *object, long fieldId)
{
    if (fieldId == kRelationshipId) {
        QString text;
        m_order->RelationshipText(object, text);
        return text;
    }
    if (fieldId < 0)
        return {};
    const auto found = m_definitions.find(fieldId);
    return ReportObjectValues::CellText(object, fieldId,
                                        found == m_definitions.end() ? nullptr : found->second);
}

void CReportFill::decideColumns()
{
    const int levels = int(m_levels.size());
    int next = levels + CReportCtrl::kFirstColumn;
    m_totalCount = m_reportGroup && countDisplayOf(m_reportGroup) != 0;
    m_expanded = m_report->IsExpand();
    if (levels == 0) {
        bool firstHasSummary = m_items.empty();
        if (!firstHasSummary) {
            FieldDefPtr first;
            const long id = m_items.front()->GetFieldDef(&first);
            if (!first && id == kReportLevelId)
                firstHasSummary = true;
            else if (first && m_reportGroup)
                for (int type = 0; type < 4 && !firstHasSummary; ++type) {
                    SummaryPtr summary;
                    if (!m_reportGroup->GetSummary(kvx::ESummaryType(type), summary))
                        continue;
                    std::vector<FieldDefPtr> fields;
                    summary->GetFieldDefs(fields);
                    for (const FieldDefPtr &field : fields)
                        if (field && field->Eq(*first))
                            firstHasSummary = true;
                }
        }
        if (!m_expanded || m_totalCount || firstHasSummary) {
            m_grid.SetHeaderText(next, ReportGridTexts::Text(ReportGridTexts::kTotal));
            ++next;
        }
    }
    bool countColumn = m_totalCount;
    for (const GroupPtr &level : m_levels)
        countColumn = countColumn || countDisplayOf(level) == 2;
    if (countColumn) {
        m_countColumn = next;
        m_grid.SetHeaderText(next, ReportGridTexts::Text(ReportGridTexts::kCount));
        ++next;
    }
    for (int level = 0; level < levels; ++level)
        m_grid.m_columnItems[level + CReportCtrl::kFirstColumn] = m_levels[std::size_t(level)];
    m_columns.SetFirstColumn(next);
}

void CReportFill::Run()
{
    m_grid.SetRowCount(0);
    m_grid.SetColCount(0);
    m_grid.m_columnItems.clear();
    m_columns.Reset(!m_report->IsPredefined(), CReportCtrl::kFirstColumn);
    readStyle();
    m_grid.resetExtent();
    m_grid.SetHeaderHeight(CReportCtrl::kHeaderRowHeight);

    std::vector<GroupPtr> groups;
    m_report->GetGroups(groups);
    for (const GroupPtr &group : groups) {
        const long id = group->GetFieldDef(nullptr);
        if (id == kReportLevelId) {
            m_reportGroup = group;
        } else {
            m_levels.push_back(group);
            m_levelIds.push_back(id);
        }
    }
    m_report->GetSelectedItems(m_items);
    for (const SelectedItemPtr &item : m_items) {
        FieldDefPtr field;
        const long id = item->GetFieldDef(&field);
        if (field && field->GetDefinition() && id >= 0)
            m_definitions[id] = field->GetDefinition();
    }
    for (const GroupPtr &level : m_levels) {
        FieldDefPtr field;
        const long id = level->GetFieldDef(&field);
        if (field && field->GetDefinition() && id >= 0)
            m_definitions[id] = field->GetDefinition();
    }
    if (m_levels.empty() && m_items.empty()) {
        m_grid.writeCell(CReportCtrl::kFirstRow, CReportCtrl::kFirstColumn,
                         ReportGridTexts::Text(ReportGridTexts::kReportEmpty));
        m_grid.finish();
        return;
    }

    listRows();
    m_order = std::make_unique<CPositionPredInt>(m_report, m_reference.Get(),
                                                 m_grid.m_displayMode, m_style.m_includePeers != 0);
    m_rows.reserve(m_listed.size());
    for (const kvx::XPtr<kvx::XObj> &object : m_listed)
        m_rows.push_back(object.Get());
    m_order->Sort(m_rows);
    for (std::size_t at = m_rows.size(); at-- > 0;) {
        kvx::XChPosition *position = ReportObjectValues::PositionOf(m_rows[at]);
        if (position && position->GetKind() == kMultiBoxKind)
            m_rows.erase(m_rows.begin() + std::ptrdiff_t(at));
    }

    decideColumns();
    m_values.clear();
    m_row = CReportCtrl::kFirstRow;
    m_grid.emptyRow(m_row);
    const int count = int(m_rows.size());
    for (int index = 0; index < count; ++index) {
        groupBreak(index);
        if (!m_expanded)
            continue;
        bool written = false;
        for (const SelectedItemPtr &item : m_items) {
            FieldDefPtr field;
            const long id = item->GetFieldDef(&field);
            const int column = m_columns.Lookup(field, id, item);
            QString text;
            if (field && id >= 0)
                text = cellText(m_rows[std::size_t(index)], id);
            else if (id == kRelationshipId)
                text = cellText(m_rows[std::size_t(index)], kRelationshipId);
            m_grid.writeCell(m_row, column, text);
            written = written || !text.isEmpty();
        }
        if (written)
            nextRow();
    }
    groupBreak(count);
    if (count > 0) {
        nextRow();
        if (m_reportGroup)
            writeSummaries(m_reportGroup, CReportCtrl::kFirstColumn, true, 0, count);
    }
    if (m_totalCount) {
        m_grid.emptyRow(m_row);
        const int totalRow = m_row;
        m_grid.writeCell(totalRow, CReportCtrl::kFirstColumn,
                         ReportGridTexts::Text(ReportGridTexts::kTotalCount));
        const int column = m_levels.empty() ? CReportCtrl::kFirstColumn + 1
                                            : int(m_levels.size()) + CReportCtrl::kFirstColumn;
        m_grid.writeCell(totalRow, column, QString::number(count));
        nextRow();
        auto style = std::make_shared<kvx::CTextStyle>(kvx::CTextStyle::AllMembers);
        m_report->GetTotalCountStyle(*style);
        if (m_grid.m_rowStyles.size() < std::size_t(totalRow))
            m_grid.m_rowStyles.resize(std::size_t(totalRow));
        m_grid.m_rowStyles[std::size_t(totalRow - 1)] = style;
    } else if (count == 0) {
        m_grid.writeCell(m_row, CReportCtrl::kFirstColumn,
                         ReportGridTexts::Text(ReportGridTexts::kReportEmpty));
        nextRow();
    }
    writeHeaders();
    writeColumnStyles();
    if (m_grid.m_lastRow < 1)
        m_grid.writeCell(CReportCtrl::kFirstRow, CReportCtrl::kFirstColumn,
                         ReportGridTexts::Text(ReportGridTexts::kReportEmpty));
    styleHeaderRow();
    m_values.clear();
    m_summaryStyles.clear();
    m_grid.finish();
}

} // namespace Report
