// The report settings sheet's Sorting, Criteria and Range pages in the program's own window:
// Edit Current Report of the Reports panel opens the sheet on the chart's current report; the
// user sorts by Name descending, states Department equal to Sales, is refused the range from
// two levels up to two levels up with its message, sets it from the box to two levels down
// and presses OK: the panel shows exactly the chart's Sales people, by name from Z to A, the
// saved report keeps the key, the criteria and the range, and one Undo gives the report back
// as it was.

#include "ReportsPanelFixture.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Formulas/PositionsList.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Dialogs/PropertySheetTabControl.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Lists/DragList.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Panovex/Reports/ReportObjectValues.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/Holders/XReportsHolder.h"
#include "TessarinEdit/View/ZTView.h"
#include "Widgora/ReportWizard/RepExpressionPg.h"
#include "Widgora/ReportWizard/RepRangePg.h"
#include "Widgora/ReportWizard/RepSortPg.h"
#include "Widgora/ReportWizard/ReportFields.h"
#include "Widgora/ReportWizard/ReportWizard.h"
#include "Widgora/ReportWizard/XDragList.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::ReportPagesProgramTest {

using namespace reports_chart;

class ReportPagesProgram : public CReportsPanelFixture
{
protected:
    void SetUp() override
    {
        messagesAreFaults = false; // the road checks the messages it asks
        OpenWithReportsPanel(16, 1);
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
    static bool ClickTab(CReportWizard &sheet, CExtPropertyPage *page)
    {
        CZTPropertySheetTabControl *tabs = sheet.TabControl();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(sheet.GetPageIndex(page)).center());
        return sheet.GetActivePage() == page;
    }
    static void ClickRow(CDragList &list, const QString &text)
    {
        const int row = int(list.Texts().indexOf(text));
        ASSERT_GE(row, 0) << text.toStdString();
        QRect area;
        list.GetItemRect(row, &area, 0);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, area.center());
    }
    static void Choose(QComboBox *box, const QString &text)
    {
        const int target = box->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        for (int step = 0; step < box->count() && box->currentIndex() != target; ++step)
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    XChFieldDef *FieldNamed(const QString &name) const
    {
        for (const XPtr<XChFieldDef> &field :
             nmReportFields::ProjectFields(document->GetModel().GetProject()))
            if (nmReportFields::FieldName(field.Get()) == name)
                return field.Get();
        return nullptr;
    }
    /// The names of the chart's boxes whose department is `department`, read from the chart.
    QStringList NamesIn(const QString &department) const
    {
        XChFieldDef *name = FieldNamed(QStringLiteral("Name"));
        XChFieldDef *unit = FieldNamed(QStringLiteral("Department"));
        std::vector<XPtr<XChPosition>> boxes;
        kvxutils::PosListOptions options;
        options.m_chart = XPtr<XChart>(view->GetXChart());
        options.m_positions = &boxes;
        options.m_choice = kvxutils::PosListOptions::chEntireChart;
        kvxutils::CreatePositionsList(options);
        QStringList names;
        using ReportControl::ReportObjectValues;
        for (const XPtr<XChPosition> &box : boxes)
            if (ReportObjectValues::CellText(box.Get(), long(unit->GetId()), unit) == department)
                names << ReportObjectValues::CellText(box.Get(), long(name->GetId()), name);
        return names;
    }
    /// The panel's first column, row by row.
    QStringList PanelNames() const
    {
        QStringList names;
        Report::CReportCtrl *grid = panel->Grid();
        for (long row = Report::CReportCtrl::kFirstRow; grid && row <= grid->LastRow(); ++row) {
            QString text;
            grid->GetInnerText(Report::CReportCtrl::kFirstColumn, row, text);
            names << text;
        }
        return names;
    }
    /// The name of `box` as the report shows it.
    QString NameOf(XChPosition *box) const
    {
        XChFieldDef *name = FieldNamed(QStringLiteral("Name"));
        return ReportControl::ReportObjectValues::CellText(box, long(name->GetId()), name);
    }
    /// The chart's boxes in the chart's order.
    std::vector<CPosition *> Boxes() const
    {
        std::vector<CPosition *> boxes;
        CChart::Of(view->GetXChart())
            ->ForEachOwnBox(
                [](CPosition &box, void *data) {
                    if (box.Record())
                        static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
                },
                &boxes, false, true);
        return boxes;
    }
    CReportWrap *Saved(XReportsHolder &holder) const
    {
        holder.LoadReports(document->GetModel().GetProject(), -1);
        for (int i = 0; i < holder.GetSize(); ++i)
            if (holder.CopyAt(i)->m_name == QLatin1String(kFirstReport))
                return holder.CopyAt(i);
        return nullptr;
    }
};

TEST_F(ReportPagesProgram, TheReportModifiedShowsTheSalesPeopleByNameFromZToA)
{
    const QStringList sales = NamesIn(QStringLiteral("Sales"));
    ASSERT_GE(sales.size(), 2) << "the chart must have Sales people to filter on";
    const QStringList before = PanelNames();
    ASSERT_GT(before.size(), sales.size());

    bool sheetShown = false;
    QString refusedOnRange;
    prompter.OnModal([&](QDialog &dialog) {
        auto *sheet = dynamic_cast<CReportWizard *>(&dialog);
        ASSERT_NE(sheet, nullptr);
        sheetShown = true;
        ASSERT_TRUE(ClickTab(*sheet, sheet->SortPage()));
        CRepSortPg &sorting = *sheet->SortPage();
        ClickRow(*sorting.AvailableList(), QStringLiteral("Name"));
        Click(&sorting, CRepSortPg::kAddId);
        ClickRow(*sorting.SortList(), QStringLiteral("Name"));
        Click(&sorting, CRepSortPg::kDescendingId);

        ASSERT_TRUE(ClickTab(*sheet, sheet->CriteriaPage()));
        CExpressionCtrl *editor = sheet->CriteriaPage()->Editor();
        Choose(editor->fieldBox(0), QStringLiteral("Department"));
        Choose(editor->comparisonBox(0), QStringLiteral("equal to"));
        Type(editor->contentsBox(0)->lineEdit(), QStringLiteral("Sales"));

        ASSERT_TRUE(ClickTab(*sheet, sheet->RangePage()));
        CRepRangePg &range = *sheet->RangePage();
        const auto edit = [&range](unsigned id) {
            return range.findChild<QLineEdit *>(QString::number(id));
        };
        Click(&range, CRepRangePg::kTopUpId);
        Type(edit(CRepRangePg::kTopUpEditId), QStringLiteral("2"));
        Click(&range, CRepRangePg::kBottomUpId);
        Type(edit(CRepRangePg::kBottomUpEditId), QStringLiteral("2"));
        EXPECT_FALSE(ClickTab(*sheet, sheet->SortPage())) << "an impossible range keeps the page";
        if (!prompter.Prompts().empty())
            refusedOnRange = prompter.Prompts().back().text;
        Click(&range, CRepRangePg::kTopSelfId);
        Click(&range, CRepRangePg::kBottomDownId);
        Type(edit(CRepRangePg::kBottomDownEditId), QStringLiteral("2"));
        Click(sheet, CExtPropertySheet::kOkId);
    });
    ASSERT_TRUE(panel->RunCommand(CReportPanel::cmdEditReport));
    Settle();
    ASSERT_TRUE(sheetShown);
    EXPECT_EQ(prompter.ModalResults(), std::vector<int>{QDialog::Accepted});
    EXPECT_EQ(refusedOnRange, QStringLiteral("The top level must be above the bottom level."));
    ASSERT_EQ(prompter.Prompts().size(), 1u) << "the range's message, nothing else";

    ASSERT_TRUE(QTest::qWaitFor([&] { return PanelNames().size() == sales.size(); }, 3000))
        << PanelNames().join(QLatin1Char(',')).toStdString();
    QStringList expected = sales;
    std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) > 0;
    });
    EXPECT_EQ(PanelNames(), expected) << "only the Sales people, by name from Z to A";

    XReportsHolder holder;
    CReportWrap *saved = Saved(holder);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->m_sorts.size(), 1u);
    EXPECT_EQ(nmReportFields::FieldName(saved->m_sorts[0].m_field.Get()), QStringLiteral("Name"));
    EXPECT_TRUE(saved->m_sorts[0].m_descending);
    ASSERT_TRUE(saved->m_expression);
    EXPECT_EQ(saved->m_highRange, CRepRangePg::kSelf);
    EXPECT_EQ(saved->m_lowRange, CRepRangePg::kLevelsDown);
    EXPECT_EQ(saved->m_lowLevel & 0xFFFF, 2);

    ASSERT_TRUE(main->SendCommand(CFrameToolbarHooks::kUndoCommand));
    Settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return PanelNames() == before; }, 3000))
        << "one Undo gives the report back as it was";
}

TEST_F(ReportPagesProgram, ADynamicReportShowsTheRangeChosenAroundTheSelectedBox)
{
    using P = CRepRangePg;
    std::vector<CPosition *> boxes = Boxes();
    ASSERT_GE(boxes.size(), 4u);
    CPosition *top = boxes.front();
    CPosition *child = top;
    for (CPosition *box : boxes)
        if (box->ParentBox() == top)
            child = box;
    ASSERT_NE(child, top);
    const auto names = [this](const std::vector<XPtr<XChPosition>> &of) {
        QStringList out;
        for (const XPtr<XChPosition> &box : of)
            out << NameOf(box.Get());
        return out;
    };
    const QStringList children = names(XChPosition::ChildrenOf(top));
    struct Case
    {
        const char *why;
        unsigned topRadio, bottomRadio;
        unsigned countEdit; ///< the count typed as 1; 0: none
        bool peers;
        CPosition *selected;
        QStringList shown;
    } const cases[] = {
        {"the box and one level down", P::kTopSelfId, P::kBottomDownId, P::kBottomDownEditId,
         false, top, QStringList{NameOf(top)} + children},
        {"one level up to the box", P::kTopUpId, P::kBottomSelfId, P::kTopUpEditId, false, child,
         {NameOf(child), NameOf(top)}},
        {"the box and its peers", P::kTopSelfId, P::kBottomSelfId, 0, true, child, children},
    };
    ASSERT_TRUE(panel->RunCommand(CReportPanel::cmdModeDynamic));
    for (const Case &c : cases) {
        prompter.OnModal([&](QDialog &dialog) {
            auto *sheet = dynamic_cast<CReportWizard *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            ASSERT_TRUE(ClickTab(*sheet, sheet->RangePage()));
            CRepRangePg &range = *sheet->RangePage();
            Click(&range, c.topRadio);
            Click(&range, c.bottomRadio);
            if (c.countEdit)
                Type(range.findChild<QLineEdit *>(QString::number(c.countEdit)),
                     QStringLiteral("1"));
            auto *peers = range.findChild<QAbstractButton *>(QString::number(P::kIncludePeersId));
            if (peers->isChecked() != c.peers)
                QTest::mouseClick(peers, Qt::LeftButton, {}, QPoint(6, peers->height() / 2));
            Click(sheet, CExtPropertySheet::kOkId);
        });
        ASSERT_TRUE(panel->RunCommand(CReportPanel::cmdEditReport)) << c.why;
        Settle();
        view->DoSelectPosition(c.selected, false, true);
        Settle();
        QStringList shown = PanelNames(), expected = c.shown;
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown.join(QStringLiteral(", ")).toStdString(),
                  expected.join(QStringLiteral(", ")).toStdString())
            << c.why;
    }
    EXPECT_TRUE(prompter.Prompts().empty());
}

} // namespace kvx::test::ReportPagesProgramTest
