// The report fill's group breaks, summary rows, header texts and column styles.

#include "Corvalin/Boundary/ItemNames.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Reports/PositionPredInt.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Panovex/Reports/ReportFill.h"
#include "Panovex/Reports/ReportGridTexts.h"
#include "Panovex/Reports/ReportObjectValues.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <cmath>

namespace Report {

using ReportControl::ReportObjectValues;

namespace {

constexpr long kRelationshipId = -2;
constexpr int kMoneyType = 3;
constexpr int kAmountType = 4;
constexpr int kColumnProperty = 37;
constexpr int kReportClassId = -11;

std::uint32_t labelOf(int type, bool reportLevel)
{
    static constexpr std::uint32_t group[] = {
        ReportGridTexts::kGroupTotals, ReportGridTexts::kGroupAverage,
        ReportGridTexts::kGroupMinimum, ReportGridTexts::kGroupMaximum};
    static constexpr std::uint32_t report[] = {ReportGridTexts::kTotals, ReportGridTexts::kAverage,
                                               ReportGridTexts::kMinimum, ReportGridTexts::kMaximum};
    const int at = type >= 0 && type <= 3 ? type : 0;
    return reportLevel ? report[at] : group[at];
}

int countDisplayOf(const GroupPtr &group)
{
    kvx::CRepGroupStyle style(kvx::CRepGroupStyle::AllMembers);
    if (!group || !group->GetRepGroupStyle(style))
        return 0;
    return style.m_groupType;
}

double numberOf(const kvx::XVariant &value)
{
    switch (value.GetKind()) {
    case kvx::xvInt:
        return value.GetInt();
    case kvx::xvInt64:
        return double(value.GetInt64());
    case kvx::xvMoney:
        return double(value.GetMoney()) / 10000.0;
    case kvx::xvAmount:
        return value.GetDouble();
    default:
        return 0;
    }
}

} // namespace

QString CReportFill::SummaryText(const std::vector<kvx::XObj *> &rows, int first, int end,
                                 const FieldDefPtr &field, int type)
{
    if (!field || first >= end)
        return {};
    double result = 0;
    for (int at = first; at < end; ++at) {
        kvx::XVariant value;
        ReportObjectValues::ValueOf(rows[std::size_t(at)], field->GetFieldDefId(),
                                    field->GetDefinition(), value);
        const double number = numberOf(value);
        if (at == first)
            result = number;
        else if (type == kvx::stMinimum)
            result = std::min(result, number);
        else if (type == kvx::stMaximum)
            result = std::max(result, number);
        else if (type == kvx::stTotals || type == kvx::stAverage)
            result += number;
    }
    if (type == kvx::stAverage)
        result /= double(end - first);
    kvx::XVariant value;
    if (field->GetFieldType() == kMoneyType)
        value.SetMoney(std::int64_t(result * 10000.0));
    else
        value.SetAmount(result);
    if (field->FormatValue(value) && value.GetKind() == kvx::xvText)
        return value.GetText();
    return QString::asprintf("%lg", result);
}

void CReportFill::writeSummaries(const GroupPtr &group, int labelColumn, bool reportLevel,
                                 int first, int end)
{
    std::vector<SummaryPtr> summaries;
    group->GetSummaries(summaries);
    for (const SummaryPtr &summary : summaries) {
        std::vector<FieldDefPtr> fields;
        if (summary->GetFieldDefs(fields) == 0)
            continue;
        m_grid.emptyRow(m_row);
        const int type = int(summary->GetType());
        m_grid.writeCell(m_row, labelColumn, ReportGridTexts::Text(labelOf(type, reportLevel)));
        for (const FieldDefPtr &field : fields) {
            const int column = m_columns.Lookup(field, field ? field->GetFieldDefId() : -3, {});
            const int fieldType = field ? field->GetFieldType() : 0;
            m_grid.writeCell(m_row, column,
                             fieldType == kMoneyType || fieldType == kAmountType
                                 ? SummaryText(m_rows, first, end, field, type)
                                 : QString());
        }
        std::shared_ptr<kvx::CTextStyle> &style = m_summaryStyles[summary.get()];
        if (!style) {
            style = std::make_shared<kvx::CTextStyle>(kvx::CTextStyle::AllMembers);
            summary->GetTextStyle(*style);
        }
        if (m_grid.m_rowStyles.size() < std::size_t(m_row))
            m_grid.m_rowStyles.resize(std::size_t(m_row));
        m_grid.m_rowStyles[std::size_t(m_row - 1)] = style;
        nextRow();
    }
    m_grid.emptyRow(m_row);
}

void CReportFill::groupBreak(int index)
{
    const int levels = int(m_levels.size());
    const int count = int(m_rows.size());
    int breakLevel = 0;
    if (index < count) {
        breakLevel = levels;
        for (int level = 0; level < levels; ++level) {
            kvx::XVariant value;
            levelValue(level, m_rows[std::size_t(index)], value);
            if (std::size_t(level) >= m_values.size() ||
                !(m_values[std::size_t(level)].value == value)) {
                breakLevel = level;
                break;
            }
        }
    }
    if (breakLevel >= levels)
        return;
    if (!m_values.empty()) {
        for (int level = levels - 1; level >= breakLevel; --level) {
            ReportControl::GoupVal &open = m_values[std::size_t(level)];
            const int groupCount = index - open.firstIndex;
            const int column = level + CReportCtrl::kFirstColumn;
            switch (countDisplayOf(m_levels[std::size_t(level)])) {
            case 2:
                m_grid.writeCell(open.headerRow, levels + CReportCtrl::kFirstColumn,
                                 QString::number(groupCount));
                break;
            case 1: {
                QString former;
                m_grid.GetInnerText(column, open.headerRow, former);
                m_grid.writeCell(open.headerRow, column,
                                 QStringLiteral("(%1) %2").arg(groupCount).arg(former));
                break;
            }
            default:
                break;
            }
            writeSummaries(m_levels[std::size_t(level)], column, false, open.firstIndex, index);
        }
    } else {
        m_values.resize(std::size_t(levels));
    }
    if (index >= count)
        return;
    for (int level = breakLevel; level < levels; ++level) {
        ReportControl::GoupVal &open = m_values[std::size_t(level)];
        levelValue(level, m_rows[std::size_t(index)], open.value);
        open.firstIndex = index;
        open.headerRow = m_row;
        m_grid.writeCell(m_row, level + CReportCtrl::kFirstColumn,
                         cellText(m_rows[std::size_t(index)], m_levelIds[std::size_t(level)]));
        nextRow();
    }
}

void CReportFill::writeHeaders()
{
    const bool predefined = m_report->IsPredefined();
    for (std::size_t level = 0; level < m_levels.size(); ++level) {
        const int column = int(level) + CReportCtrl::kFirstColumn;
        if (m_levelIds[level] == kRelationshipId) {
            m_grid.SetHeaderText(column, ReportGridTexts::Text(ReportGridTexts::kRelationship));
            continue;
        }
        FieldDefPtr field;
        m_levels[level]->GetFieldDef(&field);
        if (!field)
            continue;
        QString name;
        if (field->GetFieldDefId() < 0 || predefined)
            m_levels[level]->GetName(name);
        else
            field->GetName(name);
        m_grid.SetHeaderText(column, name);
    }
    kvx::XChReport *report = m_report->GetReport();
    kvx::XProject *project = report ? kvx::XGetProject(report) : nullptr;
    for (const ReportControl::CColumnMap::SEntry &entry : m_columns.Entries()) {
        QString name = entry.descr.headerName;
        if (name.isEmpty() && m_columns.IsById() && project) {
            kvx::XChFieldDef *raw = nullptr;
            if (project->GetFieldDef(entry.fieldId, &raw) && raw) {
                kvx::XPtr<kvx::XChFieldDef> held;
                held.Attach(raw);
                name = kvx::PanelObjectName(raw);
            }
        } else if (name.isEmpty() && entry.field) {
            entry.field->GetName(name);
        }
        m_grid.SetHeaderText(entry.descr.column, name);
    }
    auto header = std::make_shared<kvx::CTextStyle>(kvx::CTextStyle::AllMembers);
    m_report->GetHeaderStyle(*header);
    if (m_grid.m_rowStyles.empty())
        m_grid.m_rowStyles.resize(1);
    m_grid.m_rowStyles[0] = header;
    m_grid.SetHeaderHeight(CReportCtrl::kHeaderRowHeight);
}

void CReportFill::writeColumnStyles()
{
    kvx::CTextStyle standard(kvx::CTextStyle::AllMembers);
    XGetReportDefaultStyle(&standard, kColumnProperty, kReportClassId);
    std::vector<kvx::CTextStyle> &styles = m_grid.m_columnStyles;
    styles.assign(std::size_t(std::max(m_grid.m_lastColumn, 0)), standard);
    for (std::size_t level = 0; level < m_levels.size(); ++level)
        if (level + 1 < styles.size())
            m_levels[level]->GetTextStyle(styles[level + 1]);
    if (m_expanded && m_grid.m_lastColumn > 0) {
        for (const SelectedItemPtr &item : m_items) {
            FieldDefPtr field;
            const long id = item->GetFieldDef(&field);
            const int column = m_columns.Lookup(field, id, item);
            if (column >= 1 && std::size_t(column - 1) < styles.size())
                item->GetTextStyle(styles[std::size_t(column - 1)]);
        }
    }
    if (m_countColumn >= 1 && std::size_t(m_countColumn - 1) < styles.size())
        m_report->GetCountStyle(styles[std::size_t(m_countColumn - 1)]);
    kvx::CTextStyle column(kvx::CTextStyle::AllMembers);
    const bool hasColumnStyle = m_report->GetColumnStyle(column);
    for (kvx::CTextStyle &style : styles)
        if (hasColumnStyle && style.EqualMembers(standard))
            style = column;
}

void CReportFill::styleHeaderRow()
{
    m_grid.SetColWidth(0, 1, 0);
    if (m_grid.Model().rowCount() >= 2)
        m_grid.SetRowHeight(0, 1, 0);
    kvx::CTextStyle header(kvx::CTextStyle::AllMembers);
    m_report->GetHeaderStyle(header);
    header.m_font.lfHeight = CReportCtrl::PointsToPixels(header.m_font.lfHeight);
    m_grid.SetHeaderTextColor(CReportCtrl::kHeaderTextColor);
    m_grid.SetHeaderBkgndColor(CReportCtrl::kHeaderBackground);
    m_grid.horizontalHeader()->setFont(CReportCtrl::FontOf(header));
    m_grid.SetHeaderHeight(CReportCtrl::kHeaderRowHeight);
}

} // namespace Report
