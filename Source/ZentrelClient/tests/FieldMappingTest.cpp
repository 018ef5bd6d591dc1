// "Field Mapping" in the running program: the command opens "Identify Fields" over a chart
// file opened as a document; a field chosen for one role is greyed in every other role's list
// (a blank or "{Unmapped}" greys nothing); OK stores the pairs with the chart as one named
// undo step, and the saved chart read again gives the same map; Cancel changes
// nothing; blank choices store "no field" for every role, and the detection no longer runs.
#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"

#include "Panovex/Expressions/IdentifyFields.h"
#include "Panovex/Expressions/IdentifyFieldsDlg.h"
#include "Panovex/Expressions/IdentifyFieldsGrid.h"
#include "Panovex/Grid/GridComboCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandRoute.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::FieldMappingTest {

using namespace nmIdentifyFields;

class FieldMapping : public CProgramFrameFixture
{
protected:
    bool Press(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        return main->SendCommand(command);
    }
    static long RowOf(CIdentifyFieldsGrid &grid, const QString &role)
    {
        for (long row = 0; row < grid.GetRowCount(); ++row) {
            QString text;
            grid.GetInnerText(0, row, text);
            if (text == role)
                return row;
        }
        return -1;
    }
    /// The user picks `item` in the row's list, as a click in the drop-down does.
    static void Choose(CIdentifyFieldsGrid &grid, long row, const QString &item)
    {
        const QModelIndex index = grid.model()->index(int(row), 1);
        grid.setCurrentIndex(index);
        grid.edit(index);
        auto *box = qobject_cast<QComboBox *>(grid.indexWidget(index));
        ASSERT_NE(box, nullptr);
        const int at = box->findText(item);
        ASSERT_GE(at, 0) << item.toStdString();
        box->setCurrentIndex(at);
        emit box->activated(at);
        QCoreApplication::processEvents();
    }
    static bool Enabled(CIdentifyFieldsGrid &grid, long row, const QString &item)
    {
        const auto *items = grid.Combo().Items(row, 1);
        if (!items)
            return false;
        for (const auto &each : *items)
            if (each.text == item)
                return each.enabled;
        return false;
    }
    static void Press(QDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        ASSERT_NE(buttons, nullptr);
        buttons->button(which)->click();
    }
};

TEST_F(FieldMapping, OKStoresTheChoiceAsOneNamedStepThatTheSavedChartKeeps)
{
    XProject *project = document->GetProject();
    ASSERT_TRUE(StoredPairs(project).empty()) << "the chart starts with its roles detected";
    const std::size_t steps = undoNames(project).size();
    long location = -1;
    prompter.OnModal([&](QDialog &shown) {
        auto *dialog = dynamic_cast<CIdentifyFieldsDlg *>(&shown);
        ASSERT_NE(dialog, nullptr);
        CIdentifyFieldsGrid &grid = *dialog->Grid();
        ASSERT_EQ(grid.GetRowCount(), kRoleCount);
        const long jobTitle = RowOf(grid, QStringLiteral("Job Title"));
        const long name = RowOf(grid, QStringLiteral("Name"));
        const long unit = RowOf(grid, QStringLiteral("Business Unit"));
        ASSERT_TRUE(jobTitle >= 0 && name >= 0 && unit >= 0);
        ASSERT_TRUE(Enabled(grid, name, QStringLiteral("Location")));
        Choose(grid, jobTitle, QStringLiteral("Location"));
        QString shownText;
        grid.GetInnerText(1, jobTitle, shownText);
        EXPECT_EQ(shownText, QStringLiteral("Location"));
        EXPECT_FALSE(Enabled(grid, name, QStringLiteral("Location"))) << "greyed elsewhere";
        EXPECT_FALSE(Enabled(grid, unit, QStringLiteral("Location")));
        EXPECT_TRUE(Enabled(grid, jobTitle, QStringLiteral("Location"))) << "its own choice";
        // A blank or "{Unmapped}" greys nothing.
        Choose(grid, unit, QStringLiteral("{Unmapped}"));
        Choose(grid, name, QStringLiteral(" "));
        EXPECT_TRUE(Enabled(grid, jobTitle, QStringLiteral("{Unmapped}")));
        EXPECT_TRUE(Enabled(grid, jobTitle, QStringLiteral(" ")));
        Press(shown, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(Press(nmCommand::kFieldMapping));
    ASSERT_EQ(prompter.ModalRuns(), 1);
    EXPECT_TRUE(document->IsModified());
    ASSERT_EQ(undoNames(project).size(), steps + 1);
    EXPECT_EQ(undoNames(project).front(), QStringLiteral("Field Mapping"));

    const CRolePairs stored = StoredPairs(project);
    CRoleMap after;
    GetIdentifyFieldMap(project, after, nullptr, -1);
    ASSERT_TRUE(after.count(2));
    location = after.at(2);
    EXPECT_EQ(after.count(1), 0u) << "the blank choice stores nothing for the name";
    EXPECT_EQ(after.at(10), kUnmapped);

    // Saved and read again, the chart gives the same map.
    const QString copy = folder.filePath(QStringLiteral("mapped.ztx"));
    ASSERT_TRUE(document->SaveTemporaryCopy(copy));
    CProgramFrameWriterApp host;
    XPtr<CProject> reread = engineRead(&host, copy);
    ASSERT_TRUE(reread);
    EXPECT_EQ(StoredPairs(reread.Get()), stored);
    CRoleMap reopened;
    GetIdentifyFieldMap(reread.Get(), reopened, nullptr, -1);
    EXPECT_EQ(reopened, after);
    reread->ClearHistory(true, true);

    EXPECT_NE(location, -1);
    // Undo gives the chart its detected roles back, Redo the stored choice again.
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_TRUE(StoredPairs(project).empty()) << "the former mapping comes back";
    CRoleMap undone;
    GetIdentifyFieldMap(project, undone, nullptr, -1);
    EXPECT_NE(undone, after);
    ASSERT_TRUE(document->GetModel().Redo());
    EXPECT_EQ(StoredPairs(project), stored);
}

TEST_F(FieldMapping, CancelChangesNothing)
{
    XProject *project = document->GetProject();
    const std::size_t steps = undoNames(project).size();
    const bool modified = document->IsModified();
    prompter.OnModal([&](QDialog &shown) {
        auto *dialog = dynamic_cast<CIdentifyFieldsDlg *>(&shown);
        ASSERT_NE(dialog, nullptr);
        CIdentifyFieldsGrid &grid = *dialog->Grid();
        Choose(grid, RowOf(grid, QStringLiteral("Job Title")), QStringLiteral("Department"));
        Press(shown, QDialogButtonBox::Cancel);
    });
    ASSERT_TRUE(Press(nmCommand::kFieldMapping));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(undoNames(project).size(), steps);
    EXPECT_EQ(document->IsModified(), modified);
    EXPECT_TRUE(StoredPairs(project).empty());
}

TEST_F(FieldMapping, BlankChoicesLeaveEveryRoleUnmappedAndStopTheDetection)
{
    XProject *project = document->GetProject();
    prompter.OnModal([&](QDialog &shown) {
        auto *dialog = dynamic_cast<CIdentifyFieldsDlg *>(&shown);
        ASSERT_NE(dialog, nullptr);
        CIdentifyFieldsGrid &grid = *dialog->Grid();
        for (long row = 0; row < grid.GetRowCount(); ++row)
            Choose(grid, row, QStringLiteral(" "));
        Press(shown, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(Press(nmCommand::kFieldMapping));
    const CRolePairs stored = StoredPairs(project);
    EXPECT_EQ(stored.size(), std::size_t(kRoleCount));
    EXPECT_TRUE(std::all_of(stored.begin(), stored.end(),
                            [](const auto &pair) { return pair.second == kNoField; }));
    CRoleMap map;
    GetIdentifyFieldMap(project, map, nullptr, -1);
    EXPECT_TRUE(map.empty()) << "every role unmapped, none detected";
}

} // namespace kvx::test::FieldMappingTest
