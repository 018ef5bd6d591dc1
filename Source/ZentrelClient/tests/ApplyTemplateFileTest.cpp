// "Apply Template File" from the chart window, through its command with the open dialog and
// the apply dialog driven as a user drives them, on a designed organisation and a chart
// template whose box look is a colour of the test's: the look taken is one step "Apply
// Template" that one Undo takes back; a cancelled open or apply dialog, a file that is no
// template (said so), and a choice that takes nothing leave the chart as it was; contents
// without a part that shows fields are taken without the field matching's question, and a
// refused matching takes nothing. The look for the active sub-chart colours the boxes of that
// sub-chart alone, the chart's designs kept. On a chart that tracks its changes the contents warn first
// (the change list is cleared): Cancel takes nothing, OK accepts the changes and ends the
// tracking in the same step, an empty change list asks nothing, the look never asks.

#include "ChartOpsTestSupport.h"
#include "ChartTemplateTestSupport.h"
#include "DesignedViewFixture.h"
#include "TemplateFolder.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Panovex/FileDialogs/ZTFileDialog.h"
#include "Panovex/Files/TrackChangesWarningDlg.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Resources/CommandIds.h"
#include "ZentrelClient/Document/ViewTemplateApply.h"
#include "ZentrelClient/Texts/ViewTemplateTexts.h"
#include "ZentrelClient/View/ApplyTemplateDlg.h"
#include "ZentrelClient/View/ApplyTemplatePrompt.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Smorvale/Model/XCommand.h"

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
    /// A profile named `name` made in `project` as the Profile panel's New makes one; null
    /// when it could not be made (the project holds it).
    static XChProfile *AddProfile(XProject *project, const QString &name)
    {
        XPtr<XChProfile> made;
        if (static_cast<XChProject *>(project)->NewProfile(&made) < 0 || !made ||
            project->ExecuteCommand(XCommand::ForText(static_cast<XObj *>(made.Get()), name)) != 0)
            return nullptr;
        return made.Get();
    }
    /// The chart's profile named `name`; null for none.
    XChProfile *ProfileNamed(const QString &name) const
    {
        XPtr<XIterator> list;
        static_cast<XChProject *>(org.project)->GetProfiles(&list);
        for (XPtr<XObj> each; list && list->Next(each);)
            if (ChartTemplates::nameOf(each.Get()) == name)
                return dynamic_cast<XChProfile *>(each.Get());
        return nullptr;
    }

    /// What the user does in the two dialogs: the file picked (none: Cancel), then in the apply
    /// dialog (none: Cancel) "Contents" or "Look and Feel" and the options switched off.
    struct SChoice
    {
        QString file;
        std::optional<bool> contents;
        std::vector<CApplyTemplateDlg::EOption> off;
        int scope = CApplyTemplateDlg::kEntireChart;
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
            if (auto *prompt = dynamic_cast<CApplyTemplatePrompt *>(&shown)) {
                ++prompts;
                if (!overwrite) {
                    prompt->reject();
                    return;
                }
                if (*overwrite)
                    prompt
                        ->findChild<QRadioButton *>(
                            QString::number(CApplyTemplatePrompt::kOverwrite))
                        ->click();
                prompt->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                return;
            }
            if (dynamic_cast<CTrackChangesWarningDlg *>(&shown)) {
                ++warnings;
                warningOk ? shown.accept() : shown.reject();
                return;
            }
            auto *apply = dynamic_cast<CApplyTemplateDlg *>(&shown);
            if (!apply) {
                ++otherDialogs; // the field matching's pairs: taken as shown
                shown.accept();
                return;
            }
            CApplyTemplateDlg &dialog = *apply;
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
            auto *scope = dialog.findChild<QRadioButton *>(QString::number(choice.scope));
            selectedOffered =
                dialog.findChild<QRadioButton *>(QString::number(CApplyTemplateDlg::kSelectedSubChart))
                    ->isEnabled();
            if (scope->isEnabled())
                scope->click();
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        // The document's command for the view current.
        EXPECT_TRUE(CViewTemplateApply::CanApply(view.get()));
        CViewTemplateApply(*view).ApplyTemplateFile();
        QApplication::processEvents();
        return applyDialogs;
    }

    QTemporaryDir folder{templateFolderPattern(QStringLiteral("apply-template-file"))};
    QString path;
    QString broken;
    zt::test::RecordingPrompter prompter;
    /// How often the duplicates prompt showed, and what it is answered: Cancel, or OK with
    /// "Overwrite".
    int prompts = 0;
    int otherDialogs = 0;
    std::optional<bool> overwrite;
    /// How often the tracked-changes warning showed, and whether it is answered OK.
    int warnings = 0;
    bool warningOk = true;
    /// Whether the apply dialog offered "Selected sub-chart".
    bool selectedOffered = false;

private:
    CZTFileDialogFactory m_factory;
    IFileDialogFactory *m_former = nullptr;
};

TEST_F(ApplyTemplateFile, TheLookTakenIsOneStepThatOneUndoTakesBack)
{
    const std::uint32_t before = ChartColour();
    ASSERT_NE(before, kColour);
    const long steps = org.UndoCount();
    EXPECT_EQ(Run({path, false, {}}), 1);
    EXPECT_EQ(ChartColour(), kColour);
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*org.project),
              viewTemplateString(nmViewTemplateText::kApplyStep));
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(ChartColour(), before);
}

/// The box look `box` shows now (its background colour); 0 for none.
std::uint32_t boxColourOf(CPosition &box)
{
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
    return box.GetProp(&look, false) ? look.m_background.m_color : 0;
}

TEST_F(ApplyTemplateFile, TheLookForTheActiveSubChartColoursItsBoxesAloneInOneStep)
{
    // A sub-chart split off below the top, shown in the view.
    auto *chart = dynamic_cast<CChart *>(static_cast<XObj *>(view->GetXChart()));
    ASSERT_NE(chart, nullptr);
    std::vector<CPosition *> managers;
    CChartTree::ForEachBox(
        chart->MainRootBox(),
        [&](CPosition &box) {
            if (box.IsRecordBox() && !box.Children().empty())
                managers.push_back(&box);
        },
        false, false);
    ASSERT_GE(managers.size(), 2u);
    XPtr<XChSubChart> split = org.Model().InsertSubChartBreak(
        static_cast<XChPosition *>(managers[1]), 0, nullptr, true);
    ASSERT_TRUE(split);
    view = openToolView(org.Model(), split.Get());
    ASSERT_EQ(view->GetXSubChart(), split.Get());
    CPosition *top = managers.front();
    const std::uint32_t topBefore = boxColourOf(*top);
    const std::uint32_t designBefore = ChartColour();
    ASSERT_NE(topBefore, kColour);
    // The box looks the view draws for the sub-chart (their background colours).
    const auto shown = [&] {
        std::vector<std::uint32_t> colours;
        for (CZTGroupBox *node : Boxes())
            if (auto *box = dynamic_cast<CZTContentBox *>(node))
                colours.push_back(box->PaintStyle().m_background.m_color);
        return colours;
    };
    ASSERT_GE(shown().size(), 2u);
    const long steps = org.UndoCount();

    EXPECT_EQ(Run({path, false, {}, CApplyTemplateDlg::kActiveSubChart}), 1);
    EXPECT_FALSE(selectedOffered) << "no sub-chart is selected in a Sub-charts panel";
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*org.project), viewTemplateString(nmViewTemplateText::kApplyStep));
    for (std::uint32_t colour : shown())
        EXPECT_EQ(colour, kColour) << "every box of the sub-chart";
    EXPECT_EQ(boxColourOf(*top), topBefore) << "a box of another sub-chart keeps its look";
    EXPECT_EQ(ChartColour(), designBefore) << "the chart's designs stay";

    ASSERT_TRUE(org.Model().Undo());
    for (std::uint32_t colour : shown())
        EXPECT_NE(colour, kColour) << "one Undo takes the look back";
}

TEST(ApplyTemplateDialog, TheSubChartPartsAreOfferedForTheLookOnly)
{
    CApplyTemplateDlg dialog;
    const auto radio = [&](int id) { return dialog.findChild<QRadioButton *>(QString::number(id)); };
    struct SCase
    {
        const char *what;
        bool offerSelected;
        int clicked; ///< "Look and Feel" or "Contents"
        bool active, selected;
    };
    const SCase cases[] = {
        {"the look, none selected", false, CApplyTemplateDlg::kLookAndFeel, true, false},
        {"the look, some selected", true, CApplyTemplateDlg::kLookAndFeel, true, true},
        {"the contents", true, CApplyTemplateDlg::kContents, false, false},
        {"the look again", true, CApplyTemplateDlg::kLookAndFeel, true, true},
    };
    for (const SCase &row : cases) {
        SCOPED_TRACE(row.what);
        dialog.OfferSelectedSubCharts(row.offerSelected);
        radio(row.clicked)->click();
        if (row.selected)
            radio(CApplyTemplateDlg::kSelectedSubChart)->click();
        EXPECT_EQ(radio(CApplyTemplateDlg::kActiveSubChart)->isEnabled(), row.active);
        EXPECT_EQ(radio(CApplyTemplateDlg::kSelectedSubChart)->isEnabled(), row.selected);
        EXPECT_TRUE(radio(CApplyTemplateDlg::kEntireChart)->isEnabled());
        EXPECT_EQ(dialog.Scope(), row.selected ? CApplyTemplateDlg::kSelectedSubChart
                                               : CApplyTemplateDlg::kEntireChart);
    }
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
    const long steps = org.UndoCount();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t messages = prompter.Prompts().size();
        EXPECT_EQ(Run(c.choice), c.applyDialogs);
        EXPECT_EQ(int(prompter.Prompts().size() - messages), c.messages);
        EXPECT_EQ(ChartColour(), before);
        EXPECT_EQ(org.UndoCount(), steps) << "no step";
    }
    EXPECT_TRUE(prompter.Prompts().back().text.contains(QStringLiteral("Notes.ztxt")));
}

TEST_F(ApplyTemplateFile, ContentsWithoutFieldsAreTakenUnaskedAndARefusedMatchingTakesNothing)
{
    using O = CApplyTemplateDlg;
    const std::uint32_t before = ChartColour();
    const long steps = org.UndoCount();
    // Profiles show fields: the matching asks, and Cancel takes nothing.
    prompter.Script({zt::platform::IDCANCEL});
    const std::size_t messages = prompter.Prompts().size();
    Run({path, true, {O::eConstants, O::eGroups, O::eReports, O::eDirectories,
                      O::eConditionalFormats, O::eChartRules, O::eSearch, O::eBoxLayout,
                      O::eMasterPage}});
    EXPECT_EQ(prompter.Prompts().size(), messages + 1) << "the matching asked";
    EXPECT_EQ(ChartColour(), before);
    EXPECT_EQ(org.UndoCount(), steps);
    // The design alone shows no field: taken without a question, one step.
    Run({path, true, {O::eConstants, O::eGroups, O::eProfiles, O::eReports, O::eDirectories,
                      O::eConditionalFormats, O::eChartRules, O::eSearch, O::eBoxLayout,
                      O::eMasterPage, O::eBranch}});
    EXPECT_EQ(prompter.Prompts().size(), messages + 1) << "no question";
    EXPECT_EQ(ChartColour(), kColour);
    EXPECT_EQ(org.UndoCount(), steps + 1);
}

TEST_F(ApplyTemplateFile, TheDuplicatesPromptShowsOnlyWhenThePartsTakenHaveDuplicates)
{
    using O = CApplyTemplateDlg;
    // A template saved from a designed chart with a profile "Contact" showing the title.
    const QString staffing = folder.filePath(QStringLiteral("Staffing.ztxt"));
    {
        COrgModel source(app, 12, COrgGenerator::EShape::Organisation,
                         COrgGenerator::EDesign::Default);
        ASSERT_TRUE(source.built);
        XChProfile *contact = AddProfile(source.project, QStringLiteral("Contact"));
        ASSERT_NE(contact, nullptr);
        XPtr<XChProfileItem> row;
        ASSERT_TRUE(contact->AddItem(
            &row, int(ChartTemplates::fieldNamed(source.project, QStringLiteral("Title"))),
            nullptr));
        XProject *saved = nullptr;
        ASSERT_EQ(XSaveProjectAsTemplate(
                      static_cast<XObj *>(static_cast<XChPosition *>(source.Box(0))),
                      staffing.toStdWString().c_str(), &saved),
                  0);
        if (auto *done = dynamic_cast<XChProject *>(saved))
            done->ClearHistory(true, true);
        if (saved)
            saved->Release();
    }
    const std::vector<O::EOption> profilesAlone = {
        O::eConstants,  O::eGroups,   O::eReports,   O::eDirectories, O::eConditionalFormats,
        O::eChartRules, O::eSearch,   O::eBoxLayout, O::eMasterPage,  O::eDesign,
        O::eBranch};
    // The chart has no "Contact": no prompt, the profile comes (the matching asked, OK).
    const long steps = org.UndoCount();
    prompter.Script({zt::platform::IDOK});
    Run({staffing, true, profilesAlone});
    EXPECT_EQ(prompts, 0) << "nothing of the same name: no prompt";
    ASSERT_NE(ProfileNamed(QStringLiteral("Contact")), nullptr);
    EXPECT_EQ(org.UndoCount(), steps + 1);
    ASSERT_TRUE(org.Model().Undo());
    ASSERT_EQ(ProfileNamed(QStringLiteral("Contact")), nullptr);
    // The chart's own empty "Contact": the prompt shows each time.
    XChProfile *own = AddProfile(org.project, QStringLiteral("Contact"));
    ASSERT_NE(own, nullptr);
    struct Case
    {
        const char *what;
        std::optional<bool> overwrite;
        long rows; ///< the chart's "Contact" after it
    };
    const Case cases[] = {
        {"Cancel", std::nullopt, 0},
        {"Ignore duplicate elements", false, 0},
        {"Overwrite the elements", true, 1},
    };
    int shown = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        overwrite = c.overwrite;
        if (c.overwrite)
            prompter.Script({zt::platform::IDOK});
        Run({staffing, true, profilesAlone});
        EXPECT_EQ(prompts, ++shown);
        XPtr<XIterator> rows;
        own->GetItems(&rows);
        EXPECT_EQ(rows ? rows->Count() : 0, c.rows);
    }
}

// The contents of a chart template end the tracking of changes: the user's warning first.
TEST_F(ApplyTemplateFile, TheContentsOfATrackedChartWarnBeforeTheTrackingEnds)
{
    using O = CApplyTemplateDlg;
    const std::vector<O::EOption> designAlone = {
        O::eConstants,  O::eGroups,   O::eProfiles,  O::eReports,    O::eDirectories,
        O::eConditionalFormats, O::eChartRules, O::eSearch, O::eBoxLayout, O::eMasterPage,
        O::eBranch};
    CTracking *tracking = CTracking::Of(org.project);
    ASSERT_NE(tracking, nullptr);
    const auto chartId = static_cast<XObj *>(view->GetXChart())->AsDataUnknown()->GetId();
    struct Case
    {
        const char *what;
        bool changed;  ///< a surname written while the chart tracks its changes
        bool contents; ///< the contents taken, else the look and feel
        bool ok;       ///< the warning's answer
        int warnings;
        bool applied;
        bool trackingAfter;
    };
    const Case cases[] = {
        {"changes tracked, the warning cancelled", true, true, false, 1, false, true},
        {"changes tracked, the warning answered OK", true, true, true, 1, true, false},
        {"tracking on, no change yet", false, true, true, 0, true, false},
        {"changes tracked, the look taken", true, false, true, 0, true, true},
    };
    const std::uint32_t before = ChartColour();
    int edits = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString surname = QStringLiteral("Oberhauser %1").arg(++edits);
        // The chart as a file brings it, tracking this chart; then the user's edit.
        ASSERT_TRUE(tracking->SetTrackedChart(chartId));
        ASSERT_TRUE(tracking->IsOn());
        if (c.changed) {
            ASSERT_EQ(org.SetSurname(org.Box(3), surname), 0);
            ASSERT_TRUE(org.Model().HasTrackedChanges());
        }
        const long steps = org.UndoCount();
        warnings = 0;
        warningOk = c.ok;
        EXPECT_EQ(Run({path, c.contents, c.contents ? designAlone : std::vector<O::EOption>{}}),
                  1);
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(ChartColour(), c.applied ? kColour : before);
        EXPECT_EQ(tracking->IsOn(), c.trackingAfter);
        EXPECT_EQ(org.UndoCount(), steps + (c.applied ? 1 : 0)) << "one step or none";
        if (c.changed) {
            EXPECT_EQ(org.Surname(org.Box(3)), surname) << "the change is kept";
        }
        if (c.applied) {
            EXPECT_EQ(NewestUndoText(*org.project),
                      viewTemplateString(nmViewTemplateText::kApplyStep));
            ASSERT_TRUE(org.Model().Undo()) << "one Undo takes the template back";
            EXPECT_EQ(ChartColour(), before);
            EXPECT_TRUE(tracking->IsOn()) << "and gives the tracking back";
            EXPECT_EQ(org.Model().HasTrackedChanges(), c.changed);
        }
        tracking->SetTrackedChart(-1);
        org.project->ClearHistory(true, true);
    }
}

} // namespace kvx::test::ApplyTemplateFileTest
