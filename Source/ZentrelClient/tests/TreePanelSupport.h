#pragma once
// The tree panel's tests in the program's own window: the panel opened by its command as a
// user opens it, the rows of its outline, clicks on rows and buttons, rows dropped, the chart's
// boxes and undo steps read back.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Tree/TreeFrame.h"
#include "Panovex/Tree/TreeTexts.h"
#include "Panovex/Tree/TreeView.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/SysData/SysData.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Services/Comparer.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QDropEvent>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <memory>
#include <set>

namespace kvx::test::TreePanelTest {

/// The default printer for the length of a test: the user's choice of printer (LPDEST) set
/// to `name`, or taken away for none.
class CSomeDefaultPrinter
{
public:
    explicit CSomeDefaultPrinter(const char *name = "ZentrelTreeTestPrinter")
        : m_had(qEnvironmentVariableIsSet("LPDEST"))
        , m_before(qgetenv("LPDEST"))
    {
        if (name)
            qputenv("LPDEST", name);
        else
            qunsetenv("LPDEST");
        sm::TSysData::GetSigletonSysData().updatePrinterExisting();
    }
    ~CSomeDefaultPrinter()
    {
        if (m_had)
            qputenv("LPDEST", m_before);
        else
            qunsetenv("LPDEST");
        sm::TSysData::GetSigletonSysData().updatePrinterExisting();
    }

private:
    bool m_had;
    QByteArray m_before;
};


class TreePanel : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        ASSERT_TRUE(Press(nmCommand::kPanelTree));
        QCoreApplication::processEvents();
        auto *mainFrame = dynamic_cast<CMainFrame *>(main);
        ASSERT_NE(mainFrame, nullptr);
        CZTPalette *palette = mainFrame->GetPanel(CTreeFrame::kPaletteId);
        ASSERT_NE(palette, nullptr);
        panel = dynamic_cast<CTreeFrame *>(palette->GetPaletteWnd());
        ASSERT_NE(panel, nullptr) << "the tree panel is the outline, not a placeholder";
        tree = panel->getTreeView();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tree->RowCount() > 0; }, 3000));
        ASSERT_TRUE(tree->isVisible());
    }

    bool Press(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(this->frame);
        return main->SendCommand(command);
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
    /// Every row of the outline, depth first.
    std::vector<HTREEITEM> Rows(HTREEITEM under = CZTTreeGridWnd::TVI_ROOT)
    {
        std::vector<HTREEITEM> rows;
        if (const std::vector<HTREEITEM> *children = tree->Model().Children(under))
            for (HTREEITEM row : *children) {
                rows.push_back(row);
                for (HTREEITEM below : Rows(row))
                    rows.push_back(below);
            }
        return rows;
    }
    QString Text(HTREEITEM row, int column = 0)
    {
        QString text;
        tree->GetItemText(row, column, text);
        return text;
    }
    /// The row of a box with a manager box, subordinates of its own and a sibling after it.
    HTREEITEM MiddleRow()
    {
        for (HTREEITEM row : Rows())
            if (tree->GetTreeItemPosition(row) && tree->GetItemLevel(row) == 1 &&
                tree->ItemHasChildren(row) && tree->Model().Sibling(row, 1) &&
                tree->GetTreeItemPosition(tree->Model().Sibling(row, 1)))
                return row;
        return 0;
    }
    HTREEITEM LeafRow(HTREEITEM except = 0)
    {
        for (HTREEITEM row : Rows())
            if (row != except && tree->GetTreeItemPosition(row) && !tree->ItemHasChildren(row) &&
                tree->GetItemLevel(row) >= 2)
                return row;
        return 0;
    }
    /// A click on the row, shown first, as the user clicks it.
    void ClickRow(HTREEITEM row)
    {
        for (HTREEITEM above = tree->GetParentItem(row);
             above && above != CZTTreeGridWnd::TVI_ROOT; above = tree->GetParentItem(above))
            tree->Expand(above, CZTTreeGridWnd::expandExpand);
        const QModelIndex cell = tree->Model().IndexOf(row, 0);
        tree->scrollTo(cell);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualRect(cell).center());
        QCoreApplication::processEvents();
    }
    XChPosition *ActiveInChart()
    {
        CZTSelection *selection = view->GetSelection();
        auto *box = selection ? dynamic_cast<CZTGroupBox *>(selection->GetActiveElement())
                              : nullptr;
        return box ? box->GetXPosition() : nullptr;
    }
    /// The rebuild that follows a change has run.
    void Settle()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }
    void ClickButton(std::uint32_t command)
    {
        nmZTUI::ToolBar::CZTStaticToolBar *bar = panel->ToolBar();
        for (int at = 0; at < bar->GetButtonsCount(); ++at)
            if (bar->GetButtonCommand(at) == command) {
                ASSERT_TRUE(bar->GetButton(at)->isEnabled());
                QTest::mouseClick(bar->GetButton(at), Qt::LeftButton);
                Settle();
                return;
            }
        ADD_FAILURE() << "no button " << command;
    }
    /// Rows dragged onto `target`: the drop's answer.
    Qt::DropAction Drop(const std::vector<HTREEITEM> &dragged, HTREEITEM target,
                        Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        tree->selectionModel()->clearSelection();
        for (HTREEITEM row : dragged)
            tree->selectionModel()->select(tree->Model().IndexOf(row, 0),
                                           QItemSelectionModel::Select |
                                               QItemSelectionModel::Rows);
        std::unique_ptr<QMimeData> data(tree->MimeForSelectedRows());
        return data ? DropData(data.get(), target, keys) : Qt::IgnoreAction;
    }
    /// `data` dragged over the outline and dropped on `target`: the drop's answer.
    Qt::DropAction DropData(const QMimeData *data, HTREEITEM target,
                            Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const QModelIndex cell = tree->Model().IndexOf(target, 0);
        tree->scrollTo(cell);
        const QPointF at = tree->visualRect(cell).center();
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction | Qt::CopyAction, data,
                              Qt::LeftButton, keys);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::MoveAction | Qt::CopyAction, data,
                            Qt::LeftButton, keys);
        QApplication::sendEvent(tree->viewport(), &move);
        QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, keys);
        QApplication::sendEvent(tree->viewport(), &drop);
        Settle();
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    static XPtr<XChPosition> ManagerOf(XChPosition *position)
    {
        XPtr<XChPosition> manager;
        if (!position || !position->GetParentPastGroup(&manager))
            manager.Release();
        return manager;
    }

    CZentrelView *view = nullptr;
    CTreeFrame *panel = nullptr;
    CTreeView *tree = nullptr;
};

} // namespace kvx::test::TreePanelTest
