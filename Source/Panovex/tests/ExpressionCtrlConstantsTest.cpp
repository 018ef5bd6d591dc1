// The criteria editor's constants button over a generated chart: the constants dialog runs on
// a constants editor that records what it is asked and writes it into the chart as the chart
// model does (one step, its change told to the application's observers); a constant the
// criteria uses, retyped in the dialog, comes back retyped in the editor (as the chart's own
// report holding the same criterion is retyped), and a dialog that changes no type leaves the
// shown criteria as it was.

#include "Common/TestSupport/RecordingPrompter.h"
#include "CriteriaTestChart.h"
#include "Panovex/Expressions/DefineConstantDlg.h"
#include "Panovex/Expressions/DefineConstantTbl.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Grid/GridModel.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/XChChart.h"
#include "TessarinEdit/View/ConstantEdit.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::ExpressionCtrlConstantsTest {

using zt::test::RecordingPrompter;

/// Records the constants dialog's changes and writes them as the chart model does.
class CRecordingConstantEdit final : public IConstantEdit
{
public:
    bool cvtValue(XVariant &value, int toKind, int hintKind) override
    {
        return view->cvtValue(value, toKind, hintKind);
    }
    bool getConstants(XPtr<XIterator> *out) override
    {
        if (out)
            chart->project->GetConstants(out);
        return true;
    }
    CConstantEditStep *beginEdit(const QString &label) override
    {
        labels.push_back(label);
        chart->project->OpenStep(0, 0, true);
        return reinterpret_cast<CConstantEditStep *>(this);
    }
    void setConstant(XChConstant *constant, const QString *name, XVariant value,
                     int type) override
    {
        types.push_back(type);
        auto *own = constant ? dynamic_cast<CConstant *>(constant) : nullptr;
        if (own && !name) {
            deleted.push_back(constant);
            chart->project->DeleteObject(own);
            return;
        }
        if (!own)
            return;
        XPropAuto<CConstantStyleProp> style(CConstantStyle::maskName | CConstantStyle::maskKind);
        style.m_name.SetText(*name);
        style.m_kindWord = type;
        own->SetProp(&style);
        if (!value.IsEmpty())
            own->SetValue(value);
    }
    void endEdit(CConstantEditStep *) override
    {
        // The step's end as the chart model ends it: its change told, then let go.
        if (XUpdator *update = chart->project->FinishStep()) {
            chart->app.NotifyItemsChanged(update);
            update->Reset();
        }
    }

    CZTView *view = nullptr;
    CCriteriaTestChart *chart = nullptr;
    std::vector<QString> labels;
    std::vector<int> types;
    std::vector<XChConstant *> deleted;
};

struct ExpressionCtrlConstants : ::testing::Test
{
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
        edit.chart = &chart;
    }
    void TearDown() override
    {
        view.reset();
        subChart.Release();
    }
    /// The type box of the constant's row in the dialog's table set to `item`, as a user picks it.
    static void retype(CDefineConstantTbl &table, const QString &name, int item)
    {
        long row = -1;
        for (long at = 0; at < long(table.Rows().size()); ++at)
            if (table.Rows()[std::size_t(at)].name == name)
                row = at;
        ASSERT_GE(row, 0) << name.toStdString();
        const QModelIndex index = table.Model().index(int(row), CDefineConstantTbl::colType);
        table.setCurrentIndex(index);
        table.edit(index);
        auto *box = qobject_cast<QComboBox *>(table.indexWidget(index));
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(item);
        emit box->activated(item);
        QCoreApplication::processEvents();
    }
    static void pressOk(QDialog &dialog)
    {
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

    CCriteriaTestChart chart;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZTView> view;
    CRecordingConstantEdit edit;
    RecordingPrompter prompter;
};

TEST_F(ExpressionCtrlConstants, AConstantDeletedInTheDialogShowsTheCriteriaRetyped)
{
    XVariant five;
    five.SetAmount(5);
    XChConstant *limit =
        chart.AddConstant(QStringLiteral("Limit"), CDefineConstantTbl::kNumber, five);
    ASSERT_NE(limit, nullptr);
    const QString text = QStringLiteral("[Name] = \"a\" OR [Salary] > [$Limit]");
    XChReport *report = chart.AddReport(QStringLiteral("Watched"), text);
    ASSERT_NE(report, nullptr);
    XPtr<CExpression> criteria = chart.Read(text);
    ASSERT_TRUE(criteria);
    const QString before = criteria->Stringize();

    CExpressionCtrl ctrl(chart.project.Get(), emFull, criteria.Get(), 0, &edit);
    ctrl.resize(700, 400);
    ctrl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
    int warnings = 0;
    prompter.OnModal([&warnings](QDialog &dialog) {
        auto *constants = dynamic_cast<CDefineConstantDlg *>(&dialog);
        if (!constants) {
            ++warnings; // the list of the criteria that lose the constant
            dialog.accept();
            return;
        }
        CDefineConstantTbl &table = *constants->Table();
        long row = -1;
        for (long at = 0; at < long(table.Rows().size()); ++at)
            if (table.Rows()[std::size_t(at)].name == QStringLiteral("Limit"))
                row = at;
        ASSERT_GT(row, 0);
        table.SetCurrentCell(row, CDefineConstantTbl::colName, 0);
        constants->updateBtnState();
        QTest::mouseClick(constants->DeleteButton(), Qt::LeftButton);
        pressOk(dialog);
    });
    QTest::mouseClick(ctrl.constantsButton(), Qt::LeftButton);
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(std::find(edit.deleted.begin(), edit.deleted.end(), limit) != edit.deleted.end());

    XPtr<CExpression> shown;
    ASSERT_TRUE(ctrl.getExpression(shown, true));
    auto *own = dynamic_cast<CReport *>(report);
    ASSERT_NE(own, nullptr);
    XPtr<CExpression> retyped;
    ASSERT_TRUE(own->GetFilter(&retyped) && retyped);
    EXPECT_NE(retyped->Stringize().toStdString(), before.toStdString())
        << "the chart's report lost the constant";
    EXPECT_EQ(shown->Stringize().toStdString(), retyped->Stringize().toStdString());
}

TEST_F(ExpressionCtrlConstants, ADialogThatRetypesNothingLeavesTheCriteria)
{
    XVariant five;
    five.SetAmount(5);
    ASSERT_NE(chart.AddConstant(QStringLiteral("Limit"), CDefineConstantTbl::kNumber, five),
              nullptr);
    XPtr<CExpression> criteria = chart.Read(QStringLiteral("[Salary] > [$Limit]"));
    ASSERT_TRUE(criteria);
    CExpressionCtrl ctrl(chart.project.Get(), emFull, criteria.Get(), 0, &edit);
    ctrl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
    XPtr<CExpression> first;
    ASSERT_TRUE(ctrl.getExpression(first, true));
    ASSERT_EQ(first.Get(), criteria.Get()) << "the criteria shown is handed out unchanged";
    prompter.OnModal([](QDialog &dialog) { pressOk(dialog); });
    QTest::mouseClick(ctrl.constantsButton(), Qt::LeftButton);
    XPtr<CExpression> shown;
    ASSERT_TRUE(ctrl.getExpression(shown, true));
    EXPECT_EQ(shown.Get(), criteria.Get()) << "the criteria shown is handed out unchanged";
    EXPECT_TRUE(prompter.Prompts().empty());
}

} // namespace kvx::test::ExpressionCtrlConstantsTest
