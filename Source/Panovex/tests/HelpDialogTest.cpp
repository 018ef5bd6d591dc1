// The dialog base: F1 and the caption's help button open the dialog's topic (its own id, the
// innermost global guard's, or 2), the anchors move the controls by their percentages, and a
// dialog with a placement key reopens where the user closed it, kept in the profile.

#include "RecordingHelpService.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Dialogs/MessageBoxPatcher.h"
#include "Panovex/Dialogs/ZTDialog.h"
#include "Panovex/Help/GlobalHelpId.h"
#include "Platform/Registry/AppProfile.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <optional>
#include <string>
#include <vector>

namespace kvx::test::HelpDialogTest {

/// A dialog with an edit and a button, placed by anchors; its own help id when given.
class CProbeDialog final : public CZTDialog
{
public:
    explicit CProbeDialog(std::optional<int> helpId = std::nullopt, const QString &key = {})
        : CZTDialog(900, nullptr, key)
        , m_helpId(helpId)
    {
        edit = new QLineEdit(this);
        edit->setGeometry(10, 10, 200, 24);
        button = new QPushButton(QStringLiteral("OK"), this);
        button->setGeometry(220, 160, 70, 28);
        resize(300, 200);
    }
    int GetHelpID() const override { return m_helpId ? *m_helpId : CZTDialog::GetHelpID(); }
    void DoAnchors() override
    {
        AddAnchor(edit, {0, 0}, {100, 0});
        AddAnchor(button, {100, 100}, {100, 100});
    }
    using CZTDialog::SetContextHelp;

    QLineEdit *edit = nullptr;
    QPushButton *button = nullptr;

private:
    std::optional<int> m_helpId;
};

/// F1 pressed in the dialog's edit; what the help was asked.
std::vector<std::string> helpOfF1(CProbeDialog &dialog)
{
    CRecordingHelpService help;
    dialog.show();
    dialog.edit->setFocus();
    QTest::keyClick(dialog.edit, Qt::Key_F1);
    return help.asked;
}

TEST(HelpDialog, F1InAChildEditOpensTheDialogsTopic)
{
    CProbeDialog own(159);
    EXPECT_EQ(helpOfF1(own), std::vector<std::string>{"topic 159"});
    EXPECT_TRUE(own.edit->text().isEmpty());

    CProbeDialog plain;
    EXPECT_EQ(helpOfF1(plain), std::vector<std::string>{"topic 2"})
        << "no own id and no guard: the help's first topic";

    CGlobalHelpId outer(100);
    CProbeDialog guarded;
    EXPECT_EQ(helpOfF1(guarded), std::vector<std::string>{"topic 100"});
    {
        CGlobalHelpId inner(200);
        EXPECT_EQ(helpOfF1(guarded), std::vector<std::string>{"topic 200"});
    }
    EXPECT_EQ(helpOfF1(guarded), std::vector<std::string>{"topic 100"});
}

TEST(HelpDialog, TheCaptionsHelpButtonOpensTheTopic)
{
    CProbeDialog dialog(248);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    CProbeDialog without;
    without.SetContextHelp(false);
    EXPECT_FALSE(without.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

    CRecordingHelpService help;
    dialog.show();
    QEvent enter(QEvent::EnterWhatsThisMode);
    QCoreApplication::sendEvent(&dialog, &enter);
    EXPECT_EQ(help.asked, std::vector<std::string>{"topic 248"});

    dialog.activateWindow();
    if (QTest::qWaitForWindowActive(&dialog, 1000)) {
        QEvent toApp(QEvent::EnterWhatsThisMode);
        QCoreApplication::sendEvent(qApp, &toApp);
        EXPECT_EQ(help.asked, (std::vector<std::string>{"topic 248", "topic 248"}))
            << "the application's what's-this request while the dialog is active";
    }
}

TEST(HelpDialog, AnchorsMoveTheCornersByTheirPercentages)
{
    CProbeDialog dialog;
    dialog.show();
    ASSERT_EQ(dialog.Anchors().Count(), 2u);
    dialog.resize(400, 250);
    EXPECT_EQ(dialog.edit->geometry(), QRect(10, 10, 300, 24)) << "widens with the dialog";
    EXPECT_EQ(dialog.button->geometry(), QRect(320, 210, 70, 28)) << "keeps to the corner";
    dialog.resize(300, 200);
    EXPECT_EQ(dialog.edit->geometry(), QRect(10, 10, 200, 24));
}

TEST(HelpDialog, TheMessageBoxPatcherNestsHarmlessly)
{
    zt::test::RecordingPrompter prompter;
    prompter.Script({zt::platform::IDOK});
    {
        CMessageBoxPatcher outer;
        CMessageBoxPatcher inner;
    }
    CMessageBoxPatcher after;
    EXPECT_EQ(zt::platform::prompter().Message(nullptr, "text", "caption", zt::platform::MB_OK,
                                               zt::platform::MB_ICONNONE),
              zt::platform::IDOK);
    EXPECT_EQ(prompter.Prompts().size(), 1u);
}

/// A profile of its own in a fresh configuration folder.
class DialogPlacement : public ::testing::Test
{
protected:
    DialogPlacement() { zt::platform::setProfileRegistryKey("Veltrane", "Zentrel Tests"); }
    ~DialogPlacement() override { zt::platform::setProfileRegistryKey({}, {}); }

    /// The rectangle `dialog` opens at, run modally; `moveTo` (when valid) is where the user
    /// leaves it before OK.
    QRect runAndLeave(CProbeDialog &dialog, const QRect &moveTo = {})
    {
        QRect opened;
        prompter.OnModal([&](QDialog &shown) {
            opened = shown.geometry();
            if (moveTo.isValid())
                shown.setGeometry(moveTo);
            shown.accept();
        });
        EXPECT_EQ(zt::platform::prompter().RunModal(&dialog), QDialog::Accepted);
        return opened;
    }

    zt::test::ScopedEnv config{"XDG_CONFIG_HOME", zt::test::makeTempFolder("config").toLocal8Bit()};
    zt::test::RecordingPrompter prompter;
};

TEST_F(DialogPlacement, ADialogWithAKeyReopensWhereItWasClosed)
{
    const QRect left(140, 90, 420, 260);
    QRect own;
    {
        CProbeDialog first(std::nullopt, QStringLiteral("PlacementProbe"));
        own = runAndLeave(first, left);
    }
    QByteArray stored;
    ASSERT_TRUE(zt::platform::getProfileBinary("ResizableDialogs", "PlacementProbe", stored));
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(own, left);

    CProbeDialog second(std::nullopt, QStringLiteral("PlacementProbe"));
    EXPECT_EQ(runAndLeave(second), left);
    EXPECT_EQ(second.edit->width(), 320) << "the anchors follow the restored size";

    CProbeDialog unkeyed;
    EXPECT_EQ(runAndLeave(unkeyed).size(), own.size()) << "a dialog without key: its own";
    EXPECT_EQ(prompter.ModalRuns(), 3);
}

} // namespace kvx::test::HelpDialogTest
