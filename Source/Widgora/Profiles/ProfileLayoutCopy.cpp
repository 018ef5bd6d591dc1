#include "Widgora/Profiles/ProfileLayoutCopy.h"

#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace {

std::vector<int> memberIds(XChProfile &profile, bool second)
{
    std::vector<int> ids;
    XPtr<XIterator> members;
    profile.GetCompositeProfiles(second, &members, nullptr);
    if (!members)
        return ids;
    members->xiRestart();
    for (XPtr<XObj> each; members->Next(each);)
        if (XPtr<XChProfile> member(each.Get()); member)
            ids.push_back(member->GetId());
    return ids;
}

} // namespace

CProfileLayoutCopy::CProfileLayoutCopy(XChProfile *profile)
{
    if (!profile)
        return;
    m_composite = profile->GetProfileKind() == ptComposite;
    m_primary = memberIds(*profile, false);
    m_secondary = memberIds(*profile, true);
    CProfileStyle style(CProfileStyle::AllMembers);
    if (!profile->GetStyle(style))
        return;
    if (style.m_options & poMembersInRows)
        m_viewType |= kRows;
    if (style.m_options & poFixedWidths)
        m_viewType |= kFixedWidths;
    if (style.m_profileData.GetKind() == xvBytes) {
        const std::size_t count = style.m_profileData.GetBytesLength() / sizeof(std::int32_t);
        for (std::size_t i = 0; i < count && i < m_primary.size(); ++i) {
            std::int32_t width = 0;
            std::memcpy(&width, reinterpret_cast<const char *>(style.m_profileData.GetBytes()) +
                                    i * sizeof(std::int32_t),
                        sizeof width);
            m_widths[m_primary[i]] = std::max(0, int(width));
        }
    }
}

bool CProfileLayoutCopy::GetCompositeProfiles(std::vector<int> &ids, bool second) const
{
    ids = second ? m_secondary : m_primary;
    return m_composite || !ids.empty();
}

int CProfileLayoutCopy::GetCompViewWidth(int memberId) const
{
    const auto found = m_widths.find(memberId);
    return found == m_widths.end() ? 0 : found->second;
}

void CProfileLayoutCopy::SetCompViewWidth(int memberId, int width)
{
    m_widths[memberId] = std::max(0, width);
}

} // namespace kvx
