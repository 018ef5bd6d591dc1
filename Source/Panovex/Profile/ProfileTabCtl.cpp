#include "Panovex/Profile/ProfileTabCtl.h"

#include "Corvalin/Model/XChProfile.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Tabs/ZTTabWhidbeyWnd.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx {
namespace {

QString tabNameOf(XObj *object)
{
    auto *named = dynamic_cast<XObject *>(object);
    XVariant name;
    if (named)
        named->GetDisplayName(name);
    return name.GetKind() == xvText ? name.GetText() : QString();
}

} // namespace

CProfileTabCtl::CProfileTabCtl(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new nmZTUI::Tab::CZTTabWhidbeyWnd(this))
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("ProfileTabs"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    QObject::connect(m_tabs, &QTabBar::currentChanged, m_stack,
                     [this](int index) { m_stack->setCurrentIndex(index); });
}

CProfileTabCtl::~CProfileTabCtl()
{
    // The pages go last to first.
    while (!m_pages.empty()) {
        delete m_pages.back();
        m_pages.pop_back();
    }
}

int CProfileTabCtl::CurrentPage() const
{
    return m_tabs->currentIndex();
}

void CProfileTabCtl::SetCurrentPage(int index)
{
    m_tabs->setCurrentIndex(index);
}

void CProfileTabCtl::widen(const CProfileCtl &page, int extra)
{
    m_height = std::max(m_height, page.ContentHeight() + extra);
    m_width = std::max(m_width, page.width());
}

void CProfileTabCtl::SetProfile(XChProfile *profile)
{
    m_profile = profile;
    const int selected = CurrentPage();
    if (!profile) {
        for (CProfileCtl *page : m_pages)
            page->SetProfile(nullptr);
        return;
    }
    m_height = 0;
    m_width = 0;
    std::vector<XPtr<XChProfile>> members;
    XPtr<XIterator> list;
    profile->GetCompositeProfiles(true, &list, m_position.Get());
    if (list) {
        list->xiRestart();
        for (XPtr<XObj> each; list->Next(each);)
            if (XPtr<XChProfile> member(each.Get()); member)
                members.push_back(member);
    }
    const QSignalBlocker quiet(m_tabs);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const QString name = tabNameOf(members[i].Get());
        CProfileCtl *page = nullptr;
        if (i < m_pages.size()) {
            page = m_pages[i];
            m_tabs->setTabText(static_cast<int>(i), name);
        } else {
            page = new CProfileCtl(m_stack);
            page->SetMessageSink(m_sink);
            m_pages.push_back(page);
            m_stack->addWidget(page);
            m_tabs->addTab(name);
        }
        page->SetProject(m_project.Get());
        page->SetPosition(m_position.Get());
        page->SetChartApp(m_app);
        page->SetProfile(members[i].Get());
        widen(*page, kTabRowHeight + 2);
    }
    while (m_pages.size() > members.size()) {
        m_tabs->removeTab(static_cast<int>(m_pages.size()) - 1);
        m_stack->removeWidget(m_pages.back());
        delete m_pages.back();
        m_pages.pop_back();
    }
    const int count = static_cast<int>(m_pages.size());
    const int keep = selected > 0 && selected < count ? selected : 0;
    m_tabs->setCurrentIndex(count ? keep : -1);
    m_stack->setCurrentIndex(count ? keep : -1);
}

void CProfileTabCtl::SetPosition(XChPosition *position)
{
    m_position = position;
    for (CProfileCtl *page : m_pages) {
        page->SetPosition(position);
        widen(*page, kTabRowHeight);
    }
}

void CProfileTabCtl::SetProject(XProject *project)
{
    m_project = project;
    for (CProfileCtl *page : m_pages)
        page->SetProject(project);
}

void CProfileTabCtl::SetChartApp(XChartApp *app)
{
    m_app = app;
    for (CProfileCtl *page : m_pages)
        page->SetChartApp(app);
}

void CProfileTabCtl::SetMessageSink(std::function<void(const QString &)> sink)
{
    m_sink = std::move(sink);
    for (CProfileCtl *page : m_pages)
        page->SetMessageSink(m_sink);
}

} // namespace kvx
