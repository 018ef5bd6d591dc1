// The sort settings and their dialogs: the field lists a project gives (picture fields are no
// keys); the key lists offer "<none>", the fields and the further choices, show the stored keys
// only while each key before them was found, and enable a row only when the keys before it are
// chosen; OK stores the chosen keys and directions, Cancel nothing; an accepted dialog without
// a first key answers cancel; a project without a sortable field shows no dialog; the extended
// dialog shows and stores the scope and offers the selection only when boxes are selected.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/DoingScope.h"
#include "Panovex/Sorting/SortDlg.h"
#include "Panovex/Sorting/SortExtDlg.h"
#include "Panovex/Sorting/SortInfoExt.h"
#include "RecordingHelpService.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

namespace kvx::test::SortDialogTest {

/// A generated organisation with a picture field added by the project's own step.
struct CSortProject
{
    CGeneratedChart org{12};
    CSortProject()
    {
        CDoingScope step(org.project.Get());
        org.NewFieldDef(5, "Photo");
    }
};

QStringList entries(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

TEST(SortSettings, TheProjectsFieldsAreListedAndPictureFieldsAreNoKeys)
{
    CSortProject shown;
    ASSERT_TRUE(shown.org.built);
    CSortInfo settings(shown.org.project.Get());
    EXPECT_EQ(settings.m_allFields.size(), 21);
    EXPECT_TRUE(settings.m_allFields.contains(QStringLiteral("Photo")));
    EXPECT_FALSE(settings.m_sortableFields.contains(QStringLiteral("Photo")));
    EXPECT_EQ(settings.m_sortableFields.size(), 20);
    EXPECT_EQ(settings.m_sortableFields.front(), QStringLiteral("First name"));
    EXPECT_TRUE(settings.IsSortEmpty());
    for (int slot = 0; slot < CSortInfo::kKeys; ++slot)
        EXPECT_TRUE(settings.m_ascending[slot]);
    settings.setStrInfo(7, QStringLiteral("Title"), false); // no such slot
    settings.setStrInfo(0, QStringLiteral("Title"), false);
    EXPECT_FALSE(settings.IsSortEmpty());
    EXPECT_FALSE(settings.m_ascending[0]);
}

TEST(SortDialog, TheKeyListsShowTheStoredKeysWhileEachKeyBeforeWasFound)
{
    CSortProject shown;
    ASSERT_TRUE(shown.org.built);
    const struct
    {
        const char *keys[3];
        bool ascending[3];
        int shownIndex[3]; ///< the entry each list shows
        int directions[3];
    } cases[] = {
        // Nothing stored: the first field in the first list, "<none>" in the others.
        {{"", "", ""}, {true, true, true}, {1, 0, 0}, {0, 0, 0}},
        // Found in any case; the directions shown as stored.
        {{"title", "Surname", "<Level by Level>"}, {false, true, false}, {3, 2, 21}, {1, 0, 1}},
        // A second key that is not offered stops the third.
        {{"Department", "Photo", "Surname"}, {true, false, false}, {4, 0, 0}, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        CSortInfo settings(shown.org.project.Get());
        settings.m_keyChoices << QStringLiteral("<Level by Level>");
        for (int slot = 0; slot < 3; ++slot)
            settings.setStrInfo(slot, QString::fromUtf8(c.keys[slot]), c.ascending[slot]);
        CSortDlg dialog(&settings, CSortInfo::kSortDialogTemplate, nullptr, 0);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(dialog.Direction(slot), 0) << "a new dialog starts ascending";
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sort"));
        QStringList offered{QStringLiteral("<none>")};
        offered << settings.m_sortableFields << QStringLiteral("<Level by Level>");
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(entries(dialog.KeyList(slot)), offered);
            EXPECT_EQ(dialog.KeyList(slot)->currentIndex(), c.shownIndex[slot]) << c.keys[0];
            EXPECT_EQ(dialog.Direction(slot), c.directions[slot]) << c.keys[0] << slot;
        }
        dialog.reject();
        EXPECT_EQ(settings.m_sortKeys[0], QString::fromUtf8(c.keys[0])) << "Cancel stores nothing";
    }
}

TEST(SortDialog, ARowIsOpenOnlyWhenTheKeysBeforeItAreChosen)
{
    CSortProject shown;
    ASSERT_TRUE(shown.org.built);
    CSortInfo settings(shown.org.project.Get());
    CSortDlg dialog(&settings, CSortInfo::kSortDialogTemplate, nullptr, 0);
    dialog.show();
    const struct
    {
        int first, second, third;
        bool secondList, thirdList;
        bool rows[3]; ///< each row's directions enabled
    } cases[] = {
        {0, 0, 0, false, false, {false, false, false}},
        {2, 0, 0, true, false, {true, false, false}},
        {2, 3, 0, true, true, {true, true, false}},
        {2, 3, 4, true, true, {true, true, true}},
        {0, 3, 4, false, false, {false, false, false}},
    };
    const int ascendingIds[3] = {CSortDlg::kFirstAscending, CSortDlg::kSecondAscending,
                                 CSortDlg::kThirdAscending};
    const int descendingIds[3] = {CSortDlg::kFirstDescending, CSortDlg::kSecondDescending,
                                  CSortDlg::kThirdDescending};
    for (const auto &c : cases) {
        dialog.KeyList(2)->setCurrentIndex(c.third);
        dialog.KeyList(1)->setCurrentIndex(c.second);
        dialog.KeyList(0)->setCurrentIndex(c.first);
        EXPECT_TRUE(dialog.KeyList(0)->isEnabled());
        EXPECT_EQ(dialog.KeyList(1)->isEnabled(), c.secondList) << c.first << c.second << c.third;
        EXPECT_EQ(dialog.KeyList(2)->isEnabled(), c.thirdList) << c.first << c.second << c.third;
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(dialog.Control(ascendingIds[slot])->isEnabled(), c.rows[slot]) << slot;
            EXPECT_EQ(dialog.Control(descendingIds[slot])->isEnabled(), c.rows[slot]) << slot;
        }
    }
    dialog.reject();
}

TEST(SortDialog, OkStoresTheChosenKeysAndAnAcceptedDialogWithoutAFirstKeyCancels)
{
    CSortProject shown;
    ASSERT_TRUE(shown.org.built);
    CSortInfo settings(shown.org.project.Get());
    settings.setStrInfo(2, QStringLiteral("Team"), false); // replaced by what the user chose
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shownDialog) {
        auto &dialog = dynamic_cast<CSortDlg &>(shownDialog);
        dialog.KeyList(0)->setCurrentIndex(4); // Department
        QTest::mouseClick(static_cast<QAbstractButton *>(dialog.Control(CSortDlg::kFirstDescending)),
                          Qt::LeftButton);
        dialog.KeyList(1)->setCurrentIndex(2); // Surname
        QTest::mouseClick(static_cast<QAbstractButton *>(dialog.Control(zt::platform::IDOK)),
                          Qt::LeftButton);
    });
    EXPECT_EQ(settings.doSortDlgModal(nullptr, 0), zt::platform::IDOK);
    EXPECT_EQ(settings.m_sortKeys[0], QStringLiteral("Department"));
    EXPECT_FALSE(settings.m_ascending[0]);
    EXPECT_EQ(settings.m_sortKeys[1], QStringLiteral("Surname"));
    EXPECT_TRUE(settings.m_ascending[1]);
    EXPECT_TRUE(settings.m_sortKeys[2].isEmpty());
    EXPECT_TRUE(settings.m_ascending[2]);

    prompter.OnModal([](QDialog &shownDialog) {
        auto &dialog = dynamic_cast<CSortDlg &>(shownDialog);
        dialog.KeyList(0)->setCurrentIndex(0); // "<none>"
        dialog.accept();
    });
    EXPECT_EQ(settings.doSortDlgModal(nullptr, 0), zt::platform::IDCANCEL);
    EXPECT_TRUE(settings.IsSortEmpty());
    EXPECT_EQ(prompter.ModalRuns(), 2);

    // A project without a field to sort by shows no dialog.
    XPtr<CProject> bare = CProject::MakeProject();
    CSortInfo none(bare.Get());
    EXPECT_EQ(none.doSortDlgModal(nullptr, 0), zt::platform::IDCANCEL);
    EXPECT_EQ(prompter.ModalRuns(), 2);
}

TEST(SortDialog, TheHelpTopicFollowsWhetherTheSettingsHaveAProject)
{
    CSortProject shown;
    ASSERT_TRUE(shown.org.built);
    CRecordingHelpService help;
    CSortInfo ofProject(shown.org.project.Get());
    CSortInfo ofNone(nullptr);
    ofNone.m_allFields << QStringLiteral("Name");
    for (CSortInfo *settings : {&ofProject, &ofNone}) {
        CSortDlg dialog(settings, CSortInfo::kSortDialogTemplate, nullptr, 0);
        dialog.show();
        QTest::keyClick(dialog.KeyList(0), Qt::Key_F1);
        dialog.reject();
    }
    EXPECT_EQ(help.asked, (std::vector<std::string>{"topic 72", "topic 197"}));
}

TEST(SortExtDialog, TheScopeIsShownAndStoredAndTheSelectionNeedsSelectedBoxes)
{
    CSortProject shown;
    ASSERT_TRUE(shown.org.built);
    for (bool noneSelected : {false, true}) {
        CSortInfoExt settings(shown.org.project.Get());
        settings.m_scope = CSortInfoExt::scopeSubChart;
        settings.m_noPositionsSelected = noneSelected;
        zt::test::RecordingPrompter prompter;
        prompter.OnModal([&](QDialog &shownDialog) {
            auto &dialog = dynamic_cast<CSortExtDlg &>(shownDialog);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sort Properties"));
            EXPECT_EQ(dialog.Scope(), CSortInfoExt::scopeSubChart);
            QWidget *selection = dialog.Control(CSortExtDlg::kSelection);
            EXPECT_EQ(selection->isEnabled(), !noneSelected);
            dialog.KeyList(0)->setCurrentIndex(3); // the key lists' change keeps the rule
            EXPECT_EQ(selection->isEnabled(), !noneSelected);
            QWidget *entire = dialog.Control(CSortExtDlg::kEntireChart);
            QTest::mouseClick(entire, Qt::LeftButton, {}, QPoint(8, entire->height() / 2));
            dialog.accept();
        });
        EXPECT_EQ(settings.doSortDlgModal(nullptr), zt::platform::IDOK);
        EXPECT_EQ(settings.m_scope, CSortInfoExt::scopeChart);
        EXPECT_EQ(settings.m_sortKeys[0], QStringLiteral("Title"));
    }
}

} // namespace kvx::test::SortDialogTest
