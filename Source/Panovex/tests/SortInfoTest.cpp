// The sort settings read and brought up to date: each key and its direction read by place
// (a place past the three keys answers no key, ascending), the settings emptied and their
// field lists made again, the keys checked against the project's sortable fields (a lost one
// dropped, the later ones moving up with their directions), a project whose only field is a
// picture shows no dialog, and the three keys the user chose shown again when the dialog
// opens the next time.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/DoingScope.h"
#include "Panovex/Sorting/SortDlg.h"
#include "Panovex/Sorting/SortInfoExt.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

namespace kvx::test::SortInfoTest {

struct SKey
{
    const char *name;
    bool ascending;
};

void setKeys(CSortInfo &settings, const SKey (&keys)[3])
{
    for (int slot = 0; slot < 3; ++slot)
        settings.setStrInfo(slot, QString::fromUtf8(keys[slot].name), keys[slot].ascending);
}

std::vector<std::pair<QString, bool>> keysOf(const CSortInfo &settings)
{
    std::vector<std::pair<QString, bool>> keys;
    for (int slot = 0; slot < 3; ++slot) {
        bool ascending = false;
        const QString &name = settings.getStrInfo(slot, ascending);
        keys.emplace_back(name, ascending);
    }
    return keys;
}

std::vector<std::pair<QString, bool>> expected(const SKey (&keys)[3])
{
    std::vector<std::pair<QString, bool>> out;
    for (const SKey &key : keys)
        out.emplace_back(QString::fromUtf8(key.name), key.ascending);
    return out;
}

TEST(SortInfo, KeysAreReadByPlaceAndAPlacePastTheKeysAnswersNoKeyAscending)
{
    CGeneratedChart org(6);
    ASSERT_TRUE(org.built);
    CSortInfo settings(org.project.Get());
    setKeys(settings, {{"Surname", false}, {"Title", true}, {"Department", false}});
    struct Case
    {
        int slot;
        const char *name;
        bool ascending;
    };
    const Case cases[] = {{0, "Surname", false}, {1, "Title", true}, {2, "Department", false},
                          {3, "", true},         {-1, "", true},     {1000, "", true}};
    for (const Case &c : cases) {
        bool ascending = !c.ascending;
        EXPECT_EQ(settings.getStrInfo(c.slot, ascending), QString::fromUtf8(c.name)) << c.slot;
        EXPECT_EQ(ascending, c.ascending) << c.slot;
    }
    // The named readers hand out the keys themselves.
    settings.getSecondStr() = QStringLiteral("Grade");
    settings.getThirdAscending() = true;
    EXPECT_EQ(settings.getFirstStr(), QStringLiteral("Surname"));
    EXPECT_FALSE(settings.getFirstAscending());
    EXPECT_EQ(settings.getSecondStr(), QStringLiteral("Grade"));
    EXPECT_TRUE(settings.getSecondAscending());
    EXPECT_EQ(settings.getThirdStr(), QStringLiteral("Department"));
    EXPECT_TRUE(settings.getThirdAscending());

    // Init empties the keys and makes the lists again; the further choices stay.
    settings.m_keyChoices << QStringLiteral("<Hierarchy Order>");
    settings.m_allFields << QStringLiteral("Not a field");
    settings.Init();
    EXPECT_TRUE(settings.IsSortEmpty());
    EXPECT_EQ(keysOf(settings), expected({{"", true}, {"", true}, {"", true}}));
    EXPECT_EQ(settings.m_allFields, CSortInfo(org.project.Get()).m_allFields);
    EXPECT_FALSE(settings.m_allFields.contains(QStringLiteral("Not a field")));
    EXPECT_EQ(settings.m_keyChoices, QStringList{QStringLiteral("<Hierarchy Order>")});
}

TEST(SortInfo, UpdateKeepsTheKeysThatAreStillSortableFieldsInTheirOrder)
{
    CGeneratedChart org(6);
    ASSERT_TRUE(org.built);
    {
        CDoingScope step(org.project.Get());
        org.NewFieldDef(5, "Photo");
    }
    struct Case
    {
        SKey keys[3];
        SKey after[3];
        const char *why;
    };
    const Case cases[] = {
        {{{"Surname", true}, {"Gone", false}, {"Title", false}},
         {{"Surname", true}, {"Title", false}, {"", true}},
         "a lost second key: the third moves up with its direction"},
        {{{"Gone", false}, {"Title", true}, {"Surname", false}},
         {{"Title", true}, {"Surname", false}, {"", true}},
         "a lost first key"},
        {{{"Gone", false}, {"Also gone", false}, {"Title", false}},
         {{"Title", false}, {"", true}, {"", true}},
         "two lost keys in a row"},
        {{{"Photo", false}, {"Title", false}, {"", true}},
         {{"Title", false}, {"", true}, {"", true}},
         "a picture field is no key"},
        {{{"title", false}, {"SURNAME", true}, {"Department", false}},
         {{"title", false}, {"SURNAME", true}, {"Department", false}},
         "found whatever the case, as the dialog finds them"},
        {{{"", false}, {"Title", false}, {"Surname", false}},
         {{"", true}, {"", true}, {"", true}},
         "an empty first key empties the rest"},
    };
    for (const Case &c : cases) {
        CSortInfoExt settings(org.project.Get());
        setKeys(settings, c.keys);
        settings.Update();
        EXPECT_EQ(keysOf(settings), expected(c.after)) << c.why;
        EXPECT_FALSE(settings.m_sortableFields.contains(QStringLiteral("Photo"))) << c.why;
        EXPECT_TRUE(settings.m_allFields.contains(QStringLiteral("Photo"))) << c.why;
    }
    CSortInfoExt none(nullptr);
    setKeys(none, {{"Surname", false}, {"Title", false}, {"", true}});
    none.Update();
    EXPECT_EQ(keysOf(none), expected({{"", true}, {"", true}, {"", true}}))
        << "without a project nothing is kept";
}

TEST(SortInfo, AProjectWhoseOnlyFieldIsAPictureShowsNoDialog)
{
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    {
        CDoingScope step(project.Get());
        XPtr<XChFieldDef> made;
        project->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        ASSERT_NE(field, nullptr);
        std::int32_t picture = 5;
        field->SetFieldValue(CFieldDef::tagSchema, &picture, 0);
        XVariant name;
        name.SetText(QStringLiteral("Photo"));
        field->SetValue(name);
    }
    zt::test::RecordingPrompter prompter;
    CSortInfo settings(project.Get());
    EXPECT_EQ(settings.m_allFields, QStringList{QStringLiteral("Photo")});
    EXPECT_TRUE(settings.m_sortableFields.isEmpty());
    EXPECT_EQ(settings.doSortDlgModal(nullptr, 0), zt::platform::IDCANCEL);
    EXPECT_EQ(prompter.ModalRuns(), 0);
    project->ClearHistory(true, true);
    project->Detach();
}

TEST(SortInfo, TheThreeKeysChosenComeBackWhenTheDialogOpensAgain)
{
    CGeneratedChart org(6);
    ASSERT_TRUE(org.built);
    CSortInfoExt settings(org.project.Get());
    zt::test::RecordingPrompter prompter;
    const QStringList chosen{QStringLiteral("Department"), QStringLiteral("Surname"),
                             QStringLiteral("First name")};
    prompter.OnModal([&chosen](QDialog &shownDialog) {
        auto &dialog = dynamic_cast<CSortDlg &>(shownDialog);
        for (int slot = 0; slot < 3; ++slot)
            dialog.KeyList(slot)->setCurrentIndex(dialog.KeyList(slot)->findText(chosen[slot]));
        static_cast<QAbstractButton *>(dialog.Control(CSortDlg::kSecondDescending))->click();
        dialog.accept();
    });
    ASSERT_EQ(settings.doSortDlgModal(nullptr), zt::platform::IDOK);
    std::vector<QString> shown;
    std::vector<int> directions;
    prompter.OnModal([&](QDialog &shownDialog) {
        auto &dialog = dynamic_cast<CSortDlg &>(shownDialog);
        for (int slot = 0; slot < 3; ++slot) {
            shown.push_back(dialog.KeyList(slot)->currentText());
            directions.push_back(dialog.Direction(slot));
        }
        // "<none>" for the second key: the second and third come back empty, although the
        // third list still shows a field.
        dialog.KeyList(1)->setCurrentIndex(0);
        EXPECT_EQ(dialog.KeyList(2)->currentText(), chosen[2]);
        dialog.accept();
    });
    ASSERT_EQ(settings.doSortDlgModal(nullptr), zt::platform::IDOK);
    EXPECT_EQ(shown, (std::vector<QString>(chosen.begin(), chosen.end())));
    EXPECT_EQ(directions, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(keysOf(settings),
              expected({{"Department", true}, {"", true}, {"", true}}));
}

} // namespace kvx::test::SortInfoTest
