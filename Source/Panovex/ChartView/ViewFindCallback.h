#pragma once
// nsFind::FindCallback: the find callback of a chart view, built on the application's find
// holder and the view. Made, it registers with the holder (which keeps a find state for it);
// going, it leaves. It walks the positions of an area (the entire chart, the active
// sub-chart's boxes, the selection from its last box to its first), brings a hit's sub-chart
// into the view and selects the hit's box (scrolled into sight; for a hit inside a field's
// text the view then marks the range in the field its chart draws, SelectInEditMode),
// selects the boxes of a Find All at once, and shows the engine's messages through the holder
// (the prompter). Without a view it selects nothing. Changes are not grouped here (the main
// program's callback groups them).

#include "Panovex/Find/FindCallback.h"

#include <QtCore/QPointer>

#include <vector>

namespace kvx {
class CZTView;
}

namespace nsFind {

class IFindHolder;

class FindCallback : public IFindCallback
{
public:
    /// `holder` and `view` may be null; neither is owned.
    FindCallback(IFindHolder *holder, kvx::CZTView *view);
    ~FindCallback() override;

    kvx::XChSubChart *GetSubchart() override;
    kvx::XProject *GetProject() override;
    kvx::IChartView *GetChartView() override;
    bool SelectSubChart(kvx::XChSubChart *subChart) override;
    bool SelectPosition(kvx::XChPosition *position) override;
    bool SelectField(kvx::XChField *field, int start, int length) override;
    void BeginGroupSelection() override;
    void AddToGroupSelection(kvx::XChPosition *position) override;
    void EndGroupSelection() override;
    bool ShowMessage(int type) override;
    void EnumeratePosition(int area,
                           const std::function<void(kvx::XChPosition *)> &visit) override;
    void HolderGone() override { m_holder = nullptr; }

    IFindHolder *Holder() const { return m_holder; }
    kvx::CZTView *View() const { return m_view; }

private:
    IFindHolder *m_holder;
    QPointer<kvx::CZTView> m_view;
    std::vector<kvx::XChPosition *> m_group;
};

} // namespace nsFind
