#include "ZentrelClient/Model/Copy/AuxLinePaste.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLineFinder.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChBackBone.h"
#include "Smorvale/Model/XChRecordBox.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/Copy/PropPasteCopier.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <map>

namespace kvx {

namespace {

/// The record an end of a line stands for: the end itself, or a box's record.
XChAuxBox *auxPasteEndOf(XObj *end)
{
    if (auto *box = dynamic_cast<XChAuxBox *>(end))
        return box;
    if (auto *recordBox = dynamic_cast<XChRecordBox *>(end)) {
        XPtr<XChRecord> record;
        if (recordBox->GetRecord(&record))
            return dynamic_cast<XChAuxBox *>(record.Get());
    }
    return nullptr;
}

} // namespace

CAuxLinePaste::CAuxLinePaste(CZTModel &model, IXFieldAssigner *assigner)
    : m_model(model)
    , m_assigner(assigner)
{}

int CAuxLinePaste::Paste(XChSubChart *source, const std::vector<CPastedBranches::CPair> &pairs)
{
    CSubChart *from = CSubChart::Of(static_cast<XObj *>(source));
    if (!from || pairs.empty())
        return 0;
    std::vector<XPtr<XObj>> lines;
    XPtr<XIterator> all;
    from->GetAuxLines(&all);
    XPtr<XObj> next;
    while (all && all->Next(next))
        lines.push_back(next);
    if (lines.empty())
        return 0;
    std::map<CPosition *, CPosition *> copies;
    for (const auto &[box, copy] : pairs)
        copies.emplace(box, copy);
    // The copies' sub-chart and the chart that holds it.
    XPtr<XChSubChart> into;
    CSubChart *target = pairs.front().second->GetSubChart(&into) ? CSubChart::Of(into.Get())
                                                                 : nullptr;
    CChart *owner = target ? target->OwnerChart() : nullptr;
    if (!owner)
        return -1;
    int drawn = 0;
    for (const XPtr<XObj> &line : lines) {
        CDataUnknown *data = line ? line->AsDataUnknown() : nullptr;
        XPropAuto<CAuxLineStyleProp> ends(CAuxLineStyle::AllMembers);
        if (!data || !data->GetProp(&ends, false))
            continue;
        // Each end's box in the source sub-chart, then its copy's record.
        CRecord *joined[2] = {nullptr, nullptr};
        CPosition *boxes[2] = {nullptr, nullptr};
        CPosition *copied[2] = {nullptr, nullptr};
        const XPtr<XObj> *sourceEnds[2] = {&ends.m_firstPosition, &ends.m_secondPosition};
        for (int end = 0; end < 2; ++end) {
            XChAuxBox *record = auxPasteEndOf(sourceEnds[end]->Get());
            boxes[end] = record ? CPosition::Of(record->GetBoxInSubChart(source)) : nullptr;
            const auto copy = boxes[end] ? copies.find(boxes[end]) : copies.end();
            copied[end] = copy != copies.end() ? copy->second : nullptr;
            joined[end] = copied[end] ? copied[end]->Record() : nullptr;
        }
        if (!joined[0] || !joined[1] || joined[0] == joined[1])
            continue; // a line to a box that was not copied stays behind
        // A line another sub-chart of the paste drew already (its boxes show on both).
        XPtr<XIterator> had;
        XPtr<XIterator> has;
        if (kvxutils::GetAuxLines(copied[0], copied[1], &has, true) >=
            kvxutils::GetAuxLines(boxes[0], boxes[1], &had, true))
            continue;
        XPtr<XObj> made;
        if (!owner->NewAuxLine(&made) || !made)
            return -1;
        CPropPasteCopier look(nullptr, m_assigner);
        look.fullcpy(made.Get(), line.Get());
        XPropAuto<CAuxLineStyleProp> joins(0);
        joins.CopyFrom(ends);
        joins.m_firstPosition = XPtr<XObj>(static_cast<XChAuxBox *>(joined[0]));
        joins.m_secondPosition = XPtr<XObj>(static_cast<XChAuxBox *>(joined[1]));
        joins.SetMembers(CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                         CAuxLineStyle::mSecondEnd | CAuxLineStyle::mSecondPosition |
                         CAuxLineStyle::mLineMode);
        CChartEditStep step(m_model, 0);
        if (!step.Apply(joins, made.Get(), nullptr, 1) || !step.Finish())
            return -1;
        ++drawn;
    }
    return drawn;
}

} // namespace kvx
