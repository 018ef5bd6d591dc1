// The chart view base in a tab-page container and among the application's views: only the
// selected page gets the container's bars (another page its private, hidden bar), a view
// outside a container its own bars, the container's bars stop and start redrawing around
// scroll-sensitive work; the view whose overview window is shown is found among the
// application's documents.

#include "Panovex/Tabs/ZTTabPageContainer.h"
#include "TessarinEdit/View/ZTSECPanWnd.h"
#include "ViewBaseTestSupport.h"

#include <gtest/gtest.h>

#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollBar>

namespace kvx::test::ViewBaseScrollTest {

using nmZTUI::View::CZTTabPageContainer;

struct CTwoPages
{
    CViewBaseChart chart{12};
    std::unique_ptr<CZTTabPageContainer> container = std::make_unique<CZTTabPageContainer>();
    CRecordingViewBase *first = nullptr;
    CRecordingViewBase *second = nullptr;

    CTwoPages()
    {
        container->resize(600, 400);
        container->show();
        const auto page = [this](QWidget *parent) -> CZTView * {
            return chart.makeView(parent).release();
        };
        first = dynamic_cast<CRecordingViewBase *>(container->AddTab(page, QStringLiteral("A")));
        second = dynamic_cast<CRecordingViewBase *>(container->AddTab(page, QStringLiteral("B")));
    }
    ~CTwoPages() { container.reset(); }
    CTwoPages(const CTwoPages &) = delete;
    CTwoPages &operator=(const CTwoPages &) = delete;
};

TEST(ViewBaseScroll, OnlyTheSelectedPageGetsTheContainersBars)
{
    CTwoPages pages;
    ASSERT_TRUE(pages.first && pages.second);
    CZTTabPageContainer &container = *pages.container;
    for (int selected : {0, 1, 0}) {
        ASSERT_TRUE(container.ActivateTab(selected));
        CRecordingViewBase *shown = selected == 0 ? pages.first : pages.second;
        CRecordingViewBase *hidden = selected == 0 ? pages.second : pages.first;
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            EXPECT_EQ(shown->GetScrollBarCtrl(orientation),
                      container.GetScrollBarCtrl(orientation))
                << selected;
            EXPECT_EQ(hidden->GetScrollBarCtrl(orientation), hidden->PrivateScrollBar())
                << selected;
        }
    }
    // The private bar is a hidden child of its view.
    EXPECT_EQ(pages.second->PrivateScrollBar()->parentWidget(), pages.second);
    EXPECT_FALSE(pages.second->PrivateScrollBar()->isVisible());
    EXPECT_NE(pages.first->PrivateScrollBar(), pages.second->PrivateScrollBar());
}

TEST(ViewBaseScroll, AViewOutsideAContainerScrollsItsOwnBars)
{
    CViewBaseChart chart(12);
    ASSERT_NE(chart.view, nullptr);
    EXPECT_EQ(chart.view->GetScrollBarCtrl(Qt::Horizontal), chart.view->horizontalScrollBar());
    EXPECT_EQ(chart.view->GetScrollBarCtrl(Qt::Vertical), chart.view->verticalScrollBar());
    // Nothing to lock outside a container.
    chart.view->ScrollLockUpdate();
    EXPECT_TRUE(chart.view->verticalScrollBar()->updatesEnabled());
    chart.view->ScrollUnlockUpdate();
}

TEST(ViewBaseScroll, TheContainersBarsStopAndStartRedrawing)
{
    CTwoPages pages;
    ASSERT_TRUE(pages.first && pages.second);
    QScrollBar *horizontal = pages.container->GetScrollBarCtrl(Qt::Horizontal);
    QScrollBar *vertical = pages.container->GetScrollBarCtrl(Qt::Vertical);
    ASSERT_TRUE(horizontal && vertical);
    pages.second->ScrollLockUpdate();
    EXPECT_FALSE(horizontal->updatesEnabled());
    EXPECT_FALSE(vertical->updatesEnabled());
    pages.second->ScrollUnlockUpdate();
    EXPECT_TRUE(horizontal->updatesEnabled());
    EXPECT_TRUE(vertical->updatesEnabled());
}

TEST(ViewBaseScroll, TheViewWithItsOverviewShownIsFoundAmongTheDocumentsViews)
{
    CViewBaseChart chart(12);
    ASSERT_NE(chart.view, nullptr);
    auto owned = std::make_unique<QMainWindow>();
    QMainWindow *main = owned.get();
    chart.app.SetMainWnd(std::move(owned));
    std::unique_ptr<CRecordingViewBase> first = chart.makeView(main);
    std::unique_ptr<CRecordingViewBase> second = chart.makeView(main);
    // A view of no document is not looked at.
    std::unique_ptr<CRecordingViewBase> stray = chart.makeView(main);
    for (CRecordingViewBase *view : {first.get(), second.get()}) {
        chart.app.documents.push_back(std::make_unique<CTestShellDoc>());
        chart.app.documents.back()->views.push_back(view);
    }
    EXPECT_EQ(first->GetViewWithOverView(), nullptr);
    stray->DoOverviewWindow();
    ASSERT_TRUE(stray->IsOverviewShown());
    EXPECT_EQ(first->GetViewWithOverView(), nullptr);
    second->DoOverviewWindow();
    ASSERT_TRUE(second->IsOverviewShown());
    EXPECT_EQ(first->GetViewWithOverView(), second.get());
    second->DoOverviewWindow(); // closes it
    EXPECT_EQ(first->GetViewWithOverView(), nullptr);
    stray->DoOverviewWindow();
    first.reset();
    second.reset();
    stray.reset();
    chart.app.documents.clear();
}

} // namespace kvx::test::ViewBaseScrollTest
