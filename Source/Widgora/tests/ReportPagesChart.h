#pragma once
// The Sorting, Criteria and Range pages' tests: the report settings sheet over a new report of
// an engine-made project with the fields Name, Title, Department, Photo (a picture) and
// Salary (money), Name and Title made columns on Select Fields as a user adds them; tabs
// changed by clicking them, rows of the pages' lists clicked (Ctrl for more), boxes of the
// criteria editor chosen by the arrow keys and texts typed, every message recorded.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Dialogs/PropertySheetTabControl.h"
#include "Panovex/Lists/DragList.h"
#include "Widgora/ReportWizard/RepAvailList.h"
#include "Widgora/ReportWizard/RepSelFieldsPg.h"
#include "Widgora/tests/ReportWizardChart.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace kvx::test {

class ReportPagesChart : public ReportWizardChart
{
protected:
    void SetUp() override
    {
        ReportWizardChart::SetUp();
        MakeField("Name", Name);
        MakeField("Title", Text);
        MakeField("Department", Text);
        MakeField("Photo", Picture);
        MakeField("Salary", Money);
    }

    /// The sheet shown on Select Fields with `columns` added as columns there.
    CReportWizard &OpenWithColumns(const QStringList &columns)
    {
        CReportWizard &shown = Open();
        CRepSelFieldsPg *fields = shown.SelectFieldsPage();
        for (const QString &name : columns) {
            CRepAvailList *grid = fields->AvailableGrid();
            for (long row = 0; row < grid->GetRowCount(); ++row) {
                QString text;
                grid->GetInnerText(0, row, text);
                if (text == name) {
                    grid->SelectRows({std::uint32_t(row)});
                    Click(fields, CRepSelFieldsPg::kAddId);
                    break;
                }
            }
        }
        return shown;
    }
    /// Clicks the tab of `page`; whether the page is shown afterwards.
    bool ClickTab(CExtPropertyPage *page)
    {
        CZTPropertySheetTabControl *tabs = sheet->TabControl();
        const int index = sheet->GetPageIndex(page);
        if (!tabs || index < 0)
            return false;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QCoreApplication::processEvents();
        return sheet->GetActivePage() == page;
    }
    /// Clicks row `row` of `list` (with Ctrl: adds it to the selection).
    static void ClickRow(CDragList &list, int row, bool add = false)
    {
        QRect area;
        list.GetItemRect(row, &area, 0);
        QTest::mouseClick(list.viewport(), Qt::LeftButton,
                          add ? Qt::ControlModifier : Qt::KeyboardModifiers(), area.center());
    }
    /// Double-clicks row `row` of `list` (a click, then the second press).
    static void DoubleClickRow(CDragList &list, int row)
    {
        QRect area;
        list.GetItemRect(row, &area, 0);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, area.center());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, area.center());
    }
    /// The row of `list` showing `text`; -1 without one.
    static int RowOf(const CDragList &list, const QString &text)
    {
        return int(list.Texts().indexOf(text));
    }
    /// Replaces the text of `edit` as the user selects it and types.
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    /// Chooses the item `text` of `box` by the arrow keys.
    static void Choose(QComboBox *box, const QString &text)
    {
        int target = -1;
        QStringList items;
        for (int i = 0; i < box->count(); ++i) {
            items << box->itemText(i);
            if (box->itemText(i) == text && target < 0)
                target = i;
        }
        ASSERT_GE(target, 0) << text.toStdString() << " not among "
                             << items.join(QLatin1Char('|')).toStdString();
        for (int step = 0; step < box->count() && box->currentIndex() != target; ++step)
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(box->currentIndex(), target);
    }
    QStringList Messages() const
    {
        QStringList out;
        for (const auto &prompt : prompter.Prompts())
            out << prompt.text;
        return out;
    }

    zt::test::RecordingPrompter prompter;
};

} // namespace kvx::test
