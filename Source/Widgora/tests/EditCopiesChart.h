#pragma once
// The edit copies' tests: a generated organisation of designed boxes in a project of the
// application's services, with what the copies are written back into made by the engine (its
// groups, profiles and directories), an applyer that runs each committed edit as one undo
// step of the project and counts them, and the undo of the last step.

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/tests/ProjectBoxes.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Corvalin/tests/support/ProjectComparer.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Widgora/Holders/IApplyer.h"
#include "Widgora/tests/FieldDefsProject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::test {

/// Every committed edit one step of the project; the steps and applies counted.
class CRecordingApplyer final : public IApplyer
{
public:
    CRecordingApplyer(XChProject &project, std::function<bool()> apply)
        : m_project(project)
        , m_apply(std::move(apply))
    {}
    ~CRecordingApplyer() override
    {
        if (m_open)
            EndStep();
    }
    bool Apply() override
    {
        ++applies;
        return m_apply ? m_apply() : false;
    }
    void SaveUndoPosition() override {}
    void RestoreUndoPosition() override {}
    void BeginStep() override
    {
        if (m_open)
            EndStep();
        m_project.OpenStep(0, 0, true);
        m_open = true;
        ++begun;
    }
    void EndStep() override
    {
        if (!m_open)
            return;
        m_project.CloseStep(0, false);
        m_open = false;
        ++ended;
    }
    void CancelStep() override
    {
        if (!m_open)
            return;
        m_project.CloseStep(3, true);
        m_open = false;
    }
    /// One committed edit: begin, apply, end.
    bool Commit()
    {
        BeginStep();
        const bool applied = Apply();
        EndStep();
        return applied;
    }

    int begun = 0;
    int ended = 0;
    int applies = 0;

private:
    XChProject &m_project;
    std::function<bool()> m_apply;
    bool m_open = false;
};

class EditCopiesChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = CProject::MakeProject(&host);
        project->Attach();
        org = std::make_unique<COrgGenerator>(*project, 30);
        org->SetDesign(COrgGenerator::EDesign::Default);
        ASSERT_EQ(org->Build(), COrgGenerator::EBuild::Built);
        project->ClearHistory(true, true);
    }
    void TearDown() override
    {
        org.reset();
        if (project)
            project->ClearHistory(true, true);
        project = nullptr;
    }

public:
    XChProject *Project() const { return project.Get(); }
    XProject *AsProject() const { return static_cast<XProject *>(project.Get()); }
    /// The field definitions of the organisation, in their order.
    const std::vector<CFieldDef *> &Fields() const { return org->Fields().Fields(); }
    XChFieldDef *Field(int index) const { return Fields().at(std::size_t(index)); }
    int FieldId(int index) const { return int(Field(index)->GetId()); }

    /// The objects of an iterator, in its order.
    template <class T> static std::vector<XPtr<T>> All(XIterator *items)
    {
        std::vector<XPtr<T>> all;
        if (!items)
            return all;
        items->Reset();
        XPtr<XObj> next;
        while (items->Next(next))
            if (XPtr<T> typed{next.Get()})
                all.push_back(typed);
        return all;
    }
    std::vector<XPtr<XChExpGroup>> Groups() const
    {
        XPtr<XIterator> groups;
        project->GetExpGroups(&groups);
        return All<XChExpGroup>(groups.Get());
    }
    static QString NameOf(XObj *object)
    {
        auto *data = object ? dynamic_cast<XDataUnknown *>(object) : nullptr;
        XVariant name;
        return data && data->GetValue(name) ? name.GetText() : QString();
    }
    /// The undo list's length.
    int UndoCount() const
    {
        XPtr<XIterator> steps;
        project->GetUndoSteps(&steps);
        return steps ? int(steps->Count()) : 0;
    }
    /// Undoes the last step; true when the project carried it out.
    bool Undo() { return project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr)) == 0; }
    /// Runs `edit` as one undo step of its own.
    void InStep(const std::function<void()> &edit)
    {
        CDoingScope step(project.Get());
        edit();
    }

    CFieldDefsApp host;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> org;
};

} // namespace kvx::test
