#pragma once
// AdvancedSettings: the area the Advanced Find page searches (0 the entire chart, 1 the
// active sub-chart, 2 the selection). Choosing to select every match while the area is the
// entire chart moves it to the active sub-chart.

#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/SearchAreaByTypeReseter.h"

#include <memory>

namespace nsFind {

class AdvancedSettings
{
public:
    explicit AdvancedSettings(std::shared_ptr<CommonSettings> common);
    ~AdvancedSettings();
    AdvancedSettings(const AdvancedSettings &) = delete;
    AdvancedSettings &operator=(const AdvancedSettings &) = delete;

private:
    std::shared_ptr<CommonSettings> m_common;
    std::shared_ptr<Utils::SearchAreaByTypeReseter> m_areaReseter;

public:
    nsProp::Property<ESearchArea> SearchArea{1};
};

} // namespace nsFind
