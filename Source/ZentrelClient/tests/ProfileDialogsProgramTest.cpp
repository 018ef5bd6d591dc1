// The profile dialogs reached from the Profile panel in the program's own main window, over a
// generated chart: the panel's link opens Profile Settings for a new profile, which the user
// names and makes an HTML profile; Edit Current Profile renames it; Manage Profiles copies it;
// each change one undoable step that one Undo takes back, the panel's combo following.

#include "ProgramFrameTestSupport.h"

#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Profile/ProfilePanel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XIterator.h"
#include "TessarinEdit/View/ZTView.h"
#include "Widgora/Manage/ManageDialog.h"
#include "Widgora/Profiles/HtmlProfDlg.h"
#include "Widgora/Profiles/ProfileDlg.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace kvx::test::ProfileDialogsProgramTest {

class ProfileDialogsProgram : public CProgramFrameFixture
{
protected:
    CMainFrame *Main() const { return dynamic_cast<CMainFrame *>(main); }
    CProfilePanel *Panel() const
    {
        CZTPalette *palette = Main() ? Main()->GetPanel(CProfilePanel::kPaletteId) : nullptr;
        return palette ? dynamic_cast<CProfilePanel *>(palette->GetPaletteWnd()) : nullptr;
    }
    QString UndoText() const
    {
        QString text;
        CFrameToolbarHooks::UndoRedoTipText(CFrameToolbarHooks::kUndoCommand,
                                            &document->GetModel(), false, text);
        return text;
    }
    QStringList ProfileNames() const
    {
        QStringList names;
        auto *project = dynamic_cast<XChProject *>(document->GetModel().GetProject());
        XPtr<XIterator> profiles;
        if (project)
            project->GetProfiles(&profiles);
        if (!profiles)
            return names;
        profiles->Reset();
        for (XPtr<XObj> next; profiles->Next(next);) {
            auto *data = dynamic_cast<XDataUnknown *>(next.Get());
            XVariant name;
            if (data && data->GetValue(name))
                names << name.GetText();
        }
        return names;
    }
    QStringList ComboTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Panel()->Combo()->count(); ++i)
            texts << Panel()->Combo()->itemText(i);
        return texts;
    }
    void Undo()
    {
        ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
        QCoreApplication::processEvents();
    }
    /// The panel docked over the first chart, with a profile "Card" made through its link.
    void MakeCard(bool html)
    {
        ASSERT_NE(ShowPage(0), nullptr);
        ASSERT_TRUE(Main()->SendCommand(nmCommand::kPanelProfile));
        QCoreApplication::processEvents();
        ASSERT_NE(Panel(), nullptr);
        ASSERT_TRUE(Panel()->CreateLink()->isVisible());
        prompter.OnModal([html](QDialog &shown) {
            auto *settings = dynamic_cast<CProfileDlg *>(&shown);
            ASSERT_NE(settings, nullptr);
            EXPECT_EQ(settings->NameEdit()->text(), QStringLiteral("Profile1"));
            settings->NameEdit()->selectAll();
            QTest::keyClicks(settings->NameEdit(), QStringLiteral("Card"));
            if (html) {
                QTest::mouseClick(settings->KindButton(XProfile::eHtml), Qt::LeftButton);
                QTest::keyClicks(settings->HtmlPage()->TemplateEdit(),
                                 QStringLiteral("file:///srv/card.html"));
            }
            QTest::mouseClick(settings->OkButton(), Qt::LeftButton);
        });
        QTest::mouseClick(Panel()->CreateLink(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

TEST_F(ProfileDialogsProgram, TheLinkMakesAnHtmlProfileInOneStepThatUndoTakesBack)
{
    MakeCard(true);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(ProfileNames(), QStringList{"Card"});
    ASSERT_NE(Panel()->GetProfile(), nullptr);
    EXPECT_EQ(Panel()->GetProfile()->GetProfileKind(), ptHtml);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo New Profile"));
    EXPECT_EQ(ComboTexts(), QStringList{"Card"});
    Undo();
    EXPECT_TRUE(ProfileNames().isEmpty());
    EXPECT_TRUE(Panel()->CreateLink()->isVisible());
}

TEST_F(ProfileDialogsProgram, EditCurrentProfileRenamesTheProfileShownInOneStep)
{
    MakeCard(false);
    ASSERT_EQ(ProfileNames(), QStringList{"Card"});
    EXPECT_TRUE(Panel()->CanRunCommand(CProfilePanel::kEditCurrentProfile));
    prompter.OnModal([](QDialog &shown) {
        auto *settings = dynamic_cast<CProfileDlg *>(&shown);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->NameEdit()->text(), QStringLiteral("Card"));
        EXPECT_TRUE(settings->KindButton(XProfile::eStandard)->isChecked());
        settings->NameEdit()->selectAll();
        QTest::keyClicks(settings->NameEdit(), QStringLiteral("Staff card"));
        QTest::mouseClick(settings->OkButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(Panel()->RunCommand(CProfilePanel::kEditCurrentProfile));
    QCoreApplication::processEvents();
    EXPECT_EQ(ProfileNames(), QStringList{"Staff card"});
    EXPECT_EQ(ComboTexts(), QStringList{"Staff card"});
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Edit profile"));
    Undo();
    EXPECT_EQ(ProfileNames(), QStringList{"Card"});
    EXPECT_EQ(ComboTexts(), QStringList{"Card"}) << "the panel follows the undo";

    // Cancel changes nothing.
    prompter.OnModal([](QDialog &shown) { shown.reject(); });
    EXPECT_FALSE(Panel()->RunCommand(CProfilePanel::kEditCurrentProfile));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo New Profile"));
}

TEST_F(ProfileDialogsProgram, ManageProfilesCopiesAProfileInOneStep)
{
    MakeCard(false);
    prompter.OnModal([](QDialog &shown) {
        auto *manage = dynamic_cast<CManageDialog *>(&shown);
        ASSERT_NE(manage, nullptr);
        EXPECT_EQ(manage->windowTitle(), CManageDialog::TitleOf(CManageDialog::dtProfiles));
        ASSERT_EQ(manage->List()->GetItemCount(), 1);
        QTest::mouseClick(manage->Button(CManageDialog::kCopyId), Qt::LeftButton);
        QTest::mouseClick(manage->Button(CManageDialog::kCloseId), Qt::LeftButton);
    });
    ASSERT_TRUE(Panel()->RunCommand(CProfilePanel::kManageProfiles));
    QCoreApplication::processEvents();
    EXPECT_EQ(ProfileNames(), (QStringList{"Card", "Copy of Card"}));
    EXPECT_EQ(ComboTexts(), (QStringList{"Card", "Copy of Card"}));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Edit profile"));
    Undo();
    EXPECT_EQ(ProfileNames(), QStringList{"Card"});
}

} // namespace kvx::test::ProfileDialogsProgramTest
