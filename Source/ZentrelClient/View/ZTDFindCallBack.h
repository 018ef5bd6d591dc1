#pragma once
// ZTDFindCallBack: the main chart view's find callback. Beside the hits it selects (the view's
// find callback), it makes the engine's begin and end pairs undo steps of the document's chart
// model: each begin opens a step with the engine's name (nested within the open ones), each end
// closes the innermost; while any is open the view does not repaint, and it repaints once when
// the last closes. An end without a begin closes nothing. Going, it lets the repaint scope go
// first, then closes the steps still open. Without a model the steps do nothing.

#include "Panovex/ChartView/ViewFindCallback.h"

#include <memory>
#include <vector>

namespace kvx {

class CZTModel;
class CZTTransaction;
class CZTViewUpdator;

class ZTDFindCallBack final : public nsFind::FindCallback
{
public:
    ZTDFindCallBack(nsFind::IFindHolder *holder, CZTModel *model, CZTView *view);
    ~ZTDFindCallBack() override;

    void BeginTransaction(const QString &name) override;
    void EndTransaction() override;

    /// How many steps are open.
    std::size_t OpenSteps() const { return m_transactions.size(); }

private:
    CZTModel *m_pModel;
    std::vector<std::shared_ptr<CZTTransaction>> m_transactions;
    std::unique_ptr<CZTViewUpdator> m_pUpdator;
};

} // namespace kvx
