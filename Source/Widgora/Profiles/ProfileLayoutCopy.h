#pragma once
// CProfileLayoutCopy: the layout part of a composite profile copied out of the project's
// profile: the arrangement bits (from its options "members in rows" and "fixed widths"), its
// primary and secondary member ids and the width share of each primary member (from its
// profile data, one 32-bit share per member, in member order). Changes stay in the copy; the
// profile's edit copy writes them back when it is saved.

#include "Widgora/Profiles/ProfileLayout.h"

#include <map>
#include <vector>

namespace kvx {

class XChProfile;

class CProfileLayoutCopy final : public IProfileLayout
{
public:
    CProfileLayoutCopy() = default;
    /// The layout of `profile` (an empty copy for null).
    explicit CProfileLayoutCopy(XChProfile *profile);

    int GetCompViewType() const override { return m_viewType; }
    void AddCompViewType(int bits) override { m_viewType |= bits; }
    void RemCompViewType(int bits) override { m_viewType &= ~bits; }
    bool GetCompositeProfiles(std::vector<int> &ids, bool second) const override;
    int GetCompViewWidth(int memberId) const override;
    void SetCompViewWidth(int memberId, int width) override;

private:
    int m_viewType = 0;
    bool m_composite = false;
    std::vector<int> m_primary;
    std::vector<int> m_secondary;
    std::map<int, int> m_widths;
};

} // namespace kvx
