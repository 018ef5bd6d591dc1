#pragma once
// nsFind::FindCallback: the find callback of a chart view, built on the application's find
// holder and the view: a hit's sub-chart is shown in the view, a hit's box selected (brought
// into sight), and the engine's messages reach the user through the prompter. Without a view
// it selects nothing. Changes are not grouped here (the main program's callback groups them).

#include "Panovex/ChartView/FindCallback.h"

#include <QtCore/QPointer>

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

    bool SelectSubChart(kvx::XChSubChart *subChart) override;
    bool SelectPosition(kvx::XChPosition *position) override;
    void ShowMessage(const QString &text) override;

    IFindHolder *Holder() const { return m_holder; }
    kvx::CZTView *View() const { return m_view; }

private:
    IFindHolder *m_holder;
    QPointer<kvx::CZTView> m_view;
};

} // namespace nsFind
