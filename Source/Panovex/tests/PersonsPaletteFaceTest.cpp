// The Directory panel answered through its persons-palette face: its id among the dockable
// panels, the project it shows, the directory editing it finds, the stamp of its drag records
// and its link; and the bar's display-mode picker, whose click opens the panel's display-mode
// menu.

#include "DirectoryTestSupport.h"

#include "Panovex/Persons/DsplModePicker.h"
#include "Panovex/Persons/DirComboDlg.h"
#include "Panovex/Persons/IdxCtlNew.h"
#include "Panovex/Persons/PersonCfInfo.h"
#include "Panovex/Persons/PersonsPanel.h"

#include <QtCore/QMimeData>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::PersonsPaletteFaceTest {

using namespace directory_support;

TEST(PersonsPaletteFace, EveryPanelAnswers104AndWhatItHolds)
{
    struct Case
    {
        bool created;
        bool directoryEditing;
        const char *why;
    };
    const Case cases[] = {
        {true, true, "a panel over a project with the directory editing"},
        {true, false, "a panel of a program without directory editing"},
        {false, true, "a panel not created yet"},
    };
    for (const Case &c : cases) {
        CDirectoryChart chart;
        ASSERT_TRUE(chart.Ready()) << c.why;
        if (!c.directoryEditing)
            chart.app.Services().Unregister<IDirectoryEdit>(&chart.directoryEdit);
        CPersonsPanel panel(nullptr);
        if (c.created) {
            panel.resize(400, 600);
            ASSERT_TRUE(panel.createPersons(&chart.app, nullptr)) << c.why;
            panel.show();
            panel.NotifyHideShow(0);
        }
        CPersonsPalette &face = panel;
        EXPECT_EQ(face.GetID(), 104u) << c.why;
        EXPECT_EQ(static_cast<CZTPalette &>(panel).GetID(), 104u) << c.why;
        EXPECT_EQ(face.hasXProject(), c.created) << c.why;
        EXPECT_EQ(face.hasLinkInfo(), c.created) << c.why;
        EXPECT_EQ(face.getIDirEdit() != nullptr, c.created && c.directoryEditing) << c.why;
        if (c.directoryEditing && !c.created)
            chart.app.Services().Register<IDirectoryEdit>(&chart.directoryEdit);
        if (!c.directoryEditing)
            chart.app.Services().Register<IDirectoryEdit>(&chart.directoryEdit);
    }
}

TEST(PersonsPaletteFace, TheDragRecordsOfThePanelCarryItsStamp)
{
    CDirectoryChart chart;
    ASSERT_TRUE(chart.Ready());
    const XPtr<XChIndex> directory = chart.NewDirectory();
    CPersonsPanel panel(nullptr);
    panel.resize(400, 600);
    ASSERT_TRUE(panel.createPersons(&chart.app, nullptr));
    panel.show();
    panel.NotifyHideShow(0);
    // A new person is unplaced: the only kind a record carries.
    ASSERT_TRUE(panel.RunCommand(CPersonsPanel::kNewPerson));
    ASSERT_EQ(panel.Grid()->GetRowCount(), 1);
    std::unique_ptr<QMimeData> data(panel.Grid()->MakeDragData(0));
    TPersonCfInfo record;
    ASSERT_TRUE(TPersonCfInfo::FromMimeData(data.get(), record));
    const CPersonsPalette &face = panel;
    EXPECT_EQ(record.getTimeStamp(), face.getTimeStamp());
    EXPECT_EQ(panel.FindPersonByCfInfo(record), panel.Grid()->GetXChPerson(0));
}

TEST(PersonsPaletteFace, TheBarsPickerShowsTheIconAndItsClickOpensTheDisplayModeMenu)
{
    CDirectoryChart chart;
    ASSERT_TRUE(chart.Ready());
    const XPtr<XChIndex> directory = chart.NewDirectory();
    CPersonsPanel panel(nullptr);
    panel.resize(400, 600);
    ASSERT_TRUE(panel.createPersons(&chart.app, nullptr));
    panel.show();
    panel.NotifyHideShow(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    CDsplModePicker *picker = panel.DirectoryBar()->GetDisplayModeBtn();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    ASSERT_TRUE(picker->isEnabled()) << "the directory list has an entry";
    EXPECT_FALSE(picker->windowTitle().isEmpty()) << "the mode names the button for its tooltip";

    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->rect().center());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the display-mode menu is open";
    EXPECT_EQ(menu->objectName(), QStringLiteral("DirectoryModeMenu"));
    EXPECT_EQ(QApplication::focusWidget(), panel.Grid()) << "the grid has the focus";
    EXPECT_FALSE(picker->isActive()) << "the pick completed";
    menu->close();
}

} // namespace kvx::test::PersonsPaletteFaceTest
