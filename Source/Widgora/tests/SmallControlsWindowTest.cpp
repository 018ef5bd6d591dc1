// The layout dialog and the label editor in real windows on an X server: the user double-clicks
// a member's share in "Composite Profile Layout", types a new share, presses Return and OK, and
// the profile's copy holds it; the user clicks into a label editor, types and presses Enter,
// and the owner gets the commit while the editor hides. Runs only on the xcb platform (ctest's
// WidgoraSmallControlsWindow runs it under a virtual X server).

#include "ProfileLayoutProject.h"

#include "Panovex/Grid/GridModel.h"
#include "Widgora/Edits/AutoRemoveEdit.h"
#include "Widgora/Profiles/LayoutListCtrl.h"
#include "Widgora/Profiles/ProfileLayoutCopy.h"
#include "Widgora/Profiles/ProfileLayoutDlg.h"

#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace kvx::test::SmallControlsWindowTest {

class SmallControlsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            if (std::getenv("ZT_WINDOW_TEST"))
                FAIL() << "the window test runs on the xcb platform";
            GTEST_SKIP() << "needs real windows (ctest -R WidgoraSmallControlsWindow)";
        }
    }
};

TEST_F(SmallControlsWindow, AShareTypedInTheLayoutDialogReachesTheCopyAtOk)
{
    ProfileLayoutProject project;
    CProfile *composite = project.MakeProfile(QStringLiteral("Overview"));
    CProfile *member = project.MakeProfile(QStringLiteral("Contact"));
    project.AddMember(composite, member, 50);
    CProfileLayoutCopy copy(composite);
    copy.AddCompViewType(IProfileLayout::kFixedWidths);
    CProfileLayoutDlg dialog(&copy, project.project.Get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    CLayoutListCtrl &list = *dialog.List();
    ASSERT_EQ(list.GetItemCount(), 1);
    const QRect cell = list.visualRect(list.Model().index(0, 1));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    auto *editor = qobject_cast<QLineEdit *>(list.GetEditControl());
    ASSERT_TRUE(editor) << "a double click opens the share for editing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("35"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.GetEditControl() == nullptr; }));
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("35 %"));
    EXPECT_TRUE(dialog.isVisible()) << "Return ended the edit, not the dialog";
    EXPECT_EQ(copy.GetCompViewWidth(member->GetId()), 50);
    auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(copy.GetCompViewWidth(member->GetId()), 35);
}

TEST_F(SmallControlsWindow, EnterCommitsTheLabelEditorAndHidesIt)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLineEdit(&dialog);
    auto *edit = new CAutoRemoveEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(ok);
    std::vector<QString> committed;
    QObject::connect(edit, &CAutoRemoveEdit::autoEditDone, &dialog,
                     [&](EAutoEditAction action, QWidget *from, int *) {
                         if (action == EAutoEditAction::Commit)
                             committed.push_back(static_cast<QLineEdit *>(from)->text());
                     });
    edit->setText(QStringLiteral("Sales"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral(" East"));
    QTest::keyClick(edit, Qt::Key_Enter);
    QApplication::processEvents();
    EXPECT_EQ(committed, std::vector<QString>{QStringLiteral("Sales East")});
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(dialog.isVisible()) << "Enter belonged to the editor, not the default button";
}

} // namespace kvx::test::SmallControlsWindowTest
