#pragma once
// The find callback of a chart view: what the find engine asks of the chart a view shows.
// Derived views that search their chart make one; the extended view keeps it.

namespace nsFind {

class IFindCallback
{
public:
    virtual ~IFindCallback() = default;
};

} // namespace nsFind
