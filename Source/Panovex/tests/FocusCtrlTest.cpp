// The focus-control registry: a widget registered twice by handle and unregistered once,
// the focus on a widget nobody registered, and an edit's control with and without a
// selection.

#include "Panovex/Controls/EditFocusCtrlImpl.h"
#include "Panovex/Controls/FocusCtrl.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace kvx::test::FocusCtrlTest {

using namespace kvx::FocusCtrl;

/// An edit's control the way a widget that holds an edit makes one.
class CEditCtrl : public CEditFocusCtrlImpl
{
public:
    explicit CEditCtrl(QWidget *edit) { SetEditWnd(edit); }
};

/// A window with a line edit and a text edit, shown so that focus can move.
struct CEditWindow
{
    QWidget window;
    QLineEdit *line = new QLineEdit(QStringLiteral("hello world"));
    QTextEdit *text = new QTextEdit(QStringLiteral("some text"));
    QLineEdit *other = new QLineEdit;

    CEditWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(line);
        layout->addWidget(text);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST(FocusCtrlTest, RegisteringTwiceByHandleAndUnregisteringOnceRemovesBoth)
{
    QWidget first;
    QWidget second;
    const std::size_t before = GetFocusCtrlList().size();
    RegisterFocusCtrl(&first, true);
    RegisterFocusCtrl(&second, true);
    RegisterFocusCtrl(&first, true);
    ASSERT_EQ(GetFocusCtrlList().size(), before + 3);

    RegisterFocusCtrl(&first, false);
    ASSERT_EQ(GetFocusCtrlList().size(), before + 1);
    EXPECT_EQ(GetFocusCtrlList().back()->getHWND(), &second);

    RegisterFocusCtrl(&second, false);
    EXPECT_EQ(GetFocusCtrlList().size(), before);
}

TEST(FocusCtrlTest, AnInterfaceEntryLeavesOnceAndStaysTheCallers)
{
    QLineEdit edit;
    CEditCtrl ctrl(&edit);
    const std::size_t before = GetFocusCtrlList().size();
    RegisterFocusCtrl(&ctrl, true);
    RegisterFocusCtrl(&ctrl, true);
    RegisterFocusCtrl(&ctrl, false);
    ASSERT_EQ(GetFocusCtrlList().size(), before + 1);
    EXPECT_EQ(GetFocusCtrlList().back(), &ctrl);
    RegisterFocusCtrl(&ctrl, false);
    EXPECT_EQ(GetFocusCtrlList().size(), before);
    EXPECT_EQ(ctrl.getHWND(), &edit); // still alive and whole
}

TEST(FocusCtrlTest, TheFocusFindsOnlyARegisteredWidget)
{
    CEditWindow w;
    RegisterFocusCtrl(w.line, true);
    CEditCtrl textCtrl(w.text);
    RegisterFocusCtrl(&textCtrl, true);

    w.other->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.other);
    EXPECT_EQ(GetFocusCtrl(), nullptr);

    w.line->setFocus();
    QApplication::processEvents();
    ASSERT_NE(GetFocusCtrl(), nullptr);
    EXPECT_EQ(GetFocusCtrl()->getHWND(), w.line);
    // A control registered by handle enables nothing.
    EXPECT_FALSE(GetFocusCtrl()->IsCopyEnabled());
    EXPECT_FALSE(GetFocusCtrl()->IsPasteEnabled());

    w.text->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(GetFocusCtrl(), &textCtrl);

    RegisterFocusCtrl(w.line, false);
    RegisterFocusCtrl(&textCtrl, false);
}

TEST(FocusCtrlTest, AnEditCopiesCutsAndDeletesOnlyASelectionAndAlwaysPastes)
{
    QLineEdit line(QStringLiteral("hello world"));
    QTextEdit text(QStringLiteral("some text"));
    QApplication::clipboard()->clear();
    for (QWidget *edit : {static_cast<QWidget *>(&line), static_cast<QWidget *>(&text)}) {
        SCOPED_TRACE(edit->metaObject()->className());
        CEditCtrl ctrl(edit);
        // The caret at the start, nothing selected.
        if (edit == &line)
            line.setCursorPosition(0);
        else
            text.moveCursor(QTextCursor::Start);
        EXPECT_FALSE(ctrl.IsCopyEnabled());
        EXPECT_FALSE(ctrl.IsCutEnabled());
        EXPECT_FALSE(ctrl.IsDelEnabled());
        EXPECT_TRUE(ctrl.IsPasteEnabled());
        // Delete without a selection removes nothing.
        ctrl.Delete();
        EXPECT_EQ(edit == &line ? line.text() : text.toPlainText().left(11),
                  edit == &line ? QStringLiteral("hello world") : QStringLiteral("some text"));
    }

    CEditCtrl lineCtrl(&line);
    line.setSelection(0, 5);
    EXPECT_TRUE(lineCtrl.IsCopyEnabled());
    EXPECT_TRUE(lineCtrl.IsCutEnabled());
    EXPECT_TRUE(lineCtrl.IsDelEnabled());
    lineCtrl.Cut();
    EXPECT_EQ(line.text(), QStringLiteral(" world"));
    line.setCursorPosition(line.text().size());
    lineCtrl.Paste();
    EXPECT_EQ(line.text(), QStringLiteral(" worldhello"));
    line.setSelection(0, 6);
    lineCtrl.Delete();
    EXPECT_EQ(line.text(), QStringLiteral("hello"));

    CEditCtrl textCtrl(&text);
    QTextCursor cursor = text.textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    text.setTextCursor(cursor);
    EXPECT_TRUE(textCtrl.IsCopyEnabled());
    textCtrl.Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("some"));
    textCtrl.Delete();
    EXPECT_EQ(text.toPlainText(), QStringLiteral(" text"));
}

} // namespace kvx::test::FocusCtrlTest
