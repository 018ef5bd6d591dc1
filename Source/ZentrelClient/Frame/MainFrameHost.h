#pragma once
// IMainFrameHost: what the program's main window asks of the application it belongs to: the
// chart models of the open documents, whether an in-place editor is open, and the list of
// recently used charts.

#include <vector>

namespace kvx {

class CZTModel;
class IRecentDocServer;

class IMainFrameHost
{
public:
    /// The chart model of every open document.
    virtual std::vector<CZTModel *> OpenChartModels() const = 0;
    /// Whether an in-place editor is open in some chart.
    virtual bool IsEditorActive() const = 0;
    /// The recent-file list; null without one.
    virtual IRecentDocServer *RecentDocuments() = 0;
    /// The recent-file list reads itself again from the profile.
    virtual void ReloadRecentDocuments() = 0;

protected:
    ~IMainFrameHost() = default;
};

} // namespace kvx
