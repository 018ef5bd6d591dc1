#include "Panovex/Profile/ProfileSwitchGuard.h"

#include "Panovex/Profile/IProfileControl.h"

namespace kvx {

CProfileSwitchGuard::CProfileSwitchGuard(std::initializer_list<IProfileControl *> controls)
    : m_controls(controls)
{
    for (IProfileControl *control : m_controls)
        if (control)
            control->SetBulkUpdate(true);
}

CProfileSwitchGuard::~CProfileSwitchGuard()
{
    for (IProfileControl *control : m_controls)
        if (control)
            control->SetBulkUpdate(false);
}

} // namespace kvx
