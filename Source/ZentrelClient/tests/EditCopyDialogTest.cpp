// The dialogs that edit a copy and write it in one step of the document's edit session: the
// page setup dialog's OK is one named undo step of the chart's page setup (undone and redone
// whole, the document modified, the observers told once), its Cancel writes nothing; a small
// dialog of one value shows the base itself: every Apply is a step of its own, a value the
// dialog refuses keeps it open and writes nothing.

#include "ModelTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Dialogs/EditCopyDialog.h"
#include "Panovex/PageSetup/PageSetupDlg.h"
#include "Panovex/PageSetup/PageSetupPage.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Pages/FakePrinterDevice.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterProfile.h"
#include "Tessarin/Views/ZTEditActions.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::EditCopyDialogTest {

/// A parameter of the project the small dialog edits (the tab row's share).
constexpr int kShareParameter = 1206;

CPrinterProfile letterProfile()
{
    CPrinterProfile profile;
    profile.m_paperSize = CDSize(8.5, 11);
    profile.m_paperId = 1;
    profile.m_minMargins = CDRect(0.25, 0.25, 0.25, 0.25);
    profile.m_resolution = zt::platform::Size{600, 600};
    return profile;
}

QString lastUndoName(CProject &project)
{
    XPtr<XIterator> steps;
    XPtr<XObj> step;
    if (!project.GetUndoSteps(&steps) || !steps || !steps->Next(step))
        return {};
    auto *doing = dynamic_cast<XChDoing *>(step.Get());
    return doing && doing->GetName() ? QString::fromUtf16(doing->GetName()) : QString();
}

double shareOf(CProject &project)
{
    XVariant value;
    return ProjectOf(static_cast<XObj *>(&project))
                   ->Parameters()
                   .GetParamValue(kShareParameter, -1, value)
               ? value.GetDouble()
               : -1.0;
}

/// A dialog of one value, the share typed into its field: a share outside 0 to 1 is refused.
class CShareDialog final : public CEditCopyDialog
{
public:
    CShareDialog()
        : CEditCopyDialog(EZTEditAction::PageSetup)
        , edit(new QLineEdit(this))
        , apply(new QPushButton(QStringLiteral("Apply"), this))
        , ok(new QPushButton(QStringLiteral("OK"), this))
    {
        apply->move(0, 30);
        ok->move(100, 30);
        connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
        connect(ok, &QPushButton::clicked, this, [this] { ApplyAndClose(1); });
    }

    QLineEdit *edit;
    QPushButton *apply;
    QPushButton *ok;
    int refusals = 0;

protected:
    bool CheckCopy() override
    {
        bool read = false;
        m_share = edit->text().toDouble(&read);
        if (read && m_share >= 0 && m_share <= 1)
            return true;
        ++refusals;
        return false;
    }
    bool WriteCopy(CZTEditStep &step) override
    {
        XVariant value;
        value.SetAmount(m_share);
        return step.SetParameter(kShareParameter, -1, value);
    }

private:
    double m_share = 0;
};

class EditCopyDialog : public ::testing::Test
{
protected:
    EditCopyDialog()
        : printer(letterProfile())
    {
        former = CPrintHelper::SetApplicationDevice(&printer);
    }
    ~EditCopyDialog() override { CPrintHelper::SetApplicationDevice(former); }

    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        subChart = org.FirstSubChart();
        ASSERT_TRUE(subChart);
        org.Model().SetModified(false);
        listener.heard.clear();
    }

    /// The page setup the chart's main sub-chart keeps.
    CPageSettings stored() const
    {
        CPageSettings settings;
        CSubChart *own = CSubChart::Of(subChart.Get());
        XPropAuto<CSubChartStyleProp> style(CPageSettings::StyleMembers);
        if (own && own->GetSubChartStyle(style))
            settings.ReadFromSubChartStyle(style);
        return settings;
    }

    /// Runs `dialog` through the prompter, `drive` acting on it once it shows (closed with
    /// `close` afterwards when it is still open); the dialog's result.
    int run(QDialog &dialog, std::function<void(QDialog &)> drive,
            std::function<void(QDialog &)> close)
    {
        prompter.OnModal([drive, close](QDialog &shown) {
            shown.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
            drive(shown);
            if (shown.isVisible())
                close(shown);
        });
        return zt::platform::prompter().RunModal(&dialog);
    }

    CModelTestApp app;
    COrgModel org{app, 12};
    CStepListener listener{&app};
    zt::test::RecordingPrompter prompter;
    CFakePrinterDevice printer;
    IPrinterDevice *former = nullptr;
    XPtr<XChSubChart> subChart;
};

TEST_F(EditCopyDialog, PageSetupOkIsOneNamedStepThatUndoAndRedoRestore)
{
    const CPageSettings before = stored();
    const bool turned = !before.m_landscape; // the orientation the user turns the page to
    const long undoBefore = org.UndoCount();
    CPageSetupDlg dialog(&before, 51);
    dialog.SetEditTarget(org.project, subChart.Get());
    const int result = run(
        dialog,
        [turned](QDialog &shown) {
            auto &setup = dynamic_cast<CPageSetupDlg &>(shown);
            QRadioButton *radio = turned ? setup.PageTab()->LandscapeRadio()
                                         : setup.PageTab()->PortraitRadio();
            QTest::mouseClick(radio, Qt::LeftButton);
            EXPECT_TRUE(radio->isChecked());
            QTest::mouseClick(setup.Button(1), Qt::LeftButton);
        },
        [](QDialog &shown) { dynamic_cast<CPageSetupDlg &>(shown).Button(2)->click(); });
    ASSERT_EQ(result, 1);
    EXPECT_EQ(dialog.LastApply(), EEditCopyApply::Written);
    const CPageSettings written = stored();
    EXPECT_EQ(written.m_landscape, turned);
    EXPECT_EQ(org.UndoCount(), undoBefore + 1);
    EXPECT_EQ(lastUndoName(*org.project), CZTEditActions::Name(EZTEditAction::PageSetup));
    EXPECT_EQ(lastUndoName(*org.project), QStringLiteral("Page Setup"));
    EXPECT_TRUE(org.Model().IsModified());
    EXPECT_EQ(listener.heard.size(), 1u);

    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(stored(), before);
    ASSERT_TRUE(org.Model().Redo());
    EXPECT_EQ(stored(), written);
    EXPECT_EQ(org.UndoCount(), undoBefore + 1);
}

TEST_F(EditCopyDialog, PageSetupCancelWritesNothing)
{
    const CPageSettings before = stored();
    const long undoBefore = org.UndoCount();
    CPageSetupDlg dialog(&before, 51);
    dialog.SetEditTarget(org.project, subChart.Get());
    const int result = run(
        dialog,
        [](QDialog &shown) {
            auto &setup = dynamic_cast<CPageSetupDlg &>(shown);
            QTest::mouseClick(setup.PageTab()->LandscapeRadio(), Qt::LeftButton);
            QTest::mouseClick(setup.PageTab()->PortraitRadio(), Qt::LeftButton);
            QTest::mouseClick(setup.Button(2), Qt::LeftButton);
        },
        [](QDialog &shown) { shown.reject(); });
    EXPECT_EQ(result, CPageSetupDlg::kCancelResult);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(org.UndoCount(), undoBefore);
    EXPECT_FALSE(org.Model().IsModified());
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(EditCopyDialog, EveryApplyIsAStepOfItsOwnAndARefusedValueWritesNothing)
{
    struct Step
    {
        const char *typed;
        bool written;
    };
    const Step steps[] = {{"0.25", true}, {"0.5", true}, {"7", false}, {"a quarter", false}};
    const long undoBefore = org.UndoCount();
    CShareDialog dialog;
    dialog.SetEditedProject(org.project);
    const int result = run(
        dialog,
        [&](QDialog &) {
            long undo = undoBefore;
            double share = shareOf(*org.project);
            for (const Step &step : steps) {
                SCOPED_TRACE(step.typed);
                dialog.edit->setText(QString::fromLatin1(step.typed));
                QTest::mouseClick(dialog.apply, Qt::LeftButton);
                EXPECT_TRUE(dialog.isVisible());
                if (step.written) {
                    ++undo;
                    share = dialog.edit->text().toDouble();
                    EXPECT_EQ(dialog.LastApply(), EEditCopyApply::Written);
                } else {
                    EXPECT_EQ(dialog.LastApply(), EEditCopyApply::Refused);
                }
                EXPECT_EQ(org.UndoCount(), undo);
                EXPECT_DOUBLE_EQ(shareOf(*org.project), share);
            }
            // A refused value keeps the dialog open on OK too.
            QTest::mouseClick(dialog.ok, Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(org.UndoCount(), undoBefore + 2);
            dialog.edit->setText(QStringLiteral("0.75"));
            QTest::mouseClick(dialog.ok, Qt::LeftButton);
        },
        [](QDialog &shown) { shown.reject(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialog.refusals, 3);
    EXPECT_EQ(org.UndoCount(), undoBefore + 3);
    EXPECT_DOUBLE_EQ(shareOf(*org.project), 0.75);
    EXPECT_EQ(listener.heard.size(), 3u);
    // Undone one by one, each Apply's value comes back.
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_DOUBLE_EQ(shareOf(*org.project), 0.5);
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_DOUBLE_EQ(shareOf(*org.project), 0.25);
}

} // namespace kvx::test::EditCopyDialogTest
