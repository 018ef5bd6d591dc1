#pragma once
// IFindSettingsContainer: where the find window's pages and the processors reach the find
// settings and the holder that searches, and what gives the find window a height (dialog
// units; a container without a window of its own ignores it).

namespace nsFind {

class AdvancedSettings;
class CommonSettings;
class IFindHolder;
class ReplaceSettings;

class IFindSettingsContainer
{
public:
    virtual IFindHolder *GetFindHolder() = 0;
    virtual CommonSettings &GetCommonSettings() = 0;
    virtual ReplaceSettings &GetReplaceSettings() = 0;
    virtual AdvancedSettings &GetAdvancedSettings() = 0;
    virtual void SetHeight(int dialogUnits) { (void)dialogUnits; }

protected:
    ~IFindSettingsContainer() = default;
};

} // namespace nsFind
