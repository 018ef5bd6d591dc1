// The predefined selection a project can carry: the positions whose ids its pending text
// lists are selected once, when the view first shows the chart, and the text is removed. A
// position is selected where the view's chart shows it: a record's box in another chart of the
// hierarchy, or a clone heading a sub-chart, gives way to the box of the same record that the
// view's chart shows in its place.

#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewFind.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecordBox.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <map>

namespace kvx {

namespace {

/// The project parameter holding the pending selection: position ids separated by ";".
constexpr int ztPredefSelectionParam = 1273;

/// The number a piece of the text starts with, as the C library reads one (leading blanks
/// skipped, an optional sign, the digits that follow); 0 without digits.
long ztPredefNumber(const QString &piece)
{
    int at = 0;
    while (at < piece.size() && piece.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < piece.size() && (piece.at(at) == u'-' || piece.at(at) == u'+'))
        negative = piece.at(at++) == u'-';
    long value = 0;
    for (; at < piece.size() && piece.at(at) >= u'0' && piece.at(at) <= u'9'; ++at) {
        if (value > 100000000L)
            return 0; // beyond any position id
        value = value * 10 + (piece.at(at).unicode() - u'0');
    }
    return negative ? -value : value;
}

struct SZTPredefWalk
{
    std::map<long, XPtr<XChPosition>> wanted;
    XObj *chart = nullptr; ///< the view's model chart
    XObj *mainSubChart = nullptr;
    XChPosition *chosen = nullptr;
    bool moreThanOne = false;
};

/// The position that stands in for `position` where the view's chart shows another one
/// instead: the box of the same record in that chart (for a clone heading a sub-chart, the box
/// it stands for). None when the chart shows `position` itself, or no box of its record.
XPtr<XChPosition> ztPredefReplacement(XChPosition *position, XObj *chart)
{
    XPtr<XChPosition> shown;
    auto *recordBox = dynamic_cast<XChRecordBox *>(position);
    if (!recordBox || !chart || !recordBox->GetTwin(chart, &shown) || shown.Get() == position)
        return {};
    return shown;
}

void ztPredefVisit(XChPosition *position, void *data)
{
    auto &walk = *static_cast<SZTPredefWalk *>(data);
    if (!position)
        return;
    auto found = walk.wanted.find(position->GetID());
    if (found == walk.wanted.end() || found->second)
        return;
    XPtr<XChPosition> replacement = ztPredefReplacement(position, walk.chart);
    found->second = replacement ? replacement : XPtr<XChPosition>(position);
    position = found->second.Get();
    if (!walk.chosen) {
        walk.chosen = position;
        return;
    }
    walk.moreThanOne = true;
    XPtr<XObj> subChart;
    if (position->GetSubChart(&subChart) && subChart.Get() == walk.mainSubChart)
        walk.chosen = position;
}

} // namespace

void CZTViewFind::SelectPredefPositions()
{
    XChSubChart *shown = m_view.GetXSubChart();
    CDataUnknown *object = shown ? shown->AsDataUnknown() : nullptr;
    CProjectServices *project = object ? ProjectOf(object) : nullptr;
    XChart *chart = m_view.GetXChart();
    if (!project || !chart)
        return;
    XVariant value;
    if (!project->Parameters().GetParamValue(ztPredefSelectionParam, -1, value) ||
        value.GetKind() != xvText || value.GetText().isEmpty())
        return;
    SZTPredefWalk walk;
    walk.chart = chart;
    for (const QString &piece : value.GetText().split(u';'))
        if (const long id = ztPredefNumber(piece); id != 0)
            walk.wanted.emplace(id, XPtr<XChPosition>());
    XPtr<XChSubChart> mainSubChart;
    chart->GetChartSubChart(&mainSubChart);
    walk.mainSubChart = mainSubChart.Get();
    if (XChHierarchy *hierarchy = m_view.getXHierarchy(); hierarchy && !walk.wanted.empty())
        hierarchy->VisitPositions(&ztPredefVisit, &walk);
    if (walk.chosen) {
        m_view.DoSelectPosition(walk.chosen, false, false);
        if (walk.moreThanOne) {
            CXPositionArray positions;
            for (auto &[id, position] : walk.wanted)
                if (position)
                    positions.AddItem(position.Get());
            m_view.DoSelectPosition(positions);
        }
    }
    // The predefined selection is applied once.
    CZTEditStep step(m_view.getXProject(), EZTEditAction::PendingSelection, &m_view);
    step.RemoveParameter(ztPredefSelectionParam, -1);
}

} // namespace kvx
