#pragma once

// kvx::CSaveSubChartSelection: a request to save one sub-chart turned into the selection the
// selection copier takes: every position the sub-chart shows, in the order of its walk, then
// the drawings anchored to it and its auxiliary lines. Drawings keep their own place and
// flags, and whatever the copied objects need may come along.

#include "Corvalin/Copy/XSelection.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XObj.h"

namespace kvx {

class CSubChart;
class XSaveChoice;

class CSaveSubChartSelection final : public XSelection, public CObj
{
public:
    /// Collects the items of the sub-chart that `choice` names (its getTopChoice); a request
    /// for anything else gives an empty selection without a sub-chart.
    explicit CSaveSubChartSelection(XSaveChoice *choice);
    ~CSaveSubChartSelection() override;

    XChSubChart *GetSubChart() override;
    /// The collected objects; an object may be listed more than once.
    XObj *GetItems() override { return m_items.Get(); }
    int GetDrawingFlags(XObj *drawing, bool boxDropped) override;
    void GetDrawingRect(double rect[4], XObj *drawing, bool boxDropped) override;
    bool AcceptOutside(XObj *) override { return true; }

private:
    void collect();
    void append(XIterator *objects);

    XPtr<CSubChart> m_subChart;
    XPtr<CStdListIterator> m_items;
    XSaveChoice *m_choice;
};

} // namespace kvx
