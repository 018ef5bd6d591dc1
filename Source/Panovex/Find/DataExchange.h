#pragma once
// nsFind::Utils::IDataExchange: a find page that keeps its controls' values in members:
// UpdateData(true) pulls the controls into the members, UpdateData(false) shows the members.

namespace nsFind::Utils {

class IDataExchange
{
public:
    virtual bool UpdateData(bool save) = 0;

protected:
    ~IDataExchange() = default;
};

} // namespace nsFind::Utils
