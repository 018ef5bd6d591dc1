#pragma once
// nsFind::ResetModePropHandler: when the find mode is about to leave Replace (2) for another
// page, sets its target to the reset value (the More part closes, replacing ends).

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/FindEnums.h"

#include <utility>

namespace nsFind {

template <typename T> class ResetModePropHandler final : public Utils::BaseDelegate<EFindMode>
{
public:
    ResetModePropHandler(nsProp::Property<EFindMode> *mode, nsProp::Property<T> *target,
                         T reset)
        : BaseDelegate<EFindMode>(mode)
        , m_target(target)
        , m_reset(std::move(reset))
    {}

    bool OnChanging(const EFindMode &oldMode, const EFindMode &newMode) override
    {
        if (oldMode == 2 && newMode != 2 && m_target)
            m_target->Set(m_reset);
        return true;
    }

private:
    nsProp::Property<T> *m_target;
    T m_reset;
};

} // namespace nsFind
