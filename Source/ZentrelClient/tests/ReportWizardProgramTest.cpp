// The report settings sheet in the program's own window: the Reports panel's New Report runs
// it on a new report's edit copy; the user names the report, adds two columns, drags the
// second above the first, groups by department with the count after grouping and presses OK:
// the panel lists the report, its definition has the columns and the group as chosen, and one
// Undo takes the whole report away. Manage Reports opens the manage dialog: the second report
// moved up is one step, listed so by the panel, and its Undo puts it back.

#include "ReportsPanelFixture.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Widgora/Manage/ManageDialog.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/Holders/XReportsHolder.h"
#include "TessarinEdit/View/ZTView.h"
#include "Widgora/ReportWizard/RepAvailList.h"
#include "Widgora/ReportWizard/RepGroupPg.h"
#include "Widgora/ReportWizard/RepSelFieldsPg.h"
#include "Widgora/ReportWizard/RepSelectList.h"
#include "Widgora/ReportWizard/ReportFields.h"
#include "Widgora/ReportWizard/ReportWizard.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"

#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace kvx::test::ReportWizardProgramTest {

using namespace reports_chart;

class ReportWizardProgram : public CReportsPanelFixture
{
protected:
    void SetUp() override
    {
        OpenWithReportsPanel(12, 1);
    }
    QStringList Listed() const
    {
        QStringList names;
        for (int i = 0; i < panel->GetCombo()->count(); ++i)
            names << panel->GetCombo()->itemText(i);
        return names;
    }
    static void Click(QWidget *in, unsigned id)
    {
        auto *button = in->findChild<QAbstractButton *>(QString::number(id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
        QTest::mouseClick(button, Qt::LeftButton, {},
                          radio ? QPoint(6, button->height() / 2) : button->rect().center());
    }
    static void AddField(CRepSelFieldsPg &page, const QString &name)
    {
        CRepAvailList *grid = page.AvailableGrid();
        for (long row = 0; row < grid->GetRowCount(); ++row) {
            QString text;
            grid->GetInnerText(0, row, text);
            if (text == name) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->Model().index(int(row), 0)).center());
                Click(&page, CRepSelFieldsPg::kAddId);
                return;
            }
        }
        ADD_FAILURE() << "no available field " << name.toStdString();
    }
    /// The user's drag of column `from` onto column `onto` of the columns grid.
    static void Drag(CRepSelectList &grid, long from, long onto)
    {
        std::unique_ptr<QMimeData> data(grid.DragData(from));
        ASSERT_NE(data, nullptr);
        const QPoint at = grid.visualRect(grid.Model().index(int(onto), 0)).center();
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid.viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid.viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
};

TEST_F(ReportWizardProgram, NewReportIsDefinedInTheSheetAndOneUndoTakesItAway)
{
    EXPECT_TRUE(panel->IsCommandEnabled(CReportPanel::cmdCreateReport));
    EXPECT_TRUE(panel->IsCommandEnabled(CReportPanel::cmdEditReport));
    EXPECT_TRUE(panel->IsCommandEnabled(CReportPanel::cmdManageReports));
    const QStringList before = Listed();
    ASSERT_EQ(before, (QStringList{QString::fromLatin1(kFirstReport),
                                   QString::fromLatin1(kSecondReport)}));

    bool sheetShown = false;
    prompter.OnModal([&](QDialog &dialog) {
        auto *sheet = dynamic_cast<CReportWizard *>(&dialog);
        ASSERT_NE(sheet, nullptr) << "the report settings sheet";
        sheetShown = true;
        CRepSelFieldsPg &fields = *sheet->SelectFieldsPage();
        auto *name = fields.findChild<QLineEdit *>(QString::number(CRepSelFieldsPg::kNameId));
        ASSERT_NE(name, nullptr);
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Staff"));
        AddField(fields, QStringLiteral("Name"));
        AddField(fields, QStringLiteral("Title"));
        Drag(*fields.SelectedGrid(), 1, 0);
        ASSERT_TRUE(sheet->SetActivePage(sheet->GroupPage()));
        CRepGroupPg &groups = *sheet->GroupPage();
        const auto department = groups.Tree()->findItems(QStringLiteral("Department"),
                                                         Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(department.size(), 1);
        groups.Tree()->setCurrentItem(department.front());
        Click(&groups, CRepGroupPg::kAddId);
        Click(&groups, CRepGroupPg::kAfterId);
        Click(sheet, CExtPropertySheet::kOkId);
    });
    ASSERT_TRUE(panel->RunCommand(CReportPanel::cmdCreateReport));
    Settle();
    ASSERT_TRUE(sheetShown);
    EXPECT_EQ(prompter.ModalResults(), std::vector<int>{QDialog::Accepted});
    EXPECT_TRUE(Listed().contains(QStringLiteral("Staff")));

    XReportsHolder holder;
    XProject *project = document->GetModel().GetProject();
    holder.LoadReports(project, -1);
    CReportWrap *staff = nullptr;
    for (int i = 0; i < holder.GetSize(); ++i)
        if (holder.CopyAt(i)->m_name == QStringLiteral("Staff"))
            staff = holder.CopyAt(i);
    ASSERT_NE(staff, nullptr);
    ASSERT_EQ(staff->m_selected.size(), 2u);
    EXPECT_EQ(staff->m_selected[0].m_caption, QStringLiteral("Title"));
    EXPECT_EQ(staff->m_selected[1].m_caption, QStringLiteral("Name"));
    ASSERT_EQ(staff->m_groups.size(), 1u);
    EXPECT_EQ(nmReportFields::FieldName(staff->m_groups[0]->m_field.Get()),
              QStringLiteral("Department"));
    EXPECT_EQ(staff->m_groups[0]->m_groupType, 2) << "the count after grouping";

    EXPECT_EQ(UndoText(), QStringLiteral("Undo Create report")) << "the new report, shown";
    ASSERT_TRUE(main->SendCommand(CFrameToolbarHooks::kUndoCommand));
    Settle();
    EXPECT_EQ(Listed(), before) << "one Undo takes the whole report away";
}

TEST_F(ReportWizardProgram, ManageReportsMovesTheSecondReportUpInOneStepThatUndoTakesBack)
{
    ASSERT_TRUE(panel->IsCommandEnabled(CReportPanel::cmdManageReports));
    const QStringList before = Listed();
    ASSERT_EQ(before, (QStringList{QString::fromLatin1(kFirstReport),
                                   QString::fromLatin1(kSecondReport)}));
    QString title;
    QStringList shownInDialog;
    prompter.OnModal([&](QDialog &dialog) {
        auto *manage = dynamic_cast<CManageDialog *>(&dialog);
        ASSERT_NE(manage, nullptr) << "the manage dialog";
        title = manage->windowTitle();
        for (int i = 0; i < manage->List()->GetItemCount(); ++i)
            shownInDialog << manage->List()->GetItemText(i, 0);
        manage->List()->clearSelection();
        manage->List()->SetItemState(1, nsListView::kStateSelected, nsListView::kStateSelected);
        Click(manage, CManageDialog::kUpId);
        EXPECT_EQ(manage->Selected(), 0) << "the moved report stays selected";
        Click(manage, CManageDialog::kCloseId);
    });
    ASSERT_TRUE(panel->RunCommand(CReportPanel::cmdManageReports));
    Settle();
    EXPECT_EQ(title, QStringLiteral("Manage Reports"));
    EXPECT_EQ(shownInDialog, before);
    const QStringList moved{QString::fromLatin1(kSecondReport), QString::fromLatin1(kFirstReport)};
    EXPECT_EQ(Listed(), moved);
    // The panel shows the report the dialog left selected, as a step of its own; beneath it
    // the move (and nothing between), which one more Undo takes back.
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Select report"));
    ASSERT_TRUE(main->SendCommand(CFrameToolbarHooks::kUndoCommand));
    Settle();
    EXPECT_EQ(Listed(), moved);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Change reports"));
    ASSERT_TRUE(main->SendCommand(CFrameToolbarHooks::kUndoCommand));
    Settle();
    EXPECT_EQ(Listed(), before) << "one Undo puts the order back";
}

} // namespace kvx::test::ReportWizardProgramTest
