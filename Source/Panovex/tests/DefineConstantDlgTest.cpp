// The Define Constants dialog over a generated chart, its constants read and its changes
// recorded through a constants editor whose conversions are the chart view's: names added,
// refused and coexisting, percentages shown and stored, types changed, a used constant deleted
// after the warning, OK sending every row in one step and applying nothing while a row fails;
// the plain view's editor lets nothing be edited.

#include "Common/TestSupport/RecordingPrompter.h"
#include "CriteriaTestChart.h"
#include "Panovex/Expressions/DefineConstantDlg.h"
#include "Panovex/Expressions/DefineConstantTbl.h"
#include "Panovex/Grid/GridComboCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/XIterator.h"
#include "TessarinEdit/View/ConstantEdit.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace kvx::test::DefineConstantDlgTest {

using zt::test::RecordingPrompter;

/// Records what the dialog asks of the model; converts as the chart view does.
class CRecordingConstantEdit final : public IConstantEdit
{
public:
    struct SCall
    {
        XChConstant *constant;
        bool hasName;
        QString name;
        XVariant value;
        int type;
    };

    bool cvtValue(XVariant &value, int toKind, int hintKind) override
    {
        return view->cvtValue(value, toKind, hintKind);
    }
    bool getConstants(XPtr<XIterator> *out) override
    {
        if (out)
            project->GetConstants(out);
        return true;
    }
    CConstantEditStep *beginEdit(const QString &label) override
    {
        labels.push_back(label);
        return refuseStep ? nullptr : reinterpret_cast<CConstantEditStep *>(&open);
    }
    void setConstant(XChConstant *constant, const QString *name, XVariant value,
                     int type) override
    {
        EXPECT_EQ(open, 1) << "a change outside the step";
        calls.push_back({constant, name != nullptr, name ? *name : QString(), value, type});
    }
    void endEdit(CConstantEditStep *step) override
    {
        EXPECT_EQ(step, reinterpret_cast<CConstantEditStep *>(&open));
        ++ended;
        open = 2;
    }

    CZTView *view = nullptr;
    CProject *project = nullptr;
    int open = 1;
    int ended = 0;
    bool refuseStep = false; ///< as a read-only chart's editor: no step
    std::vector<QString> labels;
    std::vector<SCall> calls;
};

class DefineConstantDlg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.built);
        auto *shown = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(chart.generator->Charts().front()));
        ASSERT_TRUE(shown && shown->GetChartSubChart(&subChart));
        view = std::make_unique<CZTView>();
        view->resize(420, 320);
        view->OnInitialUpdate();
        view->Init(subChart.Get());
        edit.view = view.get();
        edit.project = chart.project.Get();
    }
    void TearDown() override
    {
        view.reset();
        subChart.Release();
    }
    XVariant number(double value)
    {
        XVariant out;
        out.SetAmount(value);
        return out;
    }
    /// The dialog shown over the recording editor (not run modally).
    std::unique_ptr<CDefineConstantDlg> open()
    {
        auto dialog = std::make_unique<CDefineConstantDlg>(&edit, nullptr, chart.project.Get());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    /// Types `text` into the cell's editor and ends the edit with Enter.
    static void typeInto(CDefineConstantTbl &table, long row, long column, const QString &text)
    {
        const QModelIndex index = table.Model().index(static_cast<int>(row),
                                                      static_cast<int>(column));
        table.setCurrentIndex(index);
        table.edit(index);
        auto *line = qobject_cast<QLineEdit *>(table.indexWidget(index));
        ASSERT_NE(line, nullptr);
        line->clear();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        // The grid tells the table of the edit once the edit has been applied.
        QTest::qWait(20);
    }
    /// Chooses item `item` in the row's type cell.
    static void chooseType(CDefineConstantTbl &table, long row, int item)
    {
        const QModelIndex index = table.Model().index(static_cast<int>(row),
                                                      CDefineConstantTbl::colType);
        table.setCurrentIndex(index);
        table.edit(index);
        auto *box = qobject_cast<QComboBox *>(table.indexWidget(index));
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(item);
        emit box->activated(item);
        QCoreApplication::processEvents();
    }
    long rowOf(CDefineConstantTbl &table, const QString &name)
    {
        for (long row = 0; row < static_cast<long>(table.Rows().size()); ++row)
            if (table.Rows()[static_cast<std::size_t>(row)].name == name)
                return row;
        return -1;
    }

    CCriteriaTestChart chart;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZTView> view;
    CRecordingConstantEdit edit;
};

TEST_F(DefineConstantDlg, AddedConstantsTakeTheFirstFreeNames)
{
    chart.AddConstant(QStringLiteral("UnnamedConstant"), CDefineConstantTbl::kText, {});
    chart.AddConstant(QStringLiteral("UnnamedConstant1"), CDefineConstantTbl::kText, {});
    RecordingPrompter prompter;
    auto dialog = open();
    for (int times = 0; times < 3; ++times) {
        QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    const auto &rows = dialog->Table()->Rows();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[rows.size() - 3].name, QStringLiteral("UnnamedConstant2"));
    EXPECT_EQ(rows[rows.size() - 2].name, QStringLiteral("UnnamedConstant3"));
    EXPECT_EQ(rows[rows.size() - 1].name, QStringLiteral("UnnamedConstant4"));
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(DefineConstantDlg, NamesWithABracketAreRefusedCaseOnlyDifferencesCoexist)
{
    chart.AddConstant(QStringLiteral("Rate"), CDefineConstantTbl::kNumber, number(2));
    RecordingPrompter prompter;
    auto dialog = open();
    CDefineConstantTbl &table = *dialog->Table();
    QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
    const long added = static_cast<long>(table.Rows().size()) - 1;
    struct SCase
    {
        const char *typed;
        const char *refusal; ///< none: accepted
    };
    for (const SCase row : {SCase{"A]b", "Please enter correct constant name."},
                            SCase{"Rate", "Please enter a unique constant name."},
                            SCase{"", "Constant name is empty."}, SCase{"rate", nullptr}}) {
        const std::size_t before = prompter.Prompts().size();
        QWidget *open = table.indexWidget(table.currentIndex());
        if (open)
            QTest::keyClick(open, Qt::Key_Escape);
        typeInto(table, added, CDefineConstantTbl::colName, QString::fromUtf8(row.typed));
        const auto prompts = prompter.Prompts();
        if (row.refusal) {
            ASSERT_EQ(prompts.size(), before + 1) << row.typed;
            EXPECT_EQ(prompts.back().text, QString::fromUtf8(row.refusal));
            long focusedRow = -1, focusedColumn = -1;
            table.GetCurrentCell(focusedRow, focusedColumn, false);
            EXPECT_EQ(focusedRow, added) << "the failing cell keeps the focus";
            EXPECT_EQ(focusedColumn, CDefineConstantTbl::colName);
        } else {
            EXPECT_EQ(prompts.size(), before) << row.typed;
        }
    }
    EXPECT_GE(rowOf(table, QStringLiteral("Rate")), 0);
    EXPECT_GE(rowOf(table, QStringLiteral("rate")), 0);
}

TEST_F(DefineConstantDlg, PercentagesShowTimesAHundredAndStoreTheFraction)
{
    chart.AddConstant(QStringLiteral("Share"), CDefineConstantTbl::kPercentage, number(0.25));
    RecordingPrompter prompter;
    auto dialog = open();
    CDefineConstantTbl &table = *dialog->Table();
    const long row = rowOf(table, QStringLiteral("Share"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(table.Model().Icons().size(), 8u) << "the strip of the type icons";
    EXPECT_EQ(table.Model().index(static_cast<int>(row), CDefineConstantTbl::colIcon)
                  .data(CZTGridModel::IconIndexRole)
                  .toInt(),
              CDefineConstantTbl::IconOf(CDefineConstantTbl::kPercentage));
    QString shown;
    table.GetInnerText(CDefineConstantTbl::colValue, row, shown);
    XVariant hundredfold = number(25.0);
    ASSERT_TRUE(edit.cvtValue(hundredfold, xvText, xvText));
    EXPECT_EQ(shown, hundredfold.GetText() + u'%') << "0.25 shows as 25 with a percent sign";
    XVariant typed;
    typed.SetAmount(12.5);
    ASSERT_TRUE(edit.cvtValue(typed, xvText, xvText));
    typeInto(table, row, CDefineConstantTbl::colValue, typed.GetText());
    table.GetInnerText(CDefineConstantTbl::colValue, row, shown);
    EXPECT_EQ(shown, typed.GetText() + u'%') << "the percent sign is added back";
    dialog->OnOK();
    EXPECT_TRUE(prompter.Prompts().empty());
    const auto found = std::find_if(edit.calls.begin(), edit.calls.end(), [](const auto &call) {
        return call.name == QStringLiteral("Share");
    });
    ASSERT_NE(found, edit.calls.end());
    EXPECT_EQ(found->type, CDefineConstantTbl::kPercentage);
    ASSERT_EQ(found->value.GetKind(), xvAmount);
    EXPECT_DOUBLE_EQ(found->value.GetDouble(), 0.125);
}

TEST_F(DefineConstantDlg, ChangingTheTypeConvertsTheValueOrClearsIt)
{
    chart.AddConstant(QStringLiteral("Three"), CDefineConstantTbl::kNumber, number(3));
    XVariant abc;
    abc.SetText(QStringLiteral("abc"));
    chart.AddConstant(QStringLiteral("Word"), CDefineConstantTbl::kText, abc);
    RecordingPrompter prompter;
    auto dialog = open();
    CDefineConstantTbl &table = *dialog->Table();
    const long three = rowOf(table, QStringLiteral("Three"));
    const long word = rowOf(table, QStringLiteral("Word"));
    ASSERT_GE(three, 0);
    ASSERT_GE(word, 0);
    chooseType(table, three, 0); // text
    chooseType(table, word, 1);  // date
    EXPECT_EQ(table.Rows()[static_cast<std::size_t>(three)].type, CDefineConstantTbl::kText);
    XVariant threeText = number(3.0);
    ASSERT_TRUE(edit.cvtValue(threeText, xvText, xvText));
    EXPECT_EQ(table.Rows()[static_cast<std::size_t>(three)].value, threeText.GetText())
        << "the number's text is kept as the text value";
    EXPECT_EQ(table.Rows()[static_cast<std::size_t>(word)].type, CDefineConstantTbl::kDate);
    EXPECT_NE(table.Rows()[static_cast<std::size_t>(word)].value, QStringLiteral("abc"))
        << "the value that reads as no date is cleared (and shows the default date)";
    EXPECT_EQ(table.Combo().Selected(three, CDefineConstantTbl::colType), 0);
}

TEST_F(DefineConstantDlg, DeletingAUsedConstantListsItsUsersAndWaitsForOk)
{
    XChConstant *rate =
        chart.AddConstant(QStringLiteral("Rate"), CDefineConstantTbl::kNumber, number(2));
    ASSERT_TRUE(rate);
    ASSERT_TRUE(chart.AddGroup(QStringLiteral("Earners"), QStringLiteral("[Salary] > [$Rate]")));
    ASSERT_TRUE(chart.AddReport(QStringLiteral("Payroll"), QStringLiteral("[Salary] = [$Rate]")));
    RecordingPrompter prompter;
    QStringList listed;
    prompter.OnModal([&listed](QDialog &warning) {
        auto *list = warning.findChild<QTreeWidget *>();
        for (int at = 0; list && at < list->topLevelItemCount(); ++at)
            listed << list->topLevelItem(at)->text(0);
        warning.accept();
    });
    auto dialog = open();
    CDefineConstantTbl &table = *dialog->Table();
    const long row = rowOf(table, QStringLiteral("Rate"));
    ASSERT_GT(row, 0);
    table.SetCurrentCell(row, CDefineConstantTbl::colName, 0);
    dialog->updateBtnState();
    ASSERT_TRUE(dialog->DeleteButton()->isEnabled());
    QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
    EXPECT_TRUE(listed.contains(QStringLiteral("\"Rate\" will be deleted from Group \"Earners\"")))
        << listed.join(u'|').toStdString();
    EXPECT_TRUE(
        listed.contains(QStringLiteral("\"Rate\" will be deleted from Report \"Payroll\"")));
    EXPECT_LT(listed.indexOf(QStringLiteral("\"Rate\" will be deleted from Report \"Payroll\"")),
              listed.indexOf(QStringLiteral("\"Rate\" will be deleted from Group \"Earners\"")))
        << "the group, found first, is listed last";
    EXPECT_EQ(rowOf(table, QStringLiteral("Rate")), -1);
    EXPECT_TRUE(edit.calls.empty()) << "nothing reaches the model before OK";
    EXPECT_TRUE(prompter.Prompts().empty()) << "the warning stands for the question";
    dialog->OnOK();
    ASSERT_FALSE(edit.calls.empty());
    EXPECT_EQ(edit.calls.back().constant, rate);
    EXPECT_FALSE(edit.calls.back().hasName);

    // With the first row (the chart's built-in date) focused Delete is disabled.
    auto again = open();
    ASSERT_FALSE(again->Table()->Rows().empty());
    ASSERT_TRUE(again->Table()->IsFixedRow(0));
    again->Table()->SetCurrentCell(0, CDefineConstantTbl::colName, 0);
    again->updateBtnState();
    EXPECT_FALSE(again->DeleteButton()->isEnabled());
}

TEST_F(DefineConstantDlg, OkWithoutChangesSendsEveryRowInOneStep)
{
    chart.AddConstant(QStringLiteral("Rate"), CDefineConstantTbl::kNumber, number(2));
    chart.AddConstant(QStringLiteral("City"), CDefineConstantTbl::kText, {});
    RecordingPrompter prompter;
    auto dialog = open();
    const std::size_t rows = dialog->Table()->Rows().size();
    ASSERT_GE(rows, 3u) << "the built-in date and the two made here";
    dialog->OnOK();
    EXPECT_EQ(edit.labels, std::vector<QString>{QStringLiteral("Constants")});
    EXPECT_EQ(edit.ended, 1);
    ASSERT_EQ(edit.calls.size(), rows);
    for (std::size_t at = 0; at < rows; ++at) {
        EXPECT_EQ(edit.calls[at].constant, dialog->Table()->Rows()[at].constant.Get());
        EXPECT_EQ(edit.calls[at].name, dialog->Table()->Rows()[at].name);
    }
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(DefineConstantDlg, OkAppliesNothingWhileARowFailsItsCheck)
{
    XChConstant *rate =
        chart.AddConstant(QStringLiteral("Rate"), CDefineConstantTbl::kNumber, number(2));
    ASSERT_TRUE(rate);
    struct SCase
    {
        const char *what;
        long column;
        const char *typed;
        const char *failure;
    };
    for (const SCase row :
         {SCase{"a name left empty", CDefineConstantTbl::colName, "", "Constant name is empty."},
          SCase{"a value that is no number", CDefineConstantTbl::colValue, "abc",
                "Invalid numeric format."}}) {
        RecordingPrompter prompter;
        edit.calls.clear();
        edit.labels.clear();
        auto dialog = open();
        CDefineConstantTbl &table = *dialog->Table();
        const long at = rowOf(table, QStringLiteral("Rate"));
        ASSERT_GE(at, 0);
        typeInto(table, at, row.column, QString::fromUtf8(row.typed));
        ASSERT_EQ(prompter.Prompts().size(), 1u) << row.what;
        if (QWidget *open = table.indexWidget(table.currentIndex()))
            QTest::keyClick(open, Qt::Key_Escape);
        dialog->OnOK();
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), 2u) << row.what;
        EXPECT_EQ(prompts.back().text, QString::fromUtf8(row.failure)) << row.what;
        EXPECT_TRUE(edit.labels.empty()) << row.what << ": no step opened";
        EXPECT_TRUE(edit.calls.empty()) << row.what << ": nothing applied, nothing deleted";
        EXPECT_TRUE(dialog->isVisible()) << row.what << ": the dialog stays open";
        long focusedRow = -1, focusedColumn = -1;
        table.GetCurrentCell(focusedRow, focusedColumn, false);
        EXPECT_EQ(focusedRow, at);
        EXPECT_EQ(focusedColumn, row.column);
    }
}

TEST_F(DefineConstantDlg, AnEditorThatOpensNoStepGetsNothingApplied)
{
    chart.AddConstant(QStringLiteral("Rate"), CDefineConstantTbl::kNumber, number(2));
    edit.refuseStep = true;
    RecordingPrompter prompter;
    auto dialog = open();
    QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
    QTest::qWait(20);
    dialog->OnOK();
    EXPECT_EQ(edit.labels, std::vector<QString>{QStringLiteral("Constants")});
    EXPECT_TRUE(edit.calls.empty());
    EXPECT_EQ(edit.ended, 0);
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << "the dialog closes";
}

TEST_F(DefineConstantDlg, AnUnusedConstantIsDeletedOnlyOnYes)
{
    XChConstant *spare =
        chart.AddConstant(QStringLiteral("Spare"), CDefineConstantTbl::kNumber, number(1));
    ASSERT_TRUE(spare);
    struct SCase
    {
        int answer;
        bool deleted;
    };
    for (const SCase row : {SCase{zt::platform::IDNO, false}, SCase{zt::platform::IDYES, true}}) {
        RecordingPrompter prompter;
        prompter.Script({row.answer});
        auto dialog = open();
        CDefineConstantTbl &table = *dialog->Table();
        const long at = rowOf(table, QStringLiteral("Spare"));
        ASSERT_GT(at, 0);
        table.SetCurrentCell(at, CDefineConstantTbl::colValue, 0);
        dialog->OnBnClickedDelete();
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts.front().text,
                  QStringLiteral("Do you want to permanently delete this constant?"));
        EXPECT_EQ(prompts.front().buttons, zt::platform::MB_YESNO);
        EXPECT_EQ(prompter.ModalRuns(), 0) << "no expression uses it: no warning";
        EXPECT_EQ(rowOf(table, QStringLiteral("Spare")) < 0, row.deleted);
        EXPECT_EQ(table.Deleted().size(), row.deleted ? 1u : 0u);
        long focusedRow = -1, focusedColumn = -1;
        table.GetCurrentCell(focusedRow, focusedColumn, false);
        EXPECT_EQ(focusedColumn, CDefineConstantTbl::colValue) << "the same column keeps the focus";
    }
}

TEST_F(DefineConstantDlg, ThePlainViewsEditorLetsNothingBeEdited)
{
    chart.AddConstant(QStringLiteral("Rate"), CDefineConstantTbl::kNumber, number(2));
    RecordingPrompter prompter;
    CDefineConstantDlg dialog(view.get(), nullptr, chart.project.Get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.IsEditingEnabled());
    EXPECT_FALSE(dialog.AddButton()->isVisible());
    EXPECT_FALSE(dialog.DeleteButton()->isVisible());
    EXPECT_FALSE(dialog.Table()->Rows().empty()) << "the constants are listed all the same";
    XPtr<XIterator> before;
    chart.project->GetConstants(&before);
    const std::size_t count = IteratedObjects(before.Get()).size();
    dialog.OnOK();
    XPtr<XIterator> after;
    chart.project->GetConstants(&after);
    EXPECT_EQ(IteratedObjects(after.Get()).size(), count);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(view->beginEdit(QStringLiteral("Constants")), nullptr)
        << "the plain view opens no step";
}

} // namespace kvx::test::DefineConstantDlgTest
