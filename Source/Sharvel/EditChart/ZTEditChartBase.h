#pragma once
// CZTEditChartBase: the base of the main program's editable chart: the drawable chart of one
// sub-chart that several views share, and the owner of their update cycle. It listens to the
// application's observer hub; when a model step reports changed items of its project it
// decides from the step's change record whether its tree must be rebuilt, laid out again or
// repainted and, when anything is needed, lets every view prepare (PreReconstruct, in list
// order), rebuilds (Reconstruct), and lets every view follow up (PostReconstruct). A report
// that its model chart was deleted only marks it invalid.
//
// The views are listed, never owned: a view that shows the chart adds itself and removes
// itself when it lets the chart go.

#include "Panovex/Notify/NotifyElement.h"
#include "Tessarin/Chart/Tessarin.h"

#include <vector>

namespace kvx {

class CZTView;
class ISelectionChange;
class XChPosition;
class XChSubChart;
class XProject;
class XUpdator;

class CZTEditChartBase : public CTessarin, public INotifyElement
{
public:
    /// The change bits of a sub-chart that report nothing to redraw, and of a chart deleted.
    static constexpr int kSubChartUntouched = 0x8000;
    static constexpr int kChartDeleted = 0x2;

    /// The chart of `subChart` drawn with `attributes`, not built until Init; it joins the
    /// observer hub of the running application, when there is one.
    CZTEditChartBase(XChSubChart *subChart = nullptr, CTessarinAttr *attributes = nullptr);
    ~CZTEditChartBase() override;

    /// Builds the tree around `position` (the whole sub-chart without one).
    virtual void Init(XChPosition *position);

    // The observer hub's notifications.
    void OnItemsChanged(XUpdator *updator) override;
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnDocumentOpened(XProject *project) override;
    void OnDocumentClosed(XProject *project) override;

    /// Lists `view` once.
    virtual void AddView(CZTView *view);
    /// False for none or a view not listed; else unlists it, lets the sub-chart go and answers
    /// true.
    virtual bool RemoveView(CZTView *view);
    virtual bool HasView(CZTView *view) const;
    /// Clears the selection of the first listed view.
    virtual void ClearSelection();

    const std::vector<CZTView *> &Views() const { return m_views; }

    /// False once a change report said its model chart is gone, else the chart's own answer.
    bool IsValid() override;

private:
    std::vector<CZTView *> m_views;
    bool m_bInvalid = false;
};

} // namespace kvx
