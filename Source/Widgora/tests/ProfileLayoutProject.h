#pragma once
// The project of the layout dialog's tests: a project of the application's services holding a
// composite profile and its member profiles, each made, named and added as the engine does it,
// a member's width share set as a chart file's record sets it.

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Profiles/Profile.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

namespace kvx::test {

class CProfileLayoutApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

struct ProfileLayoutProject
{
    CProfileLayoutApp host;
    XPtr<XChProject> project;

    ProfileLayoutProject()
    {
        XProject *made = nullptr;
        EXPECT_EQ(XCreateProject(&made, &host, false, nullptr), 0);
        project.Attach(dynamic_cast<XChProject *>(made));
    }
    ~ProfileLayoutProject()
    {
        if (project)
            project->ClearHistory(true, true);
    }

    /// A new profile named `name`, made in one step.
    CProfile *MakeProfile(const QString &name)
    {
        CDoingScope step(project.Get());
        XPtr<XChProfile> made;
        project->NewProfile(&made);
        auto *profile = CProfile::Of(made.Get());
        if (profile) {
            XVariant text;
            text.SetText(name);
            profile->SetValue(text);
        }
        return profile;
    }

    /// `member` appended to `composite`'s primary list, with a width share.
    void AddMember(CProfile *composite, CProfile *member, int share)
    {
        ASSERT_TRUE(composite->AddCompositeProfile(false, member));
        CDoingScope step(project.Get());
        const std::int64_t record = CProfile::WidthRecord(member->GetId(), share);
        composite->SetFieldValue(CProfile::tagMemberWidth, &record, 0);
    }
};

} // namespace kvx::test
