// The Profile panel in a host that reads charts without changing them (a host of kind 2 or 3
// that offers no person or profile editing): its link only says that there are no profiles,
// a profile chosen in the combo becomes the chart's own in one undo step, its menu prints,
// copies and sends, and a host that prints no profile takes printing away there but never in
// the full application.

#include "ProfilePanelTestSupport.h"

#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Panels/IProfileEdit.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/ProfilePanel.h"
#include "Smorvale/Model/XObject.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ProfilePanelReaderHostTest {

using namespace profile_support;

/// A profile editing that makes nothing: its presence alone makes the host a full one.
class CIdleProfileEdit final : public IProfileEdit
{
public:
    bool NewFieldsProfile(XProject *, const QString &, const QString &,
                          XPtr<XChProfile> *) override
    {
        return false;
    }
};

struct CReaderBoard
{
    CProfileChart chart;
    CIdleProfileEdit profileEdit;
    XPtr<XChProfile> first;
    XPtr<XChProfile> second;
    std::unique_ptr<CProfilePanel> panel;
    bool offersProfileEdit;

    /// `hostKind` the application's kind, `personEditing` and `profileEditing` what it offers.
    CReaderBoard(int hostKind, bool personEditing, bool profileEditing, bool withProfiles)
        : chart(8, personEditing)
        , offersProfileEdit(profileEditing)
    {
        if (!chart.Ready())
            return;
        chart.app.hostKind = hostKind;
        if (offersProfileEdit)
            chart.app.Services().Register<IProfileEdit>(&profileEdit);
        if (withProfiles) {
            first = chart.NewProfile({int(chart.Field(COrgFields::designedNameField)->GetId())});
            second = chart.NewProfile({int(chart.Field(COrgFields::designedTitleField)->GetId())});
        }
        panel = std::make_unique<CProfilePanel>(nullptr);
        panel->resize(330, 500);
        panel->doCreate(&chart.app, nullptr);
        panel->show();
        QApplication::processEvents(); // the link's queued move
    }
    ~CReaderBoard()
    {
        panel.reset();
        if (offersProfileEdit)
            chart.app.Services().Unregister<IProfileEdit>(&profileEdit);
    }
    bool Ready() const { return panel != nullptr; }
    /// The profile the chart of the active view holds as its own; null for none.
    XObj *ChartProfile() const
    {
        CChart *own = CChart::Of(chart.view->GetXChart());
        XPtr<XObj> profile;
        return own && own->GetProfile(&profile) >= 0 ? profile.Get() : nullptr;
    }
    /// The commands of the panel's menu, in its order.
    std::vector<std::uint32_t> MenuCommands() const
    {
        CZTContextMenuPopup *menu = panel->ShowMenu(QPoint(5, 5));
        std::vector<std::uint32_t> commands;
        for (QAction *action : menu->actions())
            if (const std::uint32_t command = CZTContextMenuPopup::commandOf(action))
                commands.push_back(command);
        menu->close();
        return commands;
    }
};

TEST(ProfilePanelReaderHost, TheHostsKindAndWhatItOffersDecideTheLinkOfAProjectWithoutProfiles)
{
    struct SRow
    {
        const char *why;
        int hostKind;
        bool personEditing;
        bool profileEditing;
        bool reader;
        const char *linkText;
        bool linkEnabled;
    } const rows[] = {
        {"a viewer: no editing offered", 2, false, false, true, "No profiles defined", false},
        {"a reading host of kind 3", 3, false, false, true, "No profiles defined", false},
        {"a host of kind 2 that edits profiles counts as the full application", 2, false, true,
         false, "Click here to create a Profile", true},
        {"the full application", 0, true, true, false, "Click here to create a Profile", true},
    };
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.why);
        CReaderBoard board(row.hostKind, row.personEditing, row.profileEditing, false);
        ASSERT_TRUE(board.Ready());
        EXPECT_EQ(board.panel->IsReaderHost(), row.reader);
        EXPECT_EQ(board.panel->CreateLink()->text(), QString::fromLatin1(row.linkText));
        EXPECT_EQ(board.panel->CreateLink()->isEnabled(), row.linkEnabled);
        EXPECT_TRUE(board.panel->CreateLink()->isVisibleTo(board.panel.get()))
            << "a project without profiles shows the link in every host";
        EXPECT_FALSE(board.panel->Combo()->isVisibleTo(board.panel.get()));
    }
}

TEST(ProfilePanelReaderHost, AProfileChosenInAReadingHostBecomesTheChartsOwnInOneUndoStep)
{
    CReaderBoard board(2, false, false, true);
    ASSERT_TRUE(board.Ready());
    board.chart.Select(board.chart.BoxWithPerson());
    XObj *before = board.ChartProfile();
    ASSERT_NE(before, static_cast<XObj *>(board.second.Get()));
    ASSERT_EQ(board.panel->Combo()->count(), 2);

    ASSERT_TRUE(board.panel->OnComboChoice(1));
    EXPECT_EQ(board.ChartProfile(), static_cast<XObj *>(board.second.Get()))
        << "the chart keeps the choice";
    EXPECT_EQ(board.panel->GetProfile(), board.second.Get());
    EXPECT_EQ(board.panel->Combo()->currentIndex(), 1);
    EXPECT_FALSE(board.panel->Grid()->CanDoCommand(IProfileControl::pcEditCell))
        << "a reading host edits no value";

    ASSERT_EQ(board.chart.project->UndoRedo(-1), 0);
    EXPECT_EQ(board.ChartProfile(), before) << "one undo takes the choice back";
}

TEST(ProfilePanelReaderHost, TheFullApplicationsChoiceShowsTheProfileAndLeavesTheChartsOwn)
{
    CReaderBoard board(0, true, true, true);
    ASSERT_TRUE(board.Ready());
    XObj *before = board.ChartProfile();
    ASSERT_TRUE(board.panel->OnComboChoice(1));
    EXPECT_EQ(board.panel->GetProfile(), board.second.Get());
    EXPECT_EQ(board.ChartProfile(), before);
}

TEST(ProfilePanelReaderHost, AReadingHostsMenuPrintsCopiesAndSendsAndOnlyThereCanPrintingGo)
{
    using P = CProfilePanel;
    struct SRow
    {
        const char *why;
        int hostKind;
        bool reader;
        bool printsAfterDisable;
    } const rows[] = {
        {"a viewer", 2, true, false},
        {"the full application keeps printing", 0, false, true},
    };
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.why);
        CReaderBoard board(row.hostKind, !row.reader, !row.reader, true);
        ASSERT_TRUE(board.Ready());
        board.chart.Select(board.chart.BoxWithPerson());
        const std::vector<std::uint32_t> menu = board.MenuCommands();
        if (row.reader) {
            EXPECT_EQ(menu, (std::vector<std::uint32_t>{P::kPrintProfile, P::kPrintPreview,
                                                        P::kCopyProfile,
                                                        P::kSendToSpreadsheet}));
        } else {
            const std::set<std::uint32_t> commands(menu.begin(), menu.end());
            EXPECT_TRUE(commands.count(P::kEditCurrentCell)) << "the full menu edits";
        }
        ASSERT_TRUE(board.panel->CanRunCommand(P::kPrintProfile));
        board.panel->DisablePrint();
        EXPECT_EQ(board.panel->CanRunCommand(P::kPrintProfile), row.printsAfterDisable);
        EXPECT_EQ(board.panel->CanRunCommand(P::kPrintPreview), row.printsAfterDisable);
        const std::vector<std::uint32_t> after = board.MenuCommands();
        const std::set<std::uint32_t> left(after.begin(), after.end());
        EXPECT_EQ(left.count(P::kPrintProfile) == 1, row.printsAfterDisable);
        EXPECT_EQ(left.count(P::kCopyProfile), 1u) << "copying stays";
    }
}

} // namespace kvx::test::ProfilePanelReaderHostTest
