// Refresh Data of a chart document over a recording data-source refresh (the data-source
// subsystem does not exist yet: the recording refresh stands in for it and notes each call):
// whether the chart has a data source is asked once and kept; a chart with entries in the
// staging panel and no change tracking asks with message 1007 before the refresh, and the
// refresh runs only when the user confirms; a chart with nothing to lose refreshes at once.

#include "ProgramFrameTestSupport.h"

#include "Panovex/Files/TrackChangesWarningDlg.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "ZentrelClient/Document/DocumentRefresh.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace kvx::test::DocumentRefreshTest {

/// The data-source refresh as the data-source subsystem will give it, noting every call.
class CRecordingRefresh final : public IDataSourceRefresh
{
public:
    bool HasRefreshableSource(XProject *) override
    {
        ++asked;
        return hasSource;
    }
    bool Refresh(CZentrelDoc &) override
    {
        ++refreshed;
        return true;
    }
    bool hasSource = true;
    int asked = 0;
    int refreshed = 0;
};

class DocumentRefresh : public CProgramFrameFixture
{
protected:
    void TearDown() override
    {
        document->Commands().Refresh().SetSource(nullptr);
        CProgramFrameFixture::TearDown();
    }
    /// An entry in the staging panel of the first chart's hierarchy, as the panel adds one.
    bool AddStagingEntry()
    {
        auto *project = dynamic_cast<XChProject *>(document->GetProject());
        XPtr<XIterator> scenarios, hierarchies;
        XPtr<XObj> scenario, hierarchy;
        if (!project)
            return false;
        project->GetScenarios(&scenarios);
        if (!scenarios || !scenarios->Next(scenario))
            return false;
        dynamic_cast<XChScenario *>(scenario.Get())->GetHierarchies(&hierarchies);
        if (!hierarchies || !hierarchies->Next(hierarchy))
            return false;
        CZTTransaction step(&document->GetModel(), QStringLiteral("Stage"));
        XPtr<XObj> item;
        return dynamic_cast<XChHierarchy *>(hierarchy.Get())->CreateStagingItem(&item) != -1 &&
               item;
    }

    CRecordingRefresh source;
};

TEST_F(DocumentRefresh, TheDataSourceIsAskedOnceAndAChartWithoutASourceRecordStaysDisabled)
{
    const struct
    {
        bool hasSource;
        int state;
    } rows[] = {{false, 0}, {true, 1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.hasSource);
        CDocumentRefresh refresh(*document);
        CRecordingRefresh asked;
        asked.hasSource = row.hasSource;
        refresh.SetSource(&asked);
        EXPECT_EQ(refresh.DataSourceState(), -1) << "not asked before the rule runs";
        for (int update = 0; update < 3; ++update)
            EXPECT_FALSE(refresh.CanRefresh()) << "a chart no refresh has written keeps no source";
        EXPECT_EQ(asked.asked, 1) << "asked once and kept";
        EXPECT_EQ(refresh.DataSourceState(), row.state);
    }
    // The command itself, without a data-source refresh installed: disabled.
    main->MdiArea()->setActiveSubWindow(frame);
    EXPECT_EQ(main->CommandRoute().HandlingStep(nmCommand::kRefreshData),
              nmZTUI::Commands::CCommandRoute::stDocument);
    EXPECT_FALSE(main->CommandRoute().State(nmCommand::kRefreshData).m_bEnabled);
}

TEST_F(DocumentRefresh, StagingEntriesWithoutTrackingAskWith1007BeforeTheRefresh)
{
    CDocumentRefresh &refresh = document->Commands().Refresh();
    refresh.SetSource(&source);
    refresh.CanRefresh();
    ASSERT_EQ(refresh.DataSourceState(), 1);

    // Nothing to lose: the refresh runs at once.
    EXPECT_EQ(refresh.RefreshData(), CDocumentRefresh::EResult::Refreshed);
    EXPECT_EQ(prompter.ModalRuns(), 0);
    EXPECT_EQ(source.refreshed, 1);

    ASSERT_TRUE(AddStagingEntry());
    QString shown;
    bool confirm = false;
    prompter.OnModal([&](QDialog &dialog) {
        if (auto *warning = dynamic_cast<CTrackChangesWarningDlg *>(&dialog)) {
            auto *text = warning->findChild<QLabel *>(
                QString::number(CTrackChangesWarningDlg::kMessageText));
            shown = text ? text->text() : QString();
        }
        confirm ? dialog.accept() : dialog.reject();
    });
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        confirm = answer;
        shown.clear();
        const int refreshedBefore = source.refreshed;
        EXPECT_EQ(refresh.RefreshData(), answer ? CDocumentRefresh::EResult::Refreshed
                                                : CDocumentRefresh::EResult::Declined);
        EXPECT_TRUE(shown.startsWith(
            QStringLiteral("You are attempting to refresh the data with entries in the Staging "
                           "Panel.")))
            << shown.toStdString();
        EXPECT_EQ(source.refreshed, refreshedBefore + (answer ? 1 : 0));
    }
    EXPECT_EQ(prompter.ModalRuns(), 2);
}

} // namespace kvx::test::DocumentRefreshTest
