#pragma once

// ITreeDataHolder: a map of per-item flags that a panel keeps with the chart view it works
// with (which of its items are open, for instance), so that they last as long as the view.

#include <map>

namespace kvx {

class ITreeDataHolder
{
public:
    /// Sets `data` to the holder's map.
    virtual void getTreeData(std::map<int, bool> *&data) = 0;

protected:
    ~ITreeDataHolder() = default;
};

} // namespace kvx
