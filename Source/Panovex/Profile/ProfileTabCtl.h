#pragma once
// CProfileTabCtl: the tabbed member profiles of a composite profile (its second list) as one
// cell: a tab row over pages, one profile grid per member, each tab captioned with the
// member's name. Pages are reused by index when the profile changes (a page keeps its window),
// pages past the members go, last first; the selected page stays selected while it exists,
// else the first is. It wants the height of its highest page and the tab row, and a new box
// never makes that smaller. As a profile control it runs no command of its own.

#include "Panovex/Profile/IProfileControl.h"
#include "Smorvale/Model/XPtr.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class QStackedWidget;

namespace kvx {

namespace nmZTUI::Tab {
class CZTTabWhidbeyWnd;
}

class CProfileCtl;
class XChartApp;
class XChPosition;
class XChProfile;
class XProject;

class CProfileTabCtl : public QWidget, public IProfileControl
{
public:
    /// The tab row's share of the wanted height, and the pages' own.
    static constexpr int kTabRowHeight = 20;

    explicit CProfileTabCtl(QWidget *parent = nullptr);
    ~CProfileTabCtl() override;

    // ---- IProfileControl ----
    XChProfile *GetProfile() const override { return m_profile.Get(); }
    XChPosition *GetPosition() const override { return m_position.Get(); }
    XProject *GetProject() const override { return m_project.Get(); }
    XChartApp *GetChartApp() const override { return m_app; }
    /// Pages for the second list of the composite `profile`; null: every page shows none
    /// (pages, captions and the wanted size stay).
    void SetProfile(XChProfile *profile) override;
    void SetPosition(XChPosition *position) override;
    void SetProject(XProject *project) override;
    void SetChartApp(XChartApp *app) override;
    bool CanDoCommand(int) const override { return false; }
    bool DoCommand(int) override { return false; }
    void Refresh() override {}
    QWidget *GetWnd() override { return this; }
    int GetControlType() const override { return ctTab; }
    void SetMessageSink(std::function<void(const QString &)> sink);

    const std::vector<CProfileCtl *> &Pages() const { return m_pages; }
    nmZTUI::Tab::CZTTabWhidbeyWnd *TabRow() const { return m_tabs; }
    int CurrentPage() const;
    void SetCurrentPage(int index);
    int WantedHeight() const { return m_height; }
    int WantedWidth() const { return m_width; }

private:
    void widen(const CProfileCtl &page, int extra);

    XPtr<XChProfile> m_profile;
    XPtr<XChPosition> m_position;
    XPtr<XProject> m_project;
    XChartApp *m_app = nullptr;
    std::function<void(const QString &)> m_sink;
    nmZTUI::Tab::CZTTabWhidbeyWnd *m_tabs = nullptr;
    QStackedWidget *m_stack = nullptr;
    std::vector<CProfileCtl *> m_pages;
    int m_height = 0;
    int m_width = 0;
};

} // namespace kvx
