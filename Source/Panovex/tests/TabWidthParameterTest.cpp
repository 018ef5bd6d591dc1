// The tab row's share kept in the chart file: a project without it leaves the default, a kept
// share lays the row out, a share that is no finite number is passed over, the share written
// by the container survives saving and reopening the file, and its first write is one step
// the user can undo.

#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Panovex/Tabs/ScrollTab.h"
#include "Smorvale/Model/XVariant.h"
#include "TabTestPages.h"
#include "TestChartApp.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kvx::test::TabWidthParameterTest {

using nmZTUI::View::CScrollTab;
using nmZTUI::View::CZTTabPageContainer;

void storeShare(CProject &project, const XVariant &value)
{
    ASSERT_TRUE(
        project.Parameters().SetParamValue(CZTTabPageContainer::kTabWidthParameter, -1, value));
}

XVariant amount(double value)
{
    XVariant variant;
    variant.SetAmount(value);
    return variant;
}

TEST(TabWidthParameter, AProjectWithoutTheShareKeepsTheDefault)
{
    CTabTestPages pages;
    CZTView *view = pages.AddChartPage(10, QStringLiteral("A"));
    ASSERT_NE(view, nullptr);
    pages.container->LoadTabWidth(view->getXProject());
    EXPECT_EQ(pages.container->GetTabRow()->GetSpinPos(), CScrollTab::kDefaultSpinPos);
    pages.container->LoadTabWidth(nullptr);
    EXPECT_EQ(pages.container->GetTabRow()->GetSpinPos(), CScrollTab::kDefaultSpinPos);
}

TEST(TabWidthParameter, AKeptShareOfAQuarterGivesTheBarAQuarterOfTheRow)
{
    CTabTestPages pages;
    CZTView *view = pages.AddChartPage(10, QStringLiteral("A"));
    ASSERT_NE(view, nullptr);
    storeShare(*pages.charts.back()->project, amount(0.25));
    pages.container->LoadTabWidth(view->getXProject());
    const CScrollTab *row = pages.container->GetTabRow();
    EXPECT_EQ(row->GetSpinPos(), 0.25);
    EXPECT_EQ(row->GetScrollWidth(), 150);
    EXPECT_EQ(row->GetScrollRect().left(), 450);
}

TEST(TabWidthParameter, AKeptValueThatIsNoFiniteShareIsPassedOver)
{
    XVariant text;
    text.SetText(QStringLiteral("0.3"));
    const std::vector<XVariant> values = {
        amount(std::numeric_limits<double>::quiet_NaN()),
        amount(std::numeric_limits<double>::infinity()),
        amount(-std::numeric_limits<double>::infinity()),
        text,
    };
    for (const XVariant &value : values) {
        CTabTestPages pages;
        CZTView *view = pages.AddChartPage(10, QStringLiteral("A"));
        ASSERT_NE(view, nullptr);
        storeShare(*pages.charts.back()->project, value);
        pages.container->LoadTabWidth(view->getXProject());
        EXPECT_EQ(pages.container->GetTabRow()->GetSpinPos(), CScrollTab::kDefaultSpinPos)
            << value.GetKind() << " " << value.GetDouble();
        const int width = pages.container->GetTabRow()->GetScrollWidth();
        EXPECT_EQ(width,
                  CScrollTab::ScrollWidthFor(600, CScrollTab::kDefaultSpinPos,
                                             pages.container->GetTabRow()->ScrollBarExtent()));
    }
}

TEST(TabWidthParameter, TheShareSurvivesSavingAndReopeningTheChartFile)
{
    CTestChartApp app;
    const std::wstring path =
        QDir(zt::test::makeTempFolder("tab-share")).filePath("org.ztx").toStdWString();
    {
        CTabTestPages pages;
        CZTView *view = pages.AddChartPage(12, QStringLiteral("A"));
        ASSERT_NE(view, nullptr);
        pages.container->GetTabRow()->SetSpinPos(0.4);
        pages.container->SaveTabWidth();
        CProject &project = *pages.charts.back()->project;
        ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(&project), path.c_str(),
                                   ftCurrentChart, false),
                  0);
    }
    XProject *read = nullptr;
    ASSERT_EQ(XOpenProjectFile(&read, &app, path.c_str(), 0, -1), 0);
    XPtr<CProject> opened;
    opened.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(opened);
    XVariant kept;
    ASSERT_TRUE(
        opened->Parameters().GetParamValue(CZTTabPageContainer::kTabWidthParameter, -1, kept));
    EXPECT_EQ(kept.GetKind(), xvAmount);
    EXPECT_DOUBLE_EQ(kept.GetDouble(), 0.4);

    CZTTabPageContainer container;
    container.resize(600, 400);
    container.show();
    container.LoadTabWidth(read);
    EXPECT_DOUBLE_EQ(container.GetTabRow()->GetSpinPos(), 0.4);
    EXPECT_EQ(container.GetTabRow()->GetScrollWidth(), 240);
    opened->ClearHistory(true, true);
}

TEST(TabWidthParameter, OneUndoTakesAFirstWriteAway)
{
    CTabTestPages pages;
    CZTView *view = pages.AddChartPage(10, QStringLiteral("A"));
    ASSERT_NE(view, nullptr);
    CProject &project = *pages.charts.back()->project;
    project.ClearHistory(true, true);
    pages.container->GetTabRow()->SetSpinPos(0.6);
    pages.container->SaveTabWidth();
    XVariant kept;
    ASSERT_TRUE(
        project.Parameters().GetParamValue(CZTTabPageContainer::kTabWidthParameter, -1, kept));
    EXPECT_DOUBLE_EQ(kept.GetDouble(), 0.6);
    project.UndoRedo(-1);
    EXPECT_FALSE(
        project.Parameters().GetParamValue(CZTTabPageContainer::kTabWidthParameter, -1, kept));
}

} // namespace kvx::test::TabWidthParameterTest
