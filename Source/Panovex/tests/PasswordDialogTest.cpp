// The password prompt: a protected chart file written by the engine opens once the user types
// its password into the prompt the reader asks for; a wrong or empty password shows its
// message and the prompt stays; the user-name form hands the name and the password joined by
// carriage returns; Cancel refuses.

#include "TestChartApp.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/PasswordText.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Actions/ProjectProtection.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/Dialogs/PswdDlg.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>
#include <vector>

namespace kvx::test::PasswordDialogTest {

/// Types `text` into `edit` in place of what it holds.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void clickButton(QDialog &dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

/// A decryptor that records what it is handed and accepts one text.
class CRecordingDecryptor final : public XIFHolder::IDecryptor
{
public:
    explicit CRecordingDecryptor(QString accepted)
        : m_accepted(std::move(accepted))
    {}
    bool TryPassword(const QString &password) override
    {
        tried.push_back(password);
        return password == m_accepted;
    }
    std::vector<QString> tried;

private:
    QString m_accepted;
};

class PasswordDialog : public ::testing::Test
{
protected:
    /// The texts of the messages shown, in order.
    std::vector<QString> messages() const
    {
        std::vector<QString> texts;
        for (const auto &prompt : prompter.Prompts())
            texts.push_back(prompt.text);
        return texts;
    }

    CTestChartApp app;
    zt::test::RecordingPrompter prompter;
};

TEST_F(PasswordDialog, AProtectedChartFileOpensOnceTheRightPasswordIsTyped)
{
    const QString password = QStringLiteral("Board 2027");
    const std::wstring path =
        QDir(zt::test::makeTempFolder("protected")).filePath("org.ztx").toStdWString();
    {
        XPtr<CProject> project = CProject::MakeProject(&app);
        COrgGenerator generator(*project, 12);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        ASSERT_TRUE(kvxutils::SetProjectProtectType(project.Get(), kvxutils::fptPassword, nullptr));
        XVariant stored;
        nsAW::PreparePwd(password, stored);
        project->Parameters().SetParamValue(kvxutils::passwordBlockParameter, 0, stored);
        ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()), path.c_str(),
                                   ftCurrentChart, false),
                  0);
        project->ClearHistory(true, true);
    }

    bool stayedAfterWrong = false;
    bool stayedAfterEmpty = false;
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CPswdDlg &>(shown);
        EXPECT_EQ(dialog.TemplateId(), CPswdDlg::kPasswordTemplate);
        EXPECT_EQ(dialog.UserEdit(), nullptr);
        QLineEdit *edit = dialog.PasswordEdit();
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit->maxLength(), 64);
        typeInto(edit, QStringLiteral("wrong"));
        clickButton(dialog, QDialogButtonBox::Ok);
        stayedAfterWrong = dialog.isVisible();
        typeInto(edit, QString());
        clickButton(dialog, QDialogButtonBox::Ok);
        stayedAfterEmpty = dialog.isVisible();
        typeInto(edit, password);
        clickButton(dialog, QDialogButtonBox::Ok);
        if (dialog.isVisible())
            dialog.reject();
    });
    XProject *read = nullptr;
    const int result = XOpenProjectFile(&read, &app, path.c_str(), 0, -1);
    XPtr<CProject> opened;
    opened.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_TRUE(stayedAfterWrong);
    EXPECT_TRUE(stayedAfterEmpty);
    EXPECT_EQ(messages(), (std::vector<QString>{panovexString(CPswdDlg::kWrongPasswordText),
                                                panovexString(CPswdDlg::kEmptyPasswordText)}));
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(opened);
    opened->ClearHistory(true, true);
}

TEST_F(PasswordDialog, TheUserNameFormHandsNameAndPasswordJoinedByCarriageReturns)
{
    CRecordingDecryptor decryptor(QStringLiteral("u\rp\r"));
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CPswdDlg &>(shown);
        EXPECT_EQ(dialog.TemplateId(), CPswdDlg::kUserTemplate);
        ASSERT_NE(dialog.UserEdit(), nullptr);
        typeInto(dialog.UserEdit(), QStringLiteral("u"));
        typeInto(dialog.PasswordEdit(), QStringLiteral("x"));
        clickButton(dialog, QDialogButtonBox::Ok);
        typeInto(dialog.PasswordEdit(), QStringLiteral("p"));
        clickButton(dialog, QDialogButtonBox::Ok);
        if (dialog.isVisible())
            dialog.reject();
    });
    EXPECT_TRUE(app.runPswdDialog(&decryptor, XIFHolder::pdtUserAndPassword));
    EXPECT_EQ(decryptor.tried, (std::vector<QString>{"u\rx\r", "u\rp\r"}));
    EXPECT_EQ(messages(), std::vector<QString>{panovexString(CPswdDlg::kWrongUserText)});
}

TEST_F(PasswordDialog, AnEmptyPasswordNeverReachesTheDecryptorAndCancelRefuses)
{
    CRecordingDecryptor decryptor(QStringLiteral("secret"));
    prompter.OnModal([&](QDialog &shown) {
        clickButton(shown, QDialogButtonBox::Ok);
        EXPECT_TRUE(shown.isVisible());
        clickButton(shown, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(app.runPswdDialog(&decryptor, XIFHolder::pdtChartFile));
    EXPECT_TRUE(decryptor.tried.empty());
    EXPECT_EQ(messages(), std::vector<QString>{panovexString(CPswdDlg::kEmptyPasswordText)});
    EXPECT_EQ(panovexString(CPswdDlg::kEmptyPasswordText),
              QStringLiteral("Password cannot be empty."));
    EXPECT_FALSE(app.runPswdDialog(nullptr, XIFHolder::pdtChartFile)) << "nothing to try";
    EXPECT_EQ(prompter.ModalRuns(), 1);
}

} // namespace kvx::test::PasswordDialogTest
