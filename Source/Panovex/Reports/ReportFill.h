#pragma once
// CReportFill: one fill of the report grid from its report view, the chart object the panel
// shows and the selected objects: it lists the objects the report selects, orders them,
// decides the columns, writes the group header rows, the object rows, the group summaries
// with their counts, the grand summaries and the total count, the header texts and the text
// styles of columns and rows. Its working state (group levels, open groups, rows, column map,
// summary styles, the row order) lives as long as the fill; the grid keeps the cells and the
// styles.

#include "Corvalin/Styles/ReportStyle.h"
#include "Panovex/Reports/IReportWrap.h"
#include "Panovex/Reports/ReportColumnMap.h"
#include "Smorvale/Model/XPtr.h"

#include <map>
#include <memory>
#include <vector>

namespace kvx {
class CTextStyle;
class CXARObjList;
class XChFieldDef;
class XObj;
} // namespace kvx

namespace Report {

class CPositionPredInt;
class CReportCtrl;
class CSummary;

class CReportFill
{
public:
    CReportFill(CReportCtrl &grid, kvx::XObj *chart, kvx::CXARObjList *objects);
    ~CReportFill();
    CReportFill(const CReportFill &) = delete;
    CReportFill &operator=(const CReportFill &) = delete;

    /// Builds the whole table; the grid's report view must be set.
    void Run();

    /// The summary value of `field` over the objects [first, end) of `rows` for a summary of
    /// `type`, as the cell shows it.
    static QString SummaryText(const std::vector<kvx::XObj *> &rows, int first, int end,
                               const FieldDefPtr &field, int type);

private:
    void readStyle();
    void listRows();
    void decideColumns();
    void groupBreak(int index);
    void writeSummaries(const GroupPtr &group, int labelColumn, bool reportLevel, int first,
                        int end);
    QString cellText(kvx::XObj *object, long fieldId);
    void levelValue(int level, kvx::XObj *object, kvx::XVariant &out);
    void writeHeaders();
    void writeColumnStyles();
    void styleHeaderRow();
    void nextRow();
    int levelOf(int kind, int value, bool upper) const;

    CReportCtrl &m_grid;
    ReportWrapPtr m_report;
    kvx::XPtr<kvx::XObj> m_chart;
    kvx::XPtr<kvx::CXARObjList> m_objects;
    kvx::XPtr<kvx::CXARObjList> m_reference;
    kvx::CReportStyle m_style;
    std::vector<GroupPtr> m_levels;
    std::vector<long> m_levelIds;
    GroupPtr m_reportGroup;
    std::vector<SelectedItemPtr> m_items;
    std::vector<ReportControl::GoupVal> m_values;
    std::vector<kvx::XPtr<kvx::XObj>> m_listed;
    std::vector<kvx::XObj *> m_rows;
    std::map<CSummary *, std::shared_ptr<kvx::CTextStyle>> m_summaryStyles;
    ReportControl::CColumnMap m_columns;
    std::unique_ptr<CPositionPredInt> m_order;
    /// The definitions of the fields the fill reads, by id.
    std::map<long, kvx::XChFieldDef *> m_definitions;
    int m_row = 2;
    bool m_expanded = false;
    bool m_totalCount = false;
    int m_countColumn = -1;
};

} // namespace Report
