#pragma once
// The profile dialogs' tests: the edit copies' organisation with engine profiles made as a
// user's edits make them (a named standard profile of the chart's fields, a composite of
// others), the project's profiles read back by name, and the profile settings dialog replaced
// by a script for the holder's tests.

#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Widgora/EditCopies/XProfile.h"
#include "Widgora/Profiles/XProfileHolder.h"
#include "Widgora/tests/HoldersChart.h"

#include <deque>

namespace kvx::test {

class ProfileTestChart : public HoldersChart
{
protected:
    void TearDown() override
    {
        XProfileHolder::SetDialogRunner({});
        HoldersChart::TearDown();
    }

public:
    /// A standard profile named `name` with one row per field of the chart, saved through its
    /// edit copy in a step of its own.
    XPtr<XChProfile> MakeProfile(const QString &name, bool withFields = true)
    {
        XPtr<XProfile> copy(new XProfile(name, AsProject(), nullptr, withFields));
        InStep([&] { EXPECT_TRUE(copy->Save(AsProject())); });
        return XPtr<XChProfile>(copy->GetOriginalProfile());
    }
    /// A composite profile over `members` (side by side) and `tabs`.
    XPtr<XChProfile> MakeComposite(const QString &name, const std::vector<XChProfile *> &members,
                                   const std::vector<XChProfile *> &tabs = {})
    {
        XPtr<XProfile> copy(new XProfile(name, AsProject(), nullptr, false));
        copy->SetEditProfileType(XProfile::eComposite);
        for (XChProfile *member : members)
            copy->AddCompositeProfile(std::int32_t(ProfileIdOf(member)), true);
        for (XChProfile *tab : tabs)
            copy->AddCompositeProfile(std::int32_t(ProfileIdOf(tab)), false);
        InStep([&] { EXPECT_TRUE(copy->Save(AsProject())); });
        return XPtr<XChProfile>(copy->GetOriginalProfile());
    }
    std::vector<XPtr<XChProfile>> Profiles() const
    {
        XPtr<XIterator> profiles;
        project->GetProfiles(&profiles);
        return All<XChProfile>(profiles.Get());
    }
    QStringList ProfileNames() const
    {
        QStringList names;
        for (const auto &profile : Profiles())
            names << NameOf(static_cast<XObj *>(profile.Get()));
        return names;
    }
    XChProfile *ProfileNamed(const QString &name) const
    {
        for (const auto &profile : Profiles())
            if (NameOf(static_cast<XObj *>(profile.Get())) == name)
                return profile.Get();
        return nullptr;
    }
    /// The dialog's runs: each records the name the copy came with and plays the next
    /// scripted edit (none left: Cancel).
    void ScriptDialog()
    {
        XProfileHolder::SetDialogRunner([this](XProfile &copy, XProject *, QWidget *) {
            shownNames.push_back(copy.Name());
            if (runs.empty())
                return false;
            SDialogRun<XProfile> run = std::move(runs.front());
            runs.pop_front();
            if (run.edit)
                run.edit(copy);
            return run.ok;
        });
    }
    static std::function<void(XProfile &)> Rename(const QString &name)
    {
        return [name](XProfile &copy) { copy.SetName(name); };
    }

    std::deque<SDialogRun<XProfile>> runs;
    QStringList shownNames;
};

} // namespace kvx::test
