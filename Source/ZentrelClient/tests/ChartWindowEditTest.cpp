// The chart window's editing commands in the program's own window, each through the window's
// action or its key as a user reaches it: Undo and Redo name the step they would take and keep
// their key after a tab (the quick access bar's tip shows the same text without the
// ampersand); a position added at the selected box by its key, taken back and done again,
// gives the chart exactly as before and after; the key with another position tool current adds
// nothing; Select All selects every box; the ribbon's zoom box zooms the chart and gives it the
// keyboard focus, and a text that is no zoom changes nothing.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/tests/support/ProjectComparer.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/ValueEntry/ScaleHolderEx.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace kvx::test::ChartWindowEditTest {

class ChartWindowEdit : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetTessarin(), nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        view->setFocus();
        QCoreApplication::processEvents();
    }

    /// The action's text and state once the window updated it, as a menu shows them.
    QAction *Updated(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        main->Commands().UpdateAction(command);
        return main->Commands().FindAction(command);
    }
    bool Press(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        return main->SendCommand(command);
    }
    /// A key as the user types it into the chart window.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : main;
        const int passes = main->Commands().IdlePassCount();
        QTest::keyClick(target, key, modifiers);
        // The window's idle pass brings its actions' states up to date, as between two keys.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return main->Commands().IdlePassCount() > passes; }, 2000));
    }
    /// Every box node of the chart shown.
    std::vector<CZTGroupBox *> Boxes()
    {
        std::vector<CZTGroupBox *> boxes;
        CControllerChart::Elements(view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            7, &boxes);
        return boxes;
    }
    /// A click on the first box the window shows; false when none is in view.
    bool ClickABox()
    {
        for (CZTGroupBox *box : Boxes()) {
            CDRect rect = box->GetDrawRect();
            view->ABStoDP(rect);
            const QPoint centre(int((rect.left + rect.right) / 2),
                                int((rect.top + rect.bottom) / 2));
            if (!view->viewport()->rect().adjusted(10, 10, -10, -10).contains(centre))
                continue;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            QCoreApplication::processEvents();
            return view->GetHotBox() != nullptr;
        }
        return false;
    }
    std::vector<std::string> DifferencesFrom(const QString &other)
    {
        const QString copy = folder.filePath(QStringLiteral("document-now.ztx"));
        QFile::remove(copy);
        if (!document->SaveTemporaryCopy(copy))
            return {"the document's chart could not be written"};
        CProgramFrameWriterApp host;
        XPtr<CProject> now = engineRead(&host, copy);
        XPtr<CProject> then = engineRead(&host, other);
        if (!now || !then)
            return {"a chart did not read"};
        std::vector<std::string> differences =
            CProjectComparer::Differences(*now, *then, CComparerDrops::SaveAndOpenDates());
        now->ClearHistory(true, true);
        then->ClearHistory(true, true);
        return differences;
    }
    static QString KeyPart(QAction *action)
    {
        return QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    }

    /// A box of the chart shown: its position's and its manager's identifiers.
    struct SBoxLink
    {
        std::int32_t position, manager;
        bool operator==(const SBoxLink &) const = default;
    };
    static std::int32_t IdOf(XObj *object)
    {
        auto *persistent = dynamic_cast<XDataUnknown *>(object);
        return persistent ? persistent->GetId() : -1;
    }
    /// Every box the chart shows, with its manager, in the chart's order.
    std::vector<SBoxLink> Links()
    {
        std::vector<SBoxLink> links;
        for (CZTGroupBox *box : Boxes()) {
            XChPosition *position = box->GetXPosition();
            XPtr<XChPosition> manager;
            if (position)
                position->GetParent(&manager);
            links.push_back({IdOf(position), IdOf(manager.Get())});
        }
        return links;
    }

    CZentrelView *view = nullptr;
};

TEST_F(ChartWindowEdit, UndoAndRedoNameTheirStepAndKeepTheirKey)
{
    ASSERT_TRUE(undoNames(document->GetProject()).empty()) << "the chart opens without steps";
    QAction *undo = Updated(nmCommand::kEditUndo);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo \tCtrl+Z")) << "no step: no name";
    EXPECT_FALSE(undo->isEnabled());

    XChart *shown = view->GetXChart();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(document->GetModel().RenameChart(shown, QStringLiteral("Sales floor")));
    undo = Updated(nmCommand::kEditUndo);
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Rename chart\tCtrl+Z"));
    EXPECT_TRUE(undo->isEnabled());
    // Updated again, the key stays once after the tab.
    EXPECT_EQ(Updated(nmCommand::kEditUndo)->text(),
              QStringLiteral("&Undo Rename chart\tCtrl+Z"));
    // The quick access bar's button: the same text, its tip without the ampersand.
    QAction *quick = Updated(nmCommand::kQuickUndo);
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(quick->isEnabled());
    EXPECT_TRUE(quick->text().startsWith(QStringLiteral("&Undo Rename chart")));
    QString tip;
    ASSERT_TRUE(main->GetToolbarTipText(nmCommand::kQuickUndo, tip));
    EXPECT_EQ(tip, QStringLiteral("Undo Rename chart"));

    // Ctrl+Z takes the step back; Redo names it then.
    Type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(undoNames(document->GetProject()).empty());
    QAction *redo = Updated(nmCommand::kEditRedo);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->text(), QStringLiteral("&Redo Rename chart") + KeyPart(redo));
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_FALSE(Updated(nmCommand::kEditUndo)->isEnabled());
    EXPECT_EQ(Updated(nmCommand::kEditUndo)->text(), QStringLiteral("&Undo \tCtrl+Z"));
    // The redo key brings it again.
    QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : main,
                       QKeySequence(QKeySequence::Redo));
    QCoreApplication::processEvents();
    EXPECT_EQ(undoNames(document->GetProject()),
              std::vector<QString>{QStringLiteral("Rename chart")});
    EXPECT_EQ(Updated(nmCommand::kEditRedo)->text(), QStringLiteral("&Redo ") + KeyPart(redo));
}

TEST_F(ChartWindowEdit, APositionAddedByItsKeyUndoneAndRedoneGivesTheChartBeforeAndAfter)
{
    const std::vector<SBoxLink> before = Links();
    ASSERT_TRUE(ClickABox());
    // The key of Add Subordinate adds one subordinate to the selected box at once.
    Type(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    const std::vector<SBoxLink> after = Links();
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(undoNames(document->GetProject()),
              std::vector<QString>{QStringLiteral("Insert subordinate(s)")})
        << "the step is named after the tool";
    EXPECT_EQ(view->GetCurrentTool(), CT_SELECT) << "the select tool came back";

    Type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Links(), before);
    ASSERT_TRUE(Press(nmCommand::kEditRedo));
    EXPECT_EQ(Links(), after);
    // The quick access bar's Undo and Redo take the same steps.
    ASSERT_TRUE(Press(nmCommand::kQuickUndo));
    EXPECT_EQ(Links(), before);
    ASSERT_TRUE(Press(nmCommand::kQuickRedo));
    EXPECT_EQ(Links(), after);
    // The whole chart, as its file keeps it, is the one written after the insertion.
    const QString written = folder.filePath(QStringLiteral("after.ztx"));
    ASSERT_TRUE(document->SaveTemporaryCopy(written));
    // Writing the copy is no step: Ctrl+Z after it takes the insertion back.
    Type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Links(), before);
    ASSERT_TRUE(Press(nmCommand::kEditRedo));
    EXPECT_EQ(DifferencesFrom(written), std::vector<std::string>{});
}

TEST_F(ChartWindowEdit, TheAddKeyWithAnotherPositionToolCurrentAddsNothing)
{
    ASSERT_TRUE(ClickABox());
    ASSERT_TRUE(Press(nmCommand::kAddManager));
    QCoreApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), CT_NEW_MANAGER);
    const std::size_t boxes = Boxes().size();
    EXPECT_EQ(view->AddSubordinateAtHotBox(), int(CT_NEW_MANAGER));
    Type(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Boxes().size(), boxes);
    EXPECT_TRUE(undoNames(document->GetProject()).empty());
    EXPECT_EQ(view->GetCurrentTool(), CT_NEW_MANAGER) << "the tool stays";
    // Without a box selected nothing is added either.
    ASSERT_TRUE(Press(nmCommand::kSelectTool));
    QCoreApplication::processEvents();
    view->ClearSelection(true, true, false);
    EXPECT_EQ(view->AddAssistantAtHotBox(), 0);
    EXPECT_EQ(Boxes().size(), boxes);
}

TEST_F(ChartWindowEdit, SelectAllSelectsEveryBoxOfTheChart)
{
    QAction *all = Updated(nmCommand::kSelectAll);
    ASSERT_NE(all, nullptr);
    ASSERT_TRUE(all->isEnabled());
    all->trigger();
    QCoreApplication::processEvents();
    CZTSelection *selection = view->GetSelection();
    ASSERT_NE(selection, nullptr);
    std::size_t selected = 0;
    const std::vector<CZTGroupBox *> boxes = Boxes();
    for (CZTGroupBox *box : boxes)
        selected += selection->IsSelect(static_cast<const CZTElement *>(box)) ? 1 : 0;
    EXPECT_EQ(selected, boxes.size());
    EXPECT_GT(boxes.size(), 10u);
}

TEST_F(ChartWindowEdit, TheRibbonsZoomBoxZoomsTheChartAndGivesItTheFocus)
{
    auto *holder = dynamic_cast<nmZTUI::ToolBar::CScaleHolderEx *>(
        main->GetToolbarDataHolder(nmCommand::kZoomScale));
    ASSERT_NE(holder, nullptr);
    // The zoom box shows the chart's zoom and limits once the window updated its command.
    view->ZoomCommands().DoZoomToScale(0.75f, nullptr);
    Updated(nmCommand::kZoomScale);
    EXPECT_EQ(holder->GetScale(), 75);
    EXPECT_EQ(holder->GetMinScale(), 1);

    QLineEdit elsewhere(main);
    elsewhere.show();
    elsewhere.setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &elsewhere);
    ASSERT_TRUE(holder->OnTextFieldTextSet(main, QStringLiteral("150")));
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.5f);
    EXPECT_EQ(QApplication::focusWidget(), view) << "the focus is back on the chart";

    // Texts that are no zoom change nothing and say why.
    for (const QString &text : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-2"),
                                QStringLiteral("%150")}) {
        const std::size_t told = prompter.Prompts().size();
        holder->OnTextFieldTextSet(main, text);
        QCoreApplication::processEvents();
        EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.5f) << text.toStdString();
        EXPECT_EQ(prompter.Prompts().size(), told + 1) << text.toStdString();
    }
    checkedPrompts = prompter.Prompts().size();
}

} // namespace kvx::test::ChartWindowEditTest
