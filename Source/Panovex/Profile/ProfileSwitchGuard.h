#pragma once
// CProfileSwitchGuard: holds painting back in a panel's profile controls over a switch of
// profile: each control is told a series of changes begins when the guard is made and that it
// is over when the guard goes.

#include <initializer_list>
#include <vector>

namespace kvx {

class IProfileControl;

class CProfileSwitchGuard
{
public:
    explicit CProfileSwitchGuard(std::initializer_list<IProfileControl *> controls);
    ~CProfileSwitchGuard();
    CProfileSwitchGuard(const CProfileSwitchGuard &) = delete;
    CProfileSwitchGuard &operator=(const CProfileSwitchGuard &) = delete;

private:
    std::vector<IProfileControl *> m_controls;
};

} // namespace kvx
