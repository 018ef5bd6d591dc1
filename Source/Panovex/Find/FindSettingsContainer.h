#pragma once
// IFindSettingsContainer: where the find window's pages and the processors reach the find
// settings and the holder that searches.

namespace nsFind {

class CommonSettings;
class IFindHolder;
class ReplaceSettings;

class IFindSettingsContainer
{
public:
    virtual IFindHolder *GetFindHolder() = 0;
    virtual CommonSettings &GetCommonSettings() = 0;
    virtual ReplaceSettings &GetReplaceSettings() = 0;

protected:
    ~IFindSettingsContainer() = default;
};

} // namespace nsFind
