// XProfile's writing back: the name, the kind's data and options, the entries or the
// composite lists, the formats, and the conditional formats edited in their dialog.

#include "Widgora/EditCopies/XProfile.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/EditCopies/ICallCondFormat.h"

#include <algorithm>

namespace kvx {

namespace {

void setOption(std::int32_t &options, std::int32_t bit, bool on)
{
    options = on ? (options | bit) : (options & ~bit);
}

/// Every member of one composite list of `profile`, in its order.
std::vector<XPtr<XChProfile>> membersOf(XChProfile &profile, bool second)
{
    std::vector<XPtr<XChProfile>> members;
    XPtr<XIterator> list;
    profile.GetCompositeProfiles(second, &list, nullptr);
    if (!list)
        return members;
    list->Reset();
    for (XPtr<XObj> next; list->Next(next);)
        if (XPtr<XChProfile> member(next.Get()); member)
            members.push_back(member);
    return members;
}

} // namespace

void XProfile::saveEntries(XProject *project)
{
    int saved = 0;
    for (const XPtr<XProfDirItem> &item : m_items)
        if (item && item->Save(project, m_original.Get()))
            ++saved;
    XPtr<XIterator> items;
    m_original->GetItems(&items);
    ClearNValues(static_cast<XObj *>(m_original.Get()), items.Get(), project, -saved);
}

bool XProfile::Save(XProject *project)
{
    if (!m_bModified)
        return true;
    auto *chProject = dynamic_cast<XChProject *>(project);
    if (!chProject)
        return false;
    CZTEditStep step(project, EZTEditAction::EditProfile);
    if (!m_original) {
        XPtr<XChProfile> made;
        if (chProject->NewProfile(&made) == -1 || !made) {
            step.Cancel();
            return false;
        }
        m_original = made;
    }
    XObj *target = static_cast<XObj *>(m_original.Get());
    step.Execute(XCommand::ForText(target, m_strName));

    XPropAuto<CProfileStyleProp> style(CProfileStyle::AllMembers);
    m_original->GetStyle(style);
    const int previousKind =
        (style.m_members & CProfileStyle::mProfileType) ? style.m_profileType : ptStandard;
    saveKindData(project, style, previousKind);
    style.m_members |= CProfileStyle::mProfileType;
    style.m_profileType = m_nType;
    step.Execute(XCommand::ForValue(target, &style));
    if (m_bCondFormatChanged && m_pCallCondFormat) {
        m_pCallCondFormat->CommitChanges();
        m_bCondFormatChanged = false;
    }
    return step.End() <= 9;
}

void XProfile::saveKindData(XProject *project, CProfileStyle &style, int previousKind)
{
    XObj *target = static_cast<XObj *>(m_original.Get());
    CZTEditStep step(project, EZTEditAction::EditProfile);
    switch (m_nType) {
    case eHtml: {
        XPtr<XIterator> items;
        m_original->GetItems(&items);
        ClearNValues(target, items.Get(), project, 0);
        style.m_profileData.SetText(m_strHtml);
        setOption(style.m_options, poExcludeFromSelector, m_bExcludeFromSelector);
        setOption(style.m_options, poShowForTopBox, m_bShowForTopBox);
        style.m_members = CProfileStyle::mExcludeFromSelector | CProfileStyle::mShowForTopBox |
                          CProfileStyle::mProfileData;
        break;
    }
    case eStandard:
        style.m_members = CProfileStyle::mShowGrid | CProfileStyle::mExcludeFromSelector |
                          CProfileStyle::mShowForTopBox | CProfileStyle::mProfileData;
        if (previousKind != ptStandard)
            for (bool second : {false, true})
                for (const XPtr<XChProfile> &member : membersOf(*m_original, second))
                    step.Execute(XCommand(ckAddLinkOther, static_cast<XObj *>(member.Get()), target));
        style.m_profileData.Clear();
        m_bModified = false;
        saveEntries(project);
        setOption(style.m_options, poShowGrid, m_bShowGrid);
        setOption(style.m_options, poExcludeFromSelector, m_bExcludeFromSelector);
        setOption(style.m_options, poShowForTopBox, m_bShowForTopBox);
        if (m_boxStyle.m_members)
            step.Execute(XCommand::ForValue(target, &m_boxStyle));
        if (m_shadowStyle.m_members)
            step.Execute(XCommand::ForValue(target, &m_shadowStyle));
        break;
    case eComposite: {
        if (previousKind != ptComposite) {
            XPtr<XIterator> items;
            m_original->GetItems(&items);
            ClearNValues(target, items.Get(), project, 0);
        }
        style.m_profileData.SetText(QString());
        style.m_options = 0;
        style.m_members = CProfileStyle::mMembersInRows | CProfileStyle::mFixedWidths |
                          CProfileStyle::mProfileData | CProfileStyle::mShowName;
        setOption(style.m_options, poMembersInRows, (m_nCompViewType & kRows) != 0);
        setOption(style.m_options, poFixedWidths, (m_nCompViewType & kFixedWidths) != 0);
        setOption(style.m_options, poShowName, (m_nCompViewType & kCompositeOption) != 0);
        CopyCompositeDataToProfile(true);
        CopyCompositeDataToProfile(false);
        std::vector<std::int32_t> widths;
        widths.reserve(m_profileIds.size());
        for (std::int32_t id : m_profileIds)
            widths.push_back(m_compViewWidths.try_emplace(id, 0).first->second);
        style.m_profileData.SetBytes(std::uint32_t(widths.size() * sizeof(std::int32_t)),
                                     widths.data());
        if (m_compTextStyle.m_members)
            step.Execute(XCommand::ForValue(target, &m_compTextStyle));
        if (m_compBoxStyle.m_members)
            step.Execute(XCommand::ForValue(target, &m_compBoxStyle));
        break;
    }
    }
    step.End();
}

bool XProfile::CopyCompositeDataToProfile(bool selected)
{
    if (!m_original)
        return false;
    XObj *target = static_cast<XObj *>(m_original.Get());
    auto *project = dynamic_cast<XChProject *>(XGetProject(target));
    if (!project)
        return false;
    const std::vector<std::int32_t> &ids = list(selected);
    const bool second = !selected;
    CZTEditStep step(static_cast<XProject *>(project), EZTEditAction::EditProfile);
    std::vector<std::int32_t> kept;
    for (const XPtr<XChProfile> &member : membersOf(*m_original, second)) {
        if (std::find(ids.begin(), ids.end(), member->GetId()) != ids.end())
            kept.push_back(member->GetId());
        else
            step.Execute(XCommand(ckAddLinkOther, static_cast<XObj *>(member.Get()), target));
    }
    for (std::int32_t id : ids) {
        if (std::find(kept.begin(), kept.end(), id) != kept.end())
            continue;
        XPtr<XChProfile> member;
        if (project->GetProfile(id, &member) && member)
            m_original->AddCompositeProfile(second, static_cast<XObj *>(member.Get()));
    }
    for (std::int32_t id : ids) {
        XPtr<XChProfile> member;
        if (project->GetProfile(id, &member) && member)
            m_original->MoveCompositeProfile(nullptr, static_cast<XObj *>(member.Get()));
    }
    step.End();
    return true;
}

bool XProfile::CreateOriginalProfile()
{
    auto *chProject = dynamic_cast<XChProject *>(m_project.Get());
    if (m_original || !chProject)
        return false;
    CZTEditStep step(m_project.Get(), EZTEditAction::EditProfile);
    XPtr<XChProfile> made;
    if (chProject->NewProfile(&made) == -1 || !made) {
        step.Cancel();
        return false;
    }
    m_original = made;
    saveEntries(m_project.Get());
    return step.End() <= 9;
}

} // namespace kvx
