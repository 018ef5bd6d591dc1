#pragma once
// IHeaderCtrl: the column header of a list as callers ask it.

namespace kvx {

class IHeaderCtrl
{
public:
    virtual ~IHeaderCtrl() = default;
    virtual int GetColumnCount() const = 0;
};

} // namespace kvx
