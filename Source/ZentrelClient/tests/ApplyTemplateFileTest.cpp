// "Apply Template File" from the chart window, through its command with the open dialog and
// the apply dialog driven as a user drives them, on a designed organisation and a chart
// template whose box look is a colour of the test's: the look taken is one step "Apply
// Template" that one Undo takes back; a cancelled open or apply dialog, a file that is no
// template (said so), and a choice that takes nothing leave the chart as it was; contents
// without a part that shows fields are taken without the field matching's question, and a
// refused matching takes nothing.

#include "ChartOpsTestSupport.h"
#include "ChartTemplateTestSupport.h"
#include "DesignedViewFixture.h"
#include "TemplateFolder.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/FileDialogs/ZTFileDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Resources/CommandIds.h"
#include "ZentrelClient/Texts/ViewTemplateTexts.h"
#include "ZentrelClient/View/ApplyTemplateDlg.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <optional>

namespace kvx::test::ApplyTemplateFileTest {

constexpr std::uint32_t kColour = 0x3366CC;

class ApplyTemplateFile : public CDesignedViewTest<30>
{
protected:
    ApplyTemplateFile() { m_former = setFileDialogFactory(&m_factory); }
    ~ApplyTemplateFile() override { setFileDialogFactory(m_former); }

    void SetUp() override
    {
        CDesignedViewTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("Blue.ztxt"));
        ASSERT_TRUE(ChartTemplates::writeColouredTemplate(&app, path, kColour));
        broken = folder.filePath(QStringLiteral("Notes.ztxt"));
        QFile notes(broken);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("these are notes, not a template\n");
    }
    std::uint32_t ChartColour() const
    {
        return ChartTemplates::boxBackgroundOf(view->GetXChart());
    }
    long UndoCount() const
    {
        XPtr<XIterator> steps;
        return org.project->GetUndoSteps(&steps) && steps ? steps->Count() : 0;
    }

    /// What the user does in the two dialogs: the file picked (none: Cancel), then in the apply
    /// dialog (none: Cancel) "Contents" or "Look and Feel" and the options switched off.
    struct SChoice
    {
        QString file;
        std::optional<bool> contents;
        std::vector<CApplyTemplateDlg::EOption> off;
    };
    /// Runs the command with the dialogs answered so; how many apply dialogs showed.
    int Run(const SChoice &choice)
    {
        int applyDialogs = 0;
        prompter.OnModal([&](QDialog &shown) {
            if (auto *files = dynamic_cast<CZTFileDialog *>(&shown)) {
                if (choice.file.isEmpty()) {
                    files->reject();
                    return;
                }
                files->NavigatePath(folder.path());
                files->SelectFile(choice.file);
                QApplication::processEvents();
                files->Submit();
                return;
            }
            auto &dialog = dynamic_cast<CApplyTemplateDlg &>(shown);
            ++applyDialogs;
            if (!choice.contents) {
                dialog.reject();
                return;
            }
            const int what = *choice.contents ? CApplyTemplateDlg::kContents
                                              : CApplyTemplateDlg::kLookAndFeel;
            dialog.findChild<QRadioButton *>(QString::number(what))->click();
            for (CApplyTemplateDlg::EOption option : choice.off)
                dialog.OptionBox(option)->click();
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        EXPECT_TRUE(runViewCommand(*view, nmCommand::kApplyTemplate));
        QApplication::processEvents();
        return applyDialogs;
    }

    QTemporaryDir folder{templateFolderPattern(QStringLiteral("apply-template-file"))};
    QString path;
    QString broken;
    zt::test::RecordingPrompter prompter;

private:
    CZTFileDialogFactory m_factory;
    IFileDialogFactory *m_former = nullptr;
};

TEST_F(ApplyTemplateFile, TheLookTakenIsOneStepThatOneUndoTakesBack)
{
    const std::uint32_t before = ChartColour();
    ASSERT_NE(before, kColour);
    const long steps = UndoCount();
    EXPECT_EQ(Run({path, false, {}}), 1);
    EXPECT_EQ(ChartColour(), kColour);
    EXPECT_EQ(UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*org.project),
              viewTemplateString(nmViewTemplateText::kApplyStep));
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(ChartColour(), before);
}

TEST_F(ApplyTemplateFile, WhatTakesNothingLeavesTheChartAsItWas)
{
    using O = CApplyTemplateDlg;
    struct Case
    {
        const char *what;
        SChoice choice;
        int applyDialogs;
        int messages; ///< how many messages said why
    };
    const Case cases[] = {
        {"the open dialog cancelled", {QString(), std::nullopt, {}}, 0, 0},
        {"a file that is no template", {broken, false, {}}, 0, 1},
        {"the apply dialog cancelled", {path, std::nullopt, {}}, 1, 0},
        {"the look with design and branch off", {path, false, {O::eDesign, O::eBranch}}, 1, 0},
        {"the contents with every option off",
         {path, true, {O::eConstants, O::eGroups, O::eProfiles, O::eReports, O::eDirectories,
                       O::eConditionalFormats, O::eChartRules, O::eSearch, O::eBoxLayout,
                       O::eMasterPage, O::eDesign, O::eBranch}},
         1, 0},
    };
    const std::uint32_t before = ChartColour();
    const long steps = UndoCount();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t messages = prompter.Prompts().size();
        EXPECT_EQ(Run(c.choice), c.applyDialogs);
        EXPECT_EQ(int(prompter.Prompts().size() - messages), c.messages);
        EXPECT_EQ(ChartColour(), before);
        EXPECT_EQ(UndoCount(), steps) << "no step";
    }
    EXPECT_TRUE(prompter.Prompts().back().text.contains(QStringLiteral("Notes.ztxt")));
}

TEST_F(ApplyTemplateFile, ContentsWithoutFieldsAreTakenUnaskedAndARefusedMatchingTakesNothing)
{
    using O = CApplyTemplateDlg;
    const std::uint32_t before = ChartColour();
    const long steps = UndoCount();
    // Profiles show fields: the matching asks, and Cancel takes nothing.
    prompter.Script({zt::platform::IDCANCEL});
    const std::size_t messages = prompter.Prompts().size();
    Run({path, true, {O::eConstants, O::eGroups, O::eReports, O::eDirectories,
                      O::eConditionalFormats, O::eChartRules, O::eSearch, O::eBoxLayout,
                      O::eMasterPage}});
    EXPECT_EQ(prompter.Prompts().size(), messages + 1) << "the matching asked";
    EXPECT_EQ(ChartColour(), before);
    EXPECT_EQ(UndoCount(), steps);
    // The design alone shows no field: taken without a question, one step.
    Run({path, true, {O::eConstants, O::eGroups, O::eProfiles, O::eReports, O::eDirectories,
                      O::eConditionalFormats, O::eChartRules, O::eSearch, O::eBoxLayout,
                      O::eMasterPage, O::eBranch}});
    EXPECT_EQ(prompter.Prompts().size(), messages + 1) << "no question";
    EXPECT_EQ(ChartColour(), kColour);
    EXPECT_EQ(UndoCount(), steps + 1);
}

} // namespace kvx::test::ApplyTemplateFileTest
