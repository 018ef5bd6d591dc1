#pragma once
// IProfileLayout: what the layout dialog reads and writes of a composite profile's edit copy:
// the composite view bits (1 members as rows, clear as columns; 16 fixed width columns), the
// ids of its member profiles in order and each member's width share in percent.

#include <vector>

namespace kvx {

class IProfileLayout
{
public:
    static constexpr int kRows = 1;
    static constexpr int kFixedWidths = 16;

    virtual int GetCompViewType() const = 0;
    virtual void AddCompViewType(int bits) = 0;
    virtual void RemCompViewType(int bits) = 0;
    /// The member ids in order; false when the profile has no member list.
    virtual bool GetCompositeProfiles(std::vector<int> &ids, bool second) const = 0;
    virtual int GetCompViewWidth(int memberId) const = 0;
    virtual void SetCompViewWidth(int memberId, int width) = 0;

protected:
    ~IProfileLayout() = default;
};

} // namespace kvx
