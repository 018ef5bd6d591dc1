// "E-mail Format" as a user meets it in "Define Fields": a click on the format cell of an
// e-mail field opens the choice of the primary address over the dialog's copies; the list
// leaves deleted fields out and opens at the primary one (the first when none is); the keys
// choose, OK stores the choice in the copies, the choice left as it was and Cancel change
// nothing.

#include "FieldDefsProject.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/Dialogs/PrimaryEmail.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <memory>

namespace kvx::test {
namespace {

using EState = CCmnFieldDef::EState;

class PrimaryEmail : public FieldDefsProject
{
protected:
    void Open()
    {
        list = std::make_unique<CCmnFieldDefList>(static_cast<XProject *>(project.Get()));
        dialog = std::make_unique<CGridDefineLabels>(*list, nullptr, nullptr, nullptr, nullptr);
        dialog->show();
        QCoreApplication::processEvents();
    }
    long RowOf(const QString &name)
    {
        CFldTblNew &table = *dialog->Table();
        for (long row = 0; row < table.GetRowCount(); ++row)
            if (CCmnFieldDef *field = table.GetRowFieldDef(row); field && field->GetName() == name)
                return row;
        return -1;
    }
    /// The user clicks the format cell of `name`'s row.
    void ClickFormat(const QString &name)
    {
        CFldTblNew &table = *dialog->Table();
        const QModelIndex at = table.model()->index(int(RowOf(name)), int(CFldTblNew::colFormat));
        ASSERT_TRUE(at.isValid()) << name.toStdString();
        table.scrollTo(at);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(at).center());
        QCoreApplication::processEvents();
    }
    bool Primary(const QString &name)
    {
        bool primary = false;
        list->FindByName(name)->isEmail(&primary);
        return primary;
    }
    EState State(const QString &name) { return list->FindByName(name)->GetState(); }

    zt::test::RecordingPrompter prompter;
    std::unique_ptr<CCmnFieldDefList> list;
    std::unique_ptr<CGridDefineLabels> dialog;
};

TEST_F(PrimaryEmail, TheFormatCellOfAnEMailFieldChoosesThePrimaryAddress)
{
    const QString office = QStringLiteral("Office Mail"), home = QStringLiteral("Home Mail");
    const struct
    {
        const char *what;
        bool homePrimaryBefore; ///< else none is primary
        int downKeys;           ///< Down presses on the list before the button
        bool ok;                ///< else Cancel
        int shownAt;            ///< the entry the list opens at
        bool officeAfter, homeAfter;
        bool changed;           ///< the copies marked changed
        bool accepted;          ///< the dialog's answer
    } cases[] = {
        {"none primary: the first chosen, OK makes it primary", false, 0, true, 0, true, false, true, true},
        {"none primary: the second chosen by the keys", false, 1, true, 0, false, true, true, true},
        {"the primary one kept: nothing changes", true, 0, true, 1, false, true, false, false},
        {"another chosen: the former one loses the mark", true, -1, true, 1, true, false, true, true},
        {"Cancel after a choice changes nothing", false, 1, false, 0, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        MakeField(QStringLiteral("Department"), 0x101);
        MakeField(office, 0xD01);
        CFieldDef *homeField = MakeField(home, 0xD01);
        if (c.homePrimaryBefore) {
            // The chart's primary address, as a former "Define Fields" wrote it.
            CDoingScope step(project.Get());
            XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mMailOption);
            flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mMailOption);
            homeField->SetProp(&flag);
        }
        Open();
        ASSERT_EQ(Primary(home), c.homePrimaryBefore);
        int shownAt = -2, entries = 0;
        bool accepted = false;
        prompter.OnModal([&](QDialog &shown) {
            auto &choice = dynamic_cast<CPrimaryEmail &>(shown);
            CZTComboBox *box = choice.List();
            shownAt = box->currentIndex();
            entries = box->count();
            box->setFocus();
            for (int i = 0; i < c.downKeys; ++i)
                QTest::keyClick(box, Qt::Key_Down);
            for (int i = 0; i < -c.downKeys; ++i)
                QTest::keyClick(box, Qt::Key_Up);
            choice.findChild<QPushButton *>(c.ok ? QStringLiteral("button1")
                                                 : QStringLiteral("button2"))
                ->click();
            accepted = shown.result() == QDialog::Accepted;
        });
        ClickFormat(office);
        prompter.OnModal({});
        EXPECT_EQ(entries, 2) << "the two e-mail fields, no other";
        EXPECT_EQ(shownAt, c.shownAt);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(Primary(office), c.officeAfter);
        EXPECT_EQ(Primary(home), c.homeAfter);
        const EState expected = c.changed ? EState::Changed : EState::Unchanged;
        EXPECT_EQ(State(c.officeAfter || !c.changed ? office : home), expected);
        EXPECT_EQ(State(QStringLiteral("Department")), EState::Unchanged);
        dialog.reset();
        TearDown();
    }
}

TEST_F(PrimaryEmail, ADeletedEMailFieldIsNotListed)
{
    MakeField(QStringLiteral("Office Mail"), 0xD01);
    MakeField(QStringLiteral("Old Mail"), 0xD01);
    Open();
    CFldTblNew &table = *dialog->Table();
    CCmnFieldDef *old = list->FindByName(QStringLiteral("Old Mail"));
    ASSERT_NE(old, nullptr);
    const long row = RowOf(QStringLiteral("Old Mail"));
    table.SetCurrentCell(row, CFldTblNew::colName, 0);
    table.SelectRow(row, true);
    prompter.Script({zt::platform::IDYES});
    dialog->Button(CGridDefineLabels::kDeleteId)->click();
    ASSERT_EQ(old->GetState(), EState::Deleted);
    QStringList shown;
    prompter.OnModal([&](QDialog &dialogShown) {
        auto &choice = dynamic_cast<CPrimaryEmail &>(dialogShown);
        for (int i = 0; i < choice.List()->count(); ++i)
            shown << choice.List()->itemText(i);
        dialogShown.reject();
    });
    ClickFormat(QStringLiteral("Office Mail"));
    prompter.OnModal({});
    EXPECT_EQ(shown, QStringList{QStringLiteral("Office Mail")});
    EXPECT_EQ(prompter.ModalRuns(), 1);
}

} // namespace
} // namespace kvx::test
