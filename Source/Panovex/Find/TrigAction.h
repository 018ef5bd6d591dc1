#pragma once
// nsFind::Utils::ITrigAction: an action a reaction runs (ChangePropertyHandler runs those
// registered for a value).

namespace nsFind::Utils {

class ITrigAction
{
public:
    virtual ~ITrigAction() = default;
    virtual void Run() = 0;
};

} // namespace nsFind::Utils
