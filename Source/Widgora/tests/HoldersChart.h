#pragma once
// The holders' tests: the edit copies' organisation with the dialogs the holders open and the
// report model's definitions replaced by recording faces (each run noted, each answer and each
// edit of the copy scripted), and the prompter's questions answered from a script.

#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Styles/PropT.h"
#include "Platform/Prompter/Prompter.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/EditCopies/XDirectory.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Holders/HolderFaces.h"
#include "Widgora/tests/EditCopiesChart.h"

#include <deque>
#include <functional>
#include <map>

namespace kvx::test {

/// One scripted run of a dialog: what it does to the copy, and whether it ends with OK.
template <class TCopy> struct SDialogRun
{
    std::function<void(TCopy &)> edit;
    bool ok = true;
};

/// The three dialogs: each run records the name the copy came with and plays the next
/// scripted run (none left: Cancel).
class CRecordingDialogs final : public IGroupDialogFace, public IDirectoryDialogFace,
                                public IReportWizardFace
{
public:
    bool RunGroupDialog(XProject *, XGroup &group, QWidget *, IConstantEdit *) override
    {
        shown.push_back(group.Name());
        return play(groupRuns, group);
    }
    bool RunDirectoryDialog(XProject *, XDirectory &directory, QWidget *,
                            const QString &section) override
    {
        shown.push_back(directory.Name());
        sections.push_back(section);
        return play(directoryRuns, directory);
    }
    bool RunReportWizard(CReportWrap &report, XChart *chart, IConstantEdit *, QWidget *) override
    {
        shown.push_back(report.m_name);
        charts.push_back(chart);
        return play(reportRuns, report);
    }

    std::deque<SDialogRun<XGroup>> groupRuns;
    std::deque<SDialogRun<XDirectory>> directoryRuns;
    std::deque<SDialogRun<CReportWrap>> reportRuns;
    QStringList shown;
    QStringList sections;
    std::vector<XChart *> charts;

private:
    template <class TCopy> static bool play(std::deque<SDialogRun<TCopy>> &runs, TCopy &copy)
    {
        if (runs.empty())
            return false;
        SDialogRun<TCopy> run = std::move(runs.front());
        runs.pop_front();
        if (run.edit)
            run.edit(copy);
        return run.ok;
    }
};

/// The report model's definitions by report: those the test gave, none for the others; every
/// request noted.
class CRecordingDefinitions final : public IReportDefinitionFace
{
public:
    Report::ReportWrapPtr GetReportWrap(XChReport *report) override
    {
        asked.push_back(report);
        const auto found = definitions.find(report);
        return found == definitions.end() ? Report::ReportWrapPtr() : found->second;
    }
    std::map<XChReport *, Report::ReportWrapPtr> definitions;
    std::vector<XChReport *> asked;
};

/// Every message noted; the answers come from a script (none left: the first button's).
class CScriptedPrompter final : public zt::platform::IPrompter
{
public:
    int Message(QWidget *, const QString &text, const QString &,
                zt::platform::PromptButtons buttons, zt::platform::PromptIcon) override
    {
        messages.push_back(text);
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == zt::platform::MB_YESNO ? zt::platform::IDYES : zt::platform::IDOK;
    }
    int RunModal(QDialog *) override { return 0; }
    QStringList messages;
    std::deque<int> answers;
};

class HoldersChart : public EditCopiesChart
{
protected:
    void SetUp() override
    {
        EditCopiesChart::SetUp();
        previousPrompter = zt::platform::setPrompter(&prompter);
    }
    void TearDown() override
    {
        zt::platform::setPrompter(previousPrompter);
        EditCopiesChart::TearDown();
    }

public:
    XChart *Chart() const
    {
        return org->Charts().empty() ? nullptr
                                     : dynamic_cast<XChart *>(static_cast<XObj *>(org->Charts().front()));
    }
    CChart *OwnChart() const { return dynamic_cast<CChart *>(static_cast<XObj *>(Chart())); }

    /// An engine group named `name` over `[Department] = "<department>"`, included, made in a
    /// step of its own through a saved copy.
    XChExpGroup *MakeGroup(const QString &name, const QString &department = QStringLiteral("Sales"))
    {
        XPtr<XGroup> copy(new XGroup);
        copy->SetName(name);
        copy->m_groupFlag = 1;
        copy->m_groupValue = 0;
        (void)department;
        XGroup::ESaveResult saved = XGroup::ESaveResult::Failed;
        InStep([&] { saved = copy->Save(AsProject()); });
        EXPECT_EQ(saved, XGroup::ESaveResult::Written);
        return copy->getOriginal();
    }
    /// The names of the project's groups in its order, the built-in one left out.
    QStringList GroupNames() const
    {
        QStringList names;
        for (const auto &group : Groups()) {
            auto *data = dynamic_cast<XDataUnknown *>(static_cast<XObj *>(group.Get()));
            if (data && data->GetId() != 0)
                names << NameOf(static_cast<XObj *>(group.Get()));
        }
        return names;
    }
    /// An engine report named `name` made in a step of its own; predefined under `key` when
    /// one is given.
    XChReport *MakeReport(const QString &name, const QString &key = QString())
    {
        XPtr<CReportWrap> wrap(new CReportWrap(AsProject(), name));
        InStep([&] { wrap->Save(AsProject()); });
        XChReport *made = wrap->GetOriginalReport();
        EXPECT_NE(made, nullptr);
        if (made && !key.isEmpty())
            InStep([&] {
                ExactCast<CReport>(static_cast<XObj *>(made))
                    ->SetFieldValue(CReport::tagPredefinedKey, key.utf16(), int(key.size()));
            });
        return made;
    }
    /// Hides `report` as a chart file that holds a report the user removed reads it.
    void HideReport(XChReport *report)
    {
        InStep([&] {
            XPropAuto<CReportStyleProp> hidden(CReportStyle::mExtraFlag);
            hidden.m_extraFlag = 1;
            ExactCast<CReport>(static_cast<XObj *>(report))->SetProp(&hidden);
        });
    }
    std::vector<XPtr<XChReport>> Reports() const
    {
        XPtr<XIterator> reports;
        project->GetReports(&reports);
        return All<XChReport>(reports.Get());
    }
    QStringList ReportNames() const
    {
        QStringList names;
        for (const auto &report : Reports())
            names << NameOf(static_cast<XObj *>(report.Get()));
        return names;
    }
    /// The whole project as a save walks it, without the project's key counter: ids handed
    /// out stay handed out when a step is undone.
    CProjectRecording ChartState() const
    {
        CComparerDrops drops;
        drops.fields.emplace_back(ciProject, 20);
        return drops.Apply(CProjectRecording::Take(*project));
    }
    static bool IsHidden(XChReport *report)
    {
        CReport *engine = ExactCast<CReport>(static_cast<XObj *>(report));
        return engine && engine->IsHidden();
    }

    CRecordingDialogs dialogs;
    CScopedGroupDialog groupDialog{&dialogs};
    CScopedDirectoryDialog directoryDialog{&dialogs};
    CScopedReportWizard reportWizard{&dialogs};
    CRecordingDefinitions definitions;
    CScopedReportDefinitions definitionFace{&definitions};
    CScriptedPrompter prompter;
    zt::platform::IPrompter *previousPrompter = nullptr;
};

} // namespace kvx::test
