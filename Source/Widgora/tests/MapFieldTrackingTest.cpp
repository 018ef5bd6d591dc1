// "Map Fields" over a chart whose changes are tracked: a new field accepts every tracked change,
// so OK first warns and offers a backup. The chart is a designed organisation with change
// tracking switched on through the project's own operations and a box deleted under it.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/Files/TrackChangesWarningDlg.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Smorvale/Model/XVersion.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "MapFieldsProjects.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace kvx::test::MapFieldTrackingTest {

using namespace mapfields;

namespace {

class MapFieldTracking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString charts;
        ASSERT_TRUE(GetMyChartsFolder(charts));
        backups = charts + QStringLiteral("Backups");
    }
    void TearDown() override
    {
        dialog.reset();
        assigner.reset();
        org.reset();
        src.reset();
        dst.reset();
    }
    /// The organisation with tracking on (and a deleted box tracked when `changed`), the
    /// source's "Cost_Center" dragged below the rows (or onto "Title" with `onTitle`).
    void Open(bool tracked, bool changed, bool onTitle)
    {
        dst = std::make_unique<CFieldsProject>(host);
        org = std::make_unique<COrgGenerator>(*dst->own, 8);
        org->SetDesign(COrgGenerator::EDesign::Default);
        ASSERT_EQ(org->Build(), COrgGenerator::EBuild::Built);
        dst->project->GetVersion()->SetVersionText1(QStringLiteral("/charts/Staff.ztx"));
        tracking = CTracking::Of(dst->own.Get());
        ASSERT_NE(tracking, nullptr);
        if (tracked) {
            CDoingScope step(dst->own.Get());
            ASSERT_TRUE(tracking->SetTrackedChart(org->Charts().front()->GetId()));
        }
        if (changed) {
            CDoingScope step(dst->own.Get());
            CHierarchyEdit edit(*org->Hierarchy());
            edit.DeleteBoxInCharts(org->Boxes().at(3));
        }
        ASSERT_EQ(tracking->IsEmpty(), !changed);
        src = std::make_unique<CFieldsProject>(host);
        ASSERT_TRUE(src->Make({{"Title", kText}, {"Cost_Center", kText}}));
        assigner = std::make_unique<CFieldAssigner>(dst->project.Get(), src->project.Get(),
                                                    CFieldAssigner::amChartData);
        ASSERT_EQ(assigner->Assign(nullptr, nullptr, 0, false, 0), 1);
        dialog = std::make_unique<CMapFieldDlg>(assigner.get(), nullptr, nullptr, 0, false);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        fields = dst->Fields().size();
        QTreeWidget *unmapped = dialog->SrcList();
        ASSERT_EQ(unmappedOf(*dialog), (std::vector<std::string>{"Cost_Center"}));
        if (onTitle) {
            // Cost_Center onto the Title row: no field is made.
            int row = 0;
            while (row < dialog->DstRowCount() &&
                   CMapFieldDlg::NameOf(dialog->DstOfRow(row)) != QStringLiteral("Title"))
                ++row;
            ASSERT_LT(row, dialog->DstRowCount());
            drag(unmapped, rowCentre(unmapped, 0), dialog->DstList()->viewport(),
                 rowCentre(dialog->DstList(), row));
            ASSERT_EQ(dialog->RowCount(), dialog->DstRowCount());
        } else {
            drag(unmapped, rowCentre(unmapped, 0), dialog->DstList(),
                 belowRows(dialog->DstList()));
            ASSERT_EQ(dialog->RowCount(), dialog->DstRowCount() + 1);
        }
    }

    const QString home = zt::test::makeTempFolder(QStringLiteral("home"));
    zt::test::ScopedEnv homeEnv{"HOME", home.toLocal8Bit()};
    zt::test::ScopedEnv configEnv{"XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit()};
    QString backups;
    CFieldDefsApp host;
    std::unique_ptr<CFieldsProject> dst, src;
    std::unique_ptr<COrgGenerator> org;
    std::unique_ptr<CFieldAssigner> assigner;
    std::unique_ptr<CMapFieldDlg> dialog;
    CTracking *tracking = nullptr;
    std::size_t fields = 0;
};

/// How the place of the backups is left before OK.
enum class EPlace { Folder, Blocked };

} // namespace

TEST_F(MapFieldTracking, NewFieldsAcceptTheTrackedChangesOnlyAfterTheWarningAndItsBackup)
{
    const struct
    {
        const char *what;
        bool tracked, changed, onTitle;
        bool accept, backup;
        EPlace place;
        bool warned, closed, stillTracked, backupWritten;
        std::vector<std::string> messages;
    } cases[] = {
        {"OK without a backup accepts the changes", true, true, false, true, false,
         EPlace::Folder, true, true, false, false, {}},
        {"OK with a backup writes it first", true, true, false, true, true, EPlace::Folder, true,
         true, false, true, {}},
        {"Cancel keeps the changes and the dialog", true, true, false, false, false,
         EPlace::Folder, true, false, true, false, {}},
        {"a backup that cannot be written keeps the changes and the dialog", true, true, false,
         true, true, EPlace::Blocked, true, false, true, false, {"The backup of the chart"}},
        {"an empty change list is not warned of but tracking stops", true, false, false, true,
         false, EPlace::Folder, false, true, false, false, {}},
        {"no new field leaves tracking alone", true, true, true, true, false, EPlace::Folder,
         false, true, true, false, {}},
        {"untracked", false, false, false, true, false, EPlace::Folder, false, true, false,
         false, {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        TearDown();
        QDir(home).removeRecursively();
        QDir().mkpath(home);
        Open(row.tracked, row.changed, row.onTitle);
        if (HasFatalFailure())
            return;
        if (row.place == EPlace::Blocked) {
            // A plain file where the backups folder would be: no folder, and no save dialog
            // to choose another place.
            QDir(backups).removeRecursively();
            ASSERT_TRUE(zt::test::writeFile(backups, "not a folder"));
        }
        zt::test::RecordingPrompter prompter;
        bool warned = false;
        const bool accept = row.accept, backup = row.backup;
        prompter.OnModal([&warned, accept, backup](QDialog &shown) {
            auto *warning = dynamic_cast<CTrackChangesWarningDlg *>(&shown);
            ASSERT_NE(warning, nullptr);
            warned = true;
            EXPECT_TRUE(warning->findChild<QLabel *>(QStringLiteral("13250"))
                            ->text()
                            .startsWith(QLatin1String("This action will clear the change list")));
            auto *box = warning->findChild<QCheckBox *>();
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isChecked()) << "the backup box starts clear";
            if (backup)
                QTest::mouseClick(box, Qt::LeftButton);
            for (QPushButton *button : warning->findChildren<QPushButton *>())
                if (button->text() == (accept ? QStringLiteral("OK") : QStringLiteral("Cancel")))
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        {
            CDoingScope step(dst->own.Get());
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        }
        EXPECT_EQ(warned, row.warned);
        EXPECT_EQ(dialog->isVisible(), !row.closed) << "a refusal leaves the dialog open";
        EXPECT_EQ(tracking->IsOn(), row.tracked && row.stillTracked);
        EXPECT_EQ(tracking->IsEmpty(), !(row.changed && row.stillTracked))
            << "the change list is kept exactly when the dialog stays";
        const bool made = row.closed && !row.onTitle;
        EXPECT_EQ(dst->Fields().size(), fields + (made ? 1 : 0));
        EXPECT_EQ(dst->ByName("Cost_Center") != nullptr, made);
        const QStringList written =
            QDir(backups).entryList({QStringLiteral("Staff_*.ztx")}, QDir::Files);
        EXPECT_EQ(written.size(), row.backupWritten ? 1 : 0);
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), row.messages.size());
        for (std::size_t at = 0; at < prompts.size(); ++at)
            EXPECT_TRUE(prompts[at].text.startsWith(QString::fromStdString(row.messages[at])));
    }
}

} // namespace kvx::test::MapFieldTrackingTest
