#include "Panovex/Reports/SummaryGrid.h"

#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Annotations/SummaryItem.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Panovex/Reports/ReportObjectValues.h"
#include "Panovex/Reports/ReportPanelTexts.h"
#include "Panovex/Reports/SummaryPanel.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XVariant.h"

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QHeaderView>

namespace kvx {
namespace {

CSummary *engineSummary(XChSummary *summary)
{
    return summary ? dynamic_cast<CSummary *>(summary->AsDataUnknown()) : nullptr;
}

template <class Prop> std::unique_ptr<CZTGridCellProps> cellStyle(CDataUnknown *item,
                                                                  const CBackground &fill)
{
    XPropAuto<Prop> text(CTextStyle::AllMembers);
    CTextStyle *style = nullptr;
    if (item->GetProp(&text, false)) {
        text.m_font.lfHeight = Report::CReportCtrl::PointsToPixels(text.m_font.lfHeight);
        style = &text;
    }
    auto props = std::make_unique<CZTGridCellProps>(style);
    // An item without a fill of its own keeps the grid's background (no colour is no black).
    if (fill.m_color != noColor)
        props->SetBackgroundColor(fill.m_color & 0xFFFFFFu);
    return props;
}

} // namespace

CSummaryGrid::CSummaryGrid(QWidget *parent)
    : CZTGridWnd(parent)
{
    SetColCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

CSummaryGrid::~CSummaryGrid() = default;

void CSummaryGrid::ClearSummary()
{
    clearSpans();
    SetRowCount(0);
    m_rows.clear();
    m_styles.clear();
}

void CSummaryGrid::LoadSummary(XChSummary *summary)
{
    ClearSummary();
    CSummary *own = engineSummary(summary);
    if (!own)
        return;
    m_gridLines = own->IsShowGrid();
    setShowGrid(m_gridLines);
    for (const XPtr<CDataUnknown> &item : own->Items()) {
        auto *row = dynamic_cast<CSummaryItem *>(item.Get());
        if (!row)
            continue;
        XPropAuto<CSummaryItemStyleProp> look(CSummaryItemStyle::AllMembers);
        row->GetProp(&look, false);
        SStyle style;
        style.value = cellStyle<CTextStyleProp>(row, look.m_secondBackground);
        style.label = cellStyle<CTextStyle2Prop>(row, look.m_firstBackground);
        style.merged = row->IsMerged();
        m_styles.push_back(std::move(style));
        SRow record;
        record.fieldId = row->GetId();
        XVariant name;
        row->GetDisplayName(name);
        record.label = name.GetKind() == xvText ? name.GetText() : QString();
        if (record.label.isEmpty())
            record.label = reportPanelString(nmReportPanelText::kInvalidName);
        record.fixedText = row->Text();
        m_rows.push_back(std::move(record));
    }
}

bool CSummaryGrid::IsMerged(long row) const
{
    return row >= 0 && std::size_t(row) < m_styles.size() && m_styles[std::size_t(row)].merged;
}

void CSummaryGrid::ShowValues(XChPosition *position)
{
    clearSpans();
    SetRowCount(0);
    if (!position)
        return;
    SetRowCount(long(m_rows.size()));
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const SRow &record = m_rows[i];
        const long row = long(i);
        QString value;
        XVariant read;
        if (record.fieldId >= 0 && ReportControl::ReportObjectValues::ValueOf(
                                       position, record.fieldId, read))
            value = ReportControl::ReportObjectValues::CellText(position, record.fieldId);
        else
            value = record.fixedText;
        if (IsMerged(row)) {
            SetInnerText(0, row, value);
            SetInnerText(1, row, QString());
            JoinCells(0, row, 2, 1);
        } else {
            SetInnerText(0, row, record.label);
            SetInnerText(1, row, value);
        }
        resizeRowToContents(int(row));
    }
    viewport()->update();
}

bool CSummaryGrid::SetInnerText(long column, long row, const QString &text)
{
    const bool set = CZTGridWnd::SetInnerText(column, row, text);
    if (row < 0 || std::size_t(row) >= m_styles.size())
        return set;
    const SStyle &style = m_styles[std::size_t(row)];
    const CZTGridCellProps *props =
        column == 1 || style.merged ? style.value.get() : style.label.get();
    if (props)
        SetCellProps(row, column, *props);
    return set;
}

void CSummaryGrid::contextMenuEvent(QContextMenuEvent *event)
{
    for (QWidget *up = parentWidget(); up; up = up->parentWidget())
        if (auto *panel = dynamic_cast<CSummaryPanel *>(up)) {
            panel->handleContextMenu(this, event->globalPos());
            event->accept();
            return;
        }
    CZTGridWnd::contextMenuEvent(event);
}

} // namespace kvx
