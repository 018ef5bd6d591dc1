// "Optimize Branch Styles" from the chart window: the dialog opens on the chart style's
// optimize flags, and its OK stores the flags chosen in one step "Optimize Branch Style".

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Undo/Doing.h"
#include "EditingToolsSupport.h"
#include "ZentrelClient/View/OptimizeDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace kvx::test::OptimizeDialogTest {

/// The dialog's control of `id`.
template <class T> T *control(QDialog &dialog, int id)
{
    return dialog.findChild<T *>(QString::number(id));
}

QString newestStep(CProject &project)
{
    XPtr<XIterator> steps;
    XPtr<XObj> step;
    if (!project.GetUndoSteps(&steps) || !steps || !steps->Next(step))
        return {};
    auto *doing = dynamic_cast<XChDoing *>(step.Get());
    return doing && doing->GetName() ? QString::fromUtf16(doing->GetName()) : QString();
}

TEST(OptimizeDialog, ItOpensOnTheChartsFlagsAndItsOkStoresTheFlagsChosen)
{
    CModelTestApp app;
    CDesignedOrg org(app, 20);
    ASSERT_TRUE(org.built);
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    auto view = openToolView(org.Model(), subChart.Get());
    zt::test::RecordingPrompter prompter;
    ASSERT_EQ(COptimizeDlg::ChartFlags(view.get()), 0);

    struct Case
    {
        int style;      ///< the radio clicked, 1325 to 1328
        int scope;      ///< 1330 or 1331
        bool override;  ///< the check box clicked into this state
        unsigned flags; ///< what the chart keeps after OK
    };
    const Case cases[] = {
        {1328, 1330, true, 0x23},
        {1325, 1331, false, 0x10},
    };
    unsigned before = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        prompter.OnModal([&](QDialog &dialog) {
            if (!dynamic_cast<COptimizeDlg *>(&dialog))
                return; // the entire chart's progress runs to its end
            // The dialog opens on what the chart keeps.
            EXPECT_TRUE(control<QRadioButton>(dialog, 1325 + int(before & 0xF))->isChecked());
            EXPECT_TRUE(control<QRadioButton>(dialog, (before & 0x10) ? 1331 : 1330)->isChecked());
            EXPECT_EQ(control<QCheckBox>(dialog, 1332)->isChecked(), (before & 0x20) != 0);
            QTest::mouseClick(control<QRadioButton>(dialog, c.style), Qt::LeftButton, {},
                              QPoint(6, 6));
            QTest::mouseClick(control<QRadioButton>(dialog, c.scope), Qt::LeftButton, {},
                              QPoint(6, 6));
            QCheckBox *sorting = control<QCheckBox>(dialog, 1332);
            if (sorting->isChecked() != c.override)
                QTest::mouseClick(sorting, Qt::LeftButton, {}, QPoint(6, sorting->height() / 2));
            QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kOptimizeBranchStyles));
        EXPECT_EQ(COptimizeDlg::ChartFlags(view.get()), c.flags);
        EXPECT_EQ(newestStep(*org.project), QStringLiteral("Optimize Branch Style"));
        before = c.flags;
    }
    // Cancel stores nothing.
    prompter.OnModal([](QDialog &dialog) { dialog.reject(); });
    EXPECT_TRUE(runViewCommand(*view, nmCommand::kOptimizeBranchStyles));
    EXPECT_EQ(COptimizeDlg::ChartFlags(view.get()), before);
}

} // namespace kvx::test::OptimizeDialogTest
