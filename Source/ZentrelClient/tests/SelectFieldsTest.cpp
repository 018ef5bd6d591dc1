// Select Fields: the field choice lists the project's field definitions, ticks those the
// document remembers, keeps a deleted definition out of sight and in the list, never returns a
// definition not stored yet and drops remembered ids of no definition; on OK the select tool
// selects the ticked fields in every box shown, and the next choice of the same document
// starts from them; Cancel changes nothing.

#include "SelectToolTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/SelectFieldsDialog.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::SelectFieldsTest {

class SelectFields : public CSelectToolTest
{
protected:
    static int Row(CSelectFieldsDialog &dialog, const QString &name)
    {
        for (int row = 0; row < dialog.CheckList()->count(); ++row)
            if (dialog.CheckList()->item(row)->text() == name)
                return row;
        return -1;
    }
    long IdOf(const QString &name)
    {
        CCmnFieldDefList list(org.Model().GetProject());
        const CCmnFieldDef *found = list.FindByName(name);
        return found ? found->getID() : -100;
    }
};

TEST_F(SelectFields, TheListShowsWhatItMayAndOKReturnsOnlyStoredTickedIds)
{
    CCmnFieldDefList definitions(org.Model().GetProject());
    ASSERT_GE(definitions.Items().size(), 3u);
    CCmnFieldDef *deleted = definitions.Items()[2].get();
    deleted->SetState(CCmnFieldDef::EState::Deleted);
    const QString deletedName = deleted->GetName();
    CCmnFieldDef &fresh = definitions.AddNew(QStringLiteral("Not stored yet"), 0);
    ASSERT_LT(fresh.getID(), 0);
    const long title = IdOf(QStringLiteral("Title"));
    const long name = IdOf(QStringLiteral("Name"));
    ASSERT_GE(title, 0);
    std::vector<long> ids{title, 999999};
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CSelectFieldsDialog &>(shown);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Fields"));
        EXPECT_EQ(Row(dialog, deletedName), -1) << "a deleted definition is not shown";
        ASSERT_GE(Row(dialog, QStringLiteral("Title")), 0);
        EXPECT_TRUE(dialog.GetCheck(Row(dialog, QStringLiteral("Title")))) << "remembered";
        EXPECT_FALSE(dialog.GetCheck(Row(dialog, QStringLiteral("Name"))));
        dialog.SetCheck(Row(dialog, QStringLiteral("Name")), true);
        dialog.SetCheck(Row(dialog, QStringLiteral("Not stored yet")), true);
        dialog.accept();
    });
    const std::size_t before = definitions.Items().size();
    CSelectFieldsDialog dialog(&definitions, &ids, view.get());
    ASSERT_EQ(zt::platform::prompter().RunModal(&dialog), QDialog::Accepted);
    std::sort(ids.begin(), ids.end());
    std::vector<long> expected{title, name};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected) << "stale and unstored ids are not returned";
    EXPECT_TRUE(std::any_of(definitions.Items().begin(), definitions.Items().end(),
                            [deleted](const auto &held) { return held.get() == deleted; }))
        << "the deleted one stays listed";
    EXPECT_NE(definitions.FindByName(QStringLiteral("Not stored yet")), nullptr);
    EXPECT_EQ(definitions.Items().size(), 4u) << "the unticked ones are taken out";
    EXPECT_LT(definitions.Items().size(), before);
}

TEST_F(SelectFields, TheTickedFieldsOfEveryBoxShownBecomeTheSelectionAndAreRemembered)
{
    const long title = IdOf(QStringLiteral("Title"));
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CSelectFieldsDialog &>(shown);
        dialog.SetCheck(Row(dialog, QStringLiteral("Title")), true);
        dialog.accept();
    });
    ASSERT_TRUE(selectTool(*view)->SelectFields());
    const CZTElementList &selected = view->GetSelection()->GetSelectionList();
    ASSERT_GE(selected.GetCount(), int(shown.size()));
    for (CZTElement *element : selected) {
        auto *field = dynamic_cast<CZTField *>(element);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(long(field->GetXField()->GetId()), title);
    }
    EXPECT_EQ(org.Model().RememberedFields(), std::vector<long>{title});

    // The next choice starts from it; Cancel keeps the selection and the remembered ids.
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CSelectFieldsDialog &>(shown);
        EXPECT_TRUE(dialog.GetCheck(Row(dialog, QStringLiteral("Title"))));
        dialog.reject();
    });
    const int count = view->GetSelection()->GetSelectionList().GetCount();
    EXPECT_FALSE(selectTool(*view)->SelectFields());
    EXPECT_EQ(view->GetSelection()->GetSelectionList().GetCount(), count);
    EXPECT_EQ(org.Model().RememberedFields(), std::vector<long>{title});
}

} // namespace kvx::test::SelectFieldsTest
