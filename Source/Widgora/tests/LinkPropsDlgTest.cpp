// The hyperlink properties dialog: a link made one line by its break rules, a title's breaks
// shown as backslash and n and given back as breaks, a fixed title never changed, and "..."
// taking an existing file chosen in the program's open dialog as the link.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Controls/XCoolBtn.h"
#include "Panovex/Controls/ZTContextMenuPopupExt.h"
#include "Panovex/FileDialogs/ZTFileDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Widgora/Links/LinkBreaks.h"
#include "Widgora/Links/LinkPropsDlg.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::LinkPropsDlgTest {

TEST(LinkBreaks, ABreakBetweenLettersIsOneBlankBesideABlankOrAtAnEndItGoes)
{
    struct SRow
    {
        const char *link;
        const char *oneLine;
    };
    const SRow rows[] = {
        {"http://example.org/a\r\nb", "http://example.org/a b"},
        {"http://example.org/a \r\nb", "http://example.org/a b"},
        {"http://example.org/a\r\n b", "http://example.org/a b"},
        {"http://example.org/a\r\n", "http://example.org/a"},
        {"\r\nhttp://example.org/a", "http://example.org/a"},
        {"one\ntwo", "one two"},            // a break as this system's texts keep it
        {"one\r\n\r\ntwo", "one two"},      // two breaks in a row give one blank
        {"a\rb", "ab"},                     // a lone carriage return goes
        {"C:/Charts/plan.ztx", "C:/Charts/plan.ztx"},
    };
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.link);
        EXPECT_EQ(nmLinkBreaks::OneLineLink(QString::fromUtf8(row.link)),
                  QString::fromUtf8(row.oneLine));
    }
}

TEST(LinkBreaks, ATitlesBreaksShowAsBackslashNAndComeBackAsTheBreaksItHad)
{
    const QString windows = QStringLiteral("Sales\r\nNorth");
    EXPECT_EQ(nmLinkBreaks::ShownTitle(windows), QStringLiteral("Sales\\nNorth"));
    // Left as shown, the title is the one given (its breaks untouched).
    EXPECT_EQ(nmLinkBreaks::EditedTitle(windows, QStringLiteral("Sales\\nNorth")), windows);
    EXPECT_EQ(nmLinkBreaks::EditedTitle(windows, QStringLiteral("Sales\\nSouth")),
              QStringLiteral("Sales\r\nSouth"));
    EXPECT_EQ(nmLinkBreaks::EditedTitle(QStringLiteral("Sales\nNorth"),
                                        QStringLiteral("Sales\\nEast")),
              QStringLiteral("Sales\nEast"));
}

class LinkPropsDlg : public ::testing::Test
{
protected:
    zt::test::RecordingPrompter prompter;
};

TEST_F(LinkPropsDlg, OkGivesBackTheLinkAndTheTitleCancelChangesNeither)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        QString link = QStringLiteral("http://example.org/sales\r\nteam");
        QString title = QStringLiteral("Sales\r\nNorth");
        QString shownLink;
        QString shownTitle;
        prompter.OnModal([&](QDialog &shown) {
            auto &dialog = dynamic_cast<CLinkPropsDlg &>(shown);
            shownLink = dialog.LinkEdit()->text();
            shownTitle = dialog.TitleEdit()->text();
            EXPECT_TRUE(dialog.TitleEdit()->isEnabled());
            EXPECT_EQ(dialog.BrowseButton()->toolTip(),
                      QStringLiteral("Click here to browse linked file"));
            dialog.LinkEdit()->setText(QStringLiteral("https://example.org/north"));
            dialog.TitleEdit()->setText(QStringLiteral("Sales\\nNorth East"));
            ok ? dialog.accept() : dialog.reject();
        });
        EXPECT_EQ(ShowLinkPropsDlg(link, title, false), ok);
        EXPECT_EQ(shownLink, QStringLiteral("http://example.org/sales team"));
        EXPECT_EQ(shownTitle, QStringLiteral("Sales\\nNorth"));
        EXPECT_EQ(link, ok ? QStringLiteral("https://example.org/north")
                           : QStringLiteral("http://example.org/sales\r\nteam"));
        EXPECT_EQ(title, ok ? QStringLiteral("Sales\r\nNorth East") : QStringLiteral("Sales\r\nNorth"));
    }
}

TEST_F(LinkPropsDlg, AFixedTitleIsShownDisabledAndNeverChanged)
{
    QString link = QStringLiteral("http://example.org");
    QString title = QStringLiteral("=Name");
    bool disabled = false;
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CLinkPropsDlg &>(shown);
        disabled = !dialog.TitleEdit()->isEnabled();
        dialog.TitleEdit()->setText(QStringLiteral("typed anyway"));
        dialog.accept();
    });
    EXPECT_TRUE(ShowLinkPropsDlg(link, title, true));
    EXPECT_TRUE(disabled);
    EXPECT_EQ(title, QStringLiteral("=Name"));
}

TEST_F(LinkPropsDlg, BrowseTakesTheFileChosenAsTheLinkAndKeepsTheTypedTitle)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = QDir(folder.path()).filePath(QStringLiteral("plan.ztx"));
    {
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("chart");
    }
    CZTFileDialogFactory factory;
    IFileDialogFactory *former = setFileDialogFactory(&factory);
    QString fileDialogTitle;
    prompter.OnModal([&](QDialog &shown) {
        if (auto *files = dynamic_cast<CZTFileDialog *>(&shown)) {
            fileDialogTitle = files->windowTitle();
            files->NavigatePath(folder.path());
            files->SetFileNameText(QStringLiteral("plan.ztx"));
            QTest::mouseClick(files->SubmitButton(), Qt::LeftButton, {}, QPoint(10, 10));
            QApplication::processEvents();
            if (files->isVisible()) {
                ADD_FAILURE() << "the open dialog refused the file";
                files->reject();
            }
            return;
        }
        auto &dialog = dynamic_cast<CLinkPropsDlg &>(shown);
        dialog.TitleEdit()->setText(QStringLiteral("The plan"));
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(dialog.TitleEdit()->text(), QStringLiteral("The plan"));
        dialog.accept();
    });
    QString link;
    QString title;
    EXPECT_TRUE(ShowLinkPropsDlg(link, title, false));
    setFileDialogFactory(former);
    EXPECT_EQ(fileDialogTitle, QStringLiteral("Insert Link"));
    EXPECT_EQ(link, chosen);
    EXPECT_EQ(title, QStringLiteral("The plan"));
}

} // namespace kvx::test::LinkPropsDlgTest
