#pragma once
// ICallCondFormat: the conditional-format dialog of a profile as its edit copy calls it: the
// formats prepared for the profile (and the profiles it is made of), the dialog shown, and the
// edited formats written back when the profile is saved; and the formats of a profile copied
// into a copy of it. The dialog's library implements it.

#include <cstdint>
#include <vector>

class QWidget;

namespace kvx {

class XChClamping;
class XProfile;

class ICallCondFormat
{
public:
    virtual ~ICallCondFormat() = default;
    /// Whether a dialog stands behind this caller (false: the Conditions buttons are off).
    virtual bool IsAvailable() const { return true; }
    /// Prepares the conditional formats of `profile`, a composite one made of `memberIds`
    /// (tabs first; empty for other kinds); false when there is nothing to show.
    virtual bool PrepareProfile(XProfile &profile, const std::vector<std::int32_t> &memberIds) = 0;
    /// Shows the dialog over `parent`; 1 when the user ended it with OK.
    virtual int ShowDialog(QWidget *parent) = 0;
    /// Writes the formats edited in the dialog into the project (inside the caller's step).
    virtual void CommitChanges() = 0;
    /// Copies the conditional formats of the condition set `from` into `to` (the same set of a
    /// copied profile), inside the caller's step; false when nothing was copied.
    virtual bool CopyConditions(XChClamping * /*from*/, XChClamping * /*to*/) { return false; }
};

} // namespace kvx
