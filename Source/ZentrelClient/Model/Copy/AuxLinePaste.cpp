#include "ZentrelClient/Model/Copy/AuxLinePaste.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChBackBone.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/Copy/PropPasteCopier.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <map>

namespace kvx {

CAuxLinePaste::CAuxLinePaste(CZTModel &model, IXFieldAssigner *assigner,
                             std::set<XObj *> &drawn)
    : m_model(model)
    , m_assigner(assigner)
    , m_drawn(drawn)
{}

int CAuxLinePaste::Paste(XChSubChart *source, const std::vector<CPastedBranches::CPair> &tops)
{
    CSubChart *from = CSubChart::Of(static_cast<XObj *>(source));
    if (!from || tops.empty())
        return 0;
    std::vector<XPtr<XObj>> lines;
    XPtr<XIterator> all;
    from->GetAuxLines(&all);
    XPtr<XObj> next;
    while (all && all->Next(next))
        lines.push_back(next);
    if (lines.empty())
        return 0;
    // Each box of the pasted branches with its copy.
    std::map<CPosition *, CPosition *> copies;
    for (const auto &[top, copy] : tops)
        for (const auto &[box, boxCopy] : CPastedBranches::Pairs(top, copy))
            copies.emplace(box, boxCopy);
    if (copies.empty())
        return 0;
    // The copies' sub-chart and the chart that holds it.
    XPtr<XChSubChart> into;
    CPosition *firstCopy = tops.front().second;
    CSubChart *target = firstCopy && firstCopy->GetSubChart(&into) ? CSubChart::Of(into.Get())
                                                                   : nullptr;
    CChart *owner = target ? target->OwnerChart() : nullptr;
    if (!owner)
        return -1;
    CPropPasteCopier look(nullptr, m_assigner);
    int drawn = 0;
    for (const XPtr<XObj> &line : lines) {
        // A line another sub-chart of the paste drew already (its boxes show on both).
        if (!line || m_drawn.count(line.Get()))
            continue;
        CDataUnknown *data = line->AsDataUnknown();
        XPropAuto<CAuxLineStyleProp> ends(CAuxLineStyle::AllMembers);
        if (!data || !data->GetProp(&ends, false))
            continue;
        // Each end's box in the source sub-chart, then its copy's record.
        CRecord *joined[2] = {nullptr, nullptr};
        CPosition *boxes[2] = {nullptr, nullptr};
        CPosition *copied[2] = {nullptr, nullptr};
        const XPtr<XObj> *sourceEnds[2] = {&ends.m_firstPosition, &ends.m_secondPosition};
        for (int end = 0; end < 2; ++end) {
            auto *record = dynamic_cast<XChAuxBox *>(sourceEnds[end]->Get());
            boxes[end] = record ? CPosition::Of(record->GetBoxInSubChart(source)) : nullptr;
            const auto copy = boxes[end] ? copies.find(boxes[end]) : copies.end();
            copied[end] = copy != copies.end() ? copy->second : nullptr;
            joined[end] = copied[end] ? copied[end]->Record() : nullptr;
        }
        if (!joined[0] || !joined[1] || joined[0] == joined[1])
            continue; // a line to a box that was not copied stays behind
        XPtr<XObj> made;
        if (!owner->NewAuxLine(&made) || !made)
            return -1;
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
        m_drawn.insert(line.Get());
        ++drawn;
    }
    return drawn;
}

} // namespace kvx
