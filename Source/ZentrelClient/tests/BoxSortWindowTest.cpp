// Sort in the real program, on an X server, driven with xdotool as a user drives it: the Data
// tab's Sort button (key tips Alt, D, S) opens the sort dialog, Entire chart is chosen, the
// first key list is given "Name" from the keyboard and Return sorts; the saved file then has
// the manager's subordinates in the order of their names, the top box where it was, and one
// Ctrl+Z (the step "Sort boxes") puts the former order back. The window report
// (ZT_WINDOW_REPORT) tells the dialog, the control that has its keys and the undo steps. Runs
// only on the xcb platform (ctest's ZentrelClientBoxSortWindow runs it under a virtual X
// server); elsewhere it is skipped.

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Panovex/Sorting/SortDlg.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XObject.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::BoxSortWindowTest {

/// What a saved chart says about its top box's subordinates.
struct SSubordinates
{
    long top = -1;                  ///< the top box's id
    std::vector<long> ids;          ///< the subordinates' ids in their order
    std::vector<QString> names;     ///< their names
    bool inNameOrder = false;       ///< each sorts at or after the one before by surname
};

/// A person's name as it sorts: the surname (the last word), then the given names.
QString sortingName(const QString &name)
{
    const QString trimmed = name.trimmed();
    const qsizetype space = trimmed.lastIndexOf(QLatin1Char(' '));
    return space < 0 ? trimmed : trimmed.mid(space + 1) + QStringLiteral(", ") + trimmed.left(space);
}

/// The top box of the first chart in the file `path` and its subordinates.
SSubordinates subordinatesOf(const QString &path)
{
    SSubordinates found;
    XProject *read = nullptr;
    XOpenProjectFile(&read, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    if (!project)
        return found;
    project->Attach();
    int nameField = -1;
    for (const XPtr<CDataUnknown> &definition : project->Fields().FieldDefsInOrder()) {
        auto *named = dynamic_cast<XObject *>(static_cast<XDataUnknown *>(definition.Get()));
        XVariant name;
        if (named && named->HasName())
            named->GetDisplayName(name);
        if (CFieldDef *field = definition->AsFieldDefinition(); field && name.GetText() == QLatin1String("Name"))
            nameField = field->GetId();
    }
    std::vector<CPosition *> boxes;
    XPtr<XIterator> scenarios;
    XPtr<XObj> first;
    project->GetScenarios(&scenarios);
    XPtr<XChScenario> scenario;
    if (scenarios && scenarios->Next(first))
        scenario = XPtr<XChScenario>(first.Get());
    XPtr<XIterator> charts;
    if (scenario)
        scenario->GetCharts(&charts);
    XPtr<XObj> chartObject;
    if (CChart *chart = charts && charts->Next(chartObject) ? CChart::Of(chartObject.Get())
                                                             : nullptr)
        chart->ForEachOwnBox(
            [](CPosition &box, void *data) {
                static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
            },
            &boxes, false, false);
    // The manager: the box with the most subordinates (in the generated flat organisation
    // the top box, which the chart's hidden main root holds).
    CPosition *top = nullptr;
    for (CPosition *box : boxes)
        if (!top || box->Children().size() > top->Children().size())
            top = box;
    if (top && nameField >= 0) {
        found.top = top->GetID();
        found.inNameOrder = true;
        QString before;
        for (const XPtr<CPosition> &child : top->Children()) {
            XPtr<XObj> field;
            XVariant text;
            if (child->FindField(nameField, &field) && field)
                CZTEditFieldValidator::FieldValueOf(dynamic_cast<XChField *>(field.Get()), text);
            found.ids.push_back(child->GetID());
            found.names.push_back(text.GetText());
            const QString sorting = sortingName(text.GetText());
            if (sorting.compare(before, Qt::CaseInsensitive) < 0)
                found.inNameOrder = false;
            before = sorting;
        }
    }
    project->ClearHistory(true, true);
    project->Detach();
    return found;
}

std::string listed(const std::vector<QString> &names)
{
    QStringList all;
    for (const QString &name : names)
        all << name;
    return all.join(QStringLiteral(" | ")).toStdString();
}

class ZentrelWindowBoxSort : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    QString Report() const { return reportText(report()); }
    static QString UndoLine(const QString &text)
    {
        for (const QString &row : text.split(QLatin1Char('\n')))
            if (row.startsWith(QLatin1String("undo ")))
                return row;
        return {};
    }
    /// Ctrl+S in `window`, and the report once the document is saved; empty when that does
    /// not come.
    QString Saved(unsigned long window)
    {
        if (!press(window, QStringLiteral("ctrl+s")))
            return {};
        return reportWhen(report(), [](const QString &text) {
            return text.contains(QLatin1String(" modified=0"));
        });
    }
};

TEST_F(ZentrelWindowBoxSort, SortFromTheDataTabOrdersTheSubordinatesByNameAndCtrlZPutsThemBack)
{
    const QString chart = file(QStringLiteral("sort.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    const SSubordinates before = subordinatesOf(chart);
    ASSERT_GE(before.ids.size(), 5u);
    ASSERT_FALSE(before.inNameOrder) << "the generated names start out of order: "
                                     << listed(before.names);
    start(chart, report());
    const QString shown = settledReport(report());
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(shown);
    ASSERT_NE(window, 0u) << shown.toStdString();
    const QString undoBefore = UndoLine(shown);

    // Data › Sort by its key tips: the sort dialog.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("d"),
                                     QStringLiteral("s")}));
    ASSERT_FALSE(reportWhen(report(), [](const QString &text) {
                     return text.contains(QLatin1String("\ndialog Sort Properties\n"));
                 }).isEmpty())
        << Report().toStdString();
    // Entire chart (Alt+T), then Tab on to the first key list and "Name" typed into it.
    ASSERT_TRUE(key(QStringLiteral("alt+t")));
    const QString keyList = QStringLiteral("\ndialogfocus %1\n").arg(CSortDlg::kFirstKey);
    bool onKeyList = false;
    for (int tab = 0; tab < 16 && !onKeyList; ++tab) {
        ASSERT_TRUE(key(QStringLiteral("Tab")));
        QThread::msleep(150);
        onKeyList = !reportWhen(report(), [&](const QString &text) {
                         return text.contains(keyList);
                     }, 1500).isEmpty();
    }
    ASSERT_TRUE(onKeyList) << "Tab reaches the first key list\n" << Report().toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Name")}));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const QString sorted = reportWhen(report(), [](const QString &text) {
        return UndoLine(text).endsWith(QLatin1String(" Sort boxes")) &&
               !text.contains(QLatin1String("\ndialog "));
    });
    ASSERT_FALSE(sorted.isEmpty()) << Report().toStdString();

    ASSERT_FALSE(Saved(window).isEmpty()) << Report().toStdString();
    const SSubordinates after = subordinatesOf(chart);
    EXPECT_EQ(after.top, before.top) << "the top box stays the top box";
    EXPECT_TRUE(after.inNameOrder) << listed(after.names);
    std::vector<long> sameBoxes = after.ids;
    std::vector<long> formerBoxes = before.ids;
    std::sort(sameBoxes.begin(), sameBoxes.end());
    std::sort(formerBoxes.begin(), formerBoxes.end());
    EXPECT_EQ(sameBoxes, formerBoxes) << "the same subordinates, reordered";

    // One Ctrl+Z takes the whole sort back.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    ASSERT_FALSE(reportWhen(report(), [&](const QString &text) {
                     return UndoLine(text) == undoBefore;
                 }).isEmpty())
        << Report().toStdString();
    ASSERT_FALSE(Saved(window).isEmpty()) << Report().toStdString();
    EXPECT_EQ(subordinatesOf(chart).ids, before.ids) << "the former order is back";
}

} // namespace kvx::test::BoxSortWindowTest
