// The Sorting page of the report settings sheet, worked as a user works it: keys added and
// removed with the buttons and by double-clicks, directions set by the radios on one key or
// several, keys dragged into another priority, the remembered direction of a removed key,
// the relationship offered once, the fields that are no columns in grey, and the keys the
// report keeps after OK and the engine's save.

#include "Panovex/Grid/GridCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Smorvale/Model/XChReport.h"
#include "Widgora/ReportWizard/RepSortPg.h"
#include "Widgora/ReportWizard/ReportFields.h"
#include "Widgora/ReportWizard/XDragList.h"
#include "Widgora/tests/ReportPagesChart.h"

#include <QtWidgets/QRadioButton>

#include <functional>

namespace kvx::test {
namespace {

class RepSortPage : public ReportPagesChart
{
protected:
    /// A new report with the columns Name and Title, its sheet on Sorting.
    void OpenSorting()
    {
        sheet.reset();
        report = nullptr;
        OpenWithColumns({QStringLiteral("Name"), QStringLiteral("Title")});
        page = sheet->SortPage();
        ASSERT_TRUE(ClickTab(page));
    }
    CDragList &Available() const { return *page->AvailableList(); }
    CDragList &Keys() const { return *page->SortList(); }

    /// The report's keys as "field+" (ascending) or "field-" (descending), in order.
    QStringList ReportKeys() const
    {
        QStringList out;
        for (const CRepSortWrap &key : report->m_sorts)
            out << (key.m_field ? nmReportFields::FieldName(key.m_field.Get())
                                : QStringLiteral("Relationship")) +
                       (key.m_descending ? QLatin1Char('-') : QLatin1Char('+'));
        return out;
    }
    /// The key list as the user sees it: each row's text with its triangle (+ up, - down).
    QStringList ShownKeys() const
    {
        QStringList out;
        for (int row = 0; row < Keys().GetItemCount(); ++row) {
            const CZTGridCell *cell = std::as_const(Keys().Model()).Cell(0, row);
            out << Keys().GetItemText(row, 0) +
                       (cell && cell->iconIndex == 1 ? QLatin1Char('-') : QLatin1Char('+'));
        }
        return out;
    }
    void Add(const QString &name)
    {
        const int row = RowOf(Available(), name);
        ASSERT_GE(row, 0) << name.toStdString();
        ClickRow(Available(), row);
        Click(page, CRepSortPg::kAddId);
    }
    /// Selects the keys `names` in the key list as the user clicks them (Ctrl for the others).
    void SelectKeys(const QStringList &names)
    {
        for (int i = 0; i < names.size(); ++i) {
            const int row = RowOf(Keys(), names[i]);
            ASSERT_GE(row, 0) << names[i].toStdString();
            ClickRow(Keys(), row, i > 0);
        }
    }
    void Remove(const QStringList &names)
    {
        SelectKeys(names);
        Click(page, CRepSortPg::kRemoveId);
    }
    void Direction(const QStringList &names, bool descending)
    {
        SelectKeys(names);
        Click(page, descending ? CRepSortPg::kDescendingId : CRepSortPg::kAscendingId);
    }
    /// Presses on key row `from`, moves in steps onto row `onto` and lets go there.
    void Drag(int from, int onto)
    {
        QRect source, target;
        Keys().GetItemRect(from, &source, 0);
        Keys().GetItemRect(onto, &target, 0);
        QWidget *area = Keys().viewport();
        const QPoint start = source.center(), end = target.center();
        QTest::mousePress(area, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(area, start + (end - start) * step / 4);
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(area, Qt::LeftButton, {}, end);
        QCoreApplication::processEvents();
    }
    QRadioButton *Radio(unsigned id) const { return Control<QRadioButton>(page, id); }

    CRepSortPg *page = nullptr;
};

TEST_F(RepSortPage, KeysFollowWhatTheUserDoes)
{
    const QString name = QStringLiteral("Name"), title = QStringLiteral("Title"),
                  department = QStringLiteral("Department"), salary = QStringLiteral("Salary"),
                  relationship = QStringLiteral("Relationship");
    struct Case
    {
        const char *why;
        std::function<void()> steps;
        QStringList keys;
    };
    const Case cases[] = {
        {"a removed descending key comes back descending",
         [&] {
             Add(name);
             Direction({name}, true);
             Remove({name});
             Add(name);
         },
         {"Name-"}},
        {"a field added for the first time is ascending", [&] { Add(title); }, {"Title+"}},
        {"Descending on one ascending and one descending key makes both descending",
         [&] {
             Add(name);
             Add(title);
             Direction({name}, true);
             Direction({name, title}, true);
         },
         {"Name-", "Title-"}},
        {"removing the second and fourth of five keys removes exactly those",
         [&] {
             for (const QString &field : {name, title, department, salary, relationship})
                 Add(field);
             Remove({title, salary});
         },
         {"Name+", "Department+", "Relationship+"}},
        {"a descending key dragged to the top stays descending",
         [&] {
             Add(name);
             Add(title);
             Add(department);
             Direction({department}, true);
             Drag(2, 0);
         },
         {"Department-", "Name+", "Title+"}},
        {"a key dragged below another moves after it",
         [&] {
             Add(name);
             Add(title);
             Add(department);
             Drag(0, 1);
         },
         {"Title+", "Name+", "Department+"}},
        {"double-clicks add a field and remove a key",
         [&] {
             DoubleClickRow(Available(), RowOf(Available(), department));
             DoubleClickRow(Available(), RowOf(Available(), name));
             DoubleClickRow(Keys(), RowOf(Keys(), department));
         },
         {"Name+"}},
    };
    for (const Case &c : cases) {
        OpenSorting();
        c.steps();
        EXPECT_EQ(ReportKeys(), c.keys) << c.why;
        EXPECT_EQ(ShownKeys(), c.keys) << c.why << ": the key list shows the report's keys";
        for (const CRepSortWrap &key : report->m_sorts) {
            const QString shown = key.m_field ? nmReportFields::FieldName(key.m_field.Get())
                                              : relationship;
            EXPECT_LT(RowOf(Available(), shown), 0) << c.why << ": a key is not available";
        }
    }
}

TEST_F(RepSortPage, TheRadiosShowWhatTheSelectedKeysHaveInCommon)
{
    OpenSorting();
    EXPECT_FALSE(Radio(CRepSortPg::kAscendingId)->isEnabled()) << "no key, no direction";
    EXPECT_FALSE(Radio(CRepSortPg::kDescendingId)->isEnabled());
    EXPECT_FALSE(Control<QWidget>(page, CRepSortPg::kRemoveId)->isEnabled());
    Add(QStringLiteral("Name"));
    Add(QStringLiteral("Title"));
    Direction({QStringLiteral("Title")}, true);
    struct Case
    {
        QStringList selected;
        bool ascending, descending;
        CRepSortPg::EDirection direction;
    } const cases[] = {
        {{"Name"}, true, false, CRepSortPg::EDirection::Ascending},
        {{"Title"}, false, true, CRepSortPg::EDirection::Descending},
        {{"Name", "Title"}, false, false, CRepSortPg::EDirection::Mixed},
    };
    for (const Case &c : cases) {
        SelectKeys(c.selected);
        const QString why = c.selected.join(QLatin1Char(','));
        EXPECT_EQ(page->Direction(), c.direction) << why.toStdString();
        EXPECT_EQ(Radio(CRepSortPg::kAscendingId)->isChecked(), c.ascending) << why.toStdString();
        EXPECT_EQ(Radio(CRepSortPg::kDescendingId)->isChecked(), c.descending)
            << why.toStdString();
        EXPECT_TRUE(Radio(CRepSortPg::kAscendingId)->isEnabled()) << why.toStdString();
        EXPECT_TRUE(Radio(CRepSortPg::kDescendingId)->isEnabled()) << why.toStdString();
    }
    Click(page, CRepSortPg::kAscendingId);
    EXPECT_EQ(ReportKeys(), (QStringList{"Name+", "Title+"}));
    EXPECT_TRUE(Radio(CRepSortPg::kAscendingId)->isChecked());
}

TEST_F(RepSortPage, TheAvailableFieldsAreTheProjectsWithTheRelationshipOnceAndOthersGrey)
{
    OpenSorting();
    EXPECT_EQ(Available().Texts(), (QStringList{"Name", "Title", "Department", "Salary",
                                                "Relationship"}))
        << "project order, no pictures, the relationship last";
    EXPECT_EQ(page->TipOf(CRepSortPg::kAddId), QStringLiteral("Add Fields"));
    EXPECT_EQ(page->TipOf(CRepSortPg::kRemoveId), QStringLiteral("Remove Fields"));
    Add(QStringLiteral("Relationship"));
    EXPECT_EQ(RowOf(Available(), QStringLiteral("Relationship")), -1);
    EXPECT_EQ(ShownKeys(), QStringList{"Relationship+"});
    Add(QStringLiteral("Department"));
    const auto isGrey = [this](const CDragList &list, const QString &text) {
        const CZTGridCell *cell = std::as_const(list.Model()).Cell(0, RowOf(list, text));
        return cell && cell->format && cell->format->textColor.has_value();
    };
    EXPECT_FALSE(isGrey(Available(), QStringLiteral("Name"))) << "a column";
    EXPECT_TRUE(isGrey(Available(), QStringLiteral("Salary"))) << "no column";
    EXPECT_TRUE(isGrey(Keys(), QStringLiteral("Department"))) << "a key that is no column";
    EXPECT_TRUE(isGrey(Keys(), QStringLiteral("Relationship")));
    Remove({QStringLiteral("Relationship")});
    EXPECT_EQ(Available().Texts().back(), QStringLiteral("Relationship")) << "offered again";
}

TEST_F(RepSortPage, TheKeysChosenAreTheSavedReportsAfterOk)
{
    OpenSorting();
    Add(QStringLiteral("Department"));
    Add(QStringLiteral("Name"));
    Direction({QStringLiteral("Name")}, true);
    Drag(1, 0);
    Click(sheet.get(), CExtPropertySheet::kOkId);
    ASSERT_FALSE(sheet->isVisible()) << "OK ends the sheet";
    {
        CDoingScope step(project.Get());
        report->Save(Project());
    }
    XPtr<CReportWrap> again(new CReportWrap(report->GetOriginalReport(), Project()));
    QStringList saved;
    for (const CRepSortWrap &key : again->m_sorts)
        saved << nmReportFields::FieldName(key.m_field.Get()) +
                     (key.m_descending ? QLatin1Char('-') : QLatin1Char('+'));
    EXPECT_EQ(saved, (QStringList{"Name-", "Department+"}));
}

} // namespace
} // namespace kvx::test
