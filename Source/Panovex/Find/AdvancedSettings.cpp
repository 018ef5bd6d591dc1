#include "Panovex/Find/AdvancedSettings.h"

namespace nsFind {

AdvancedSettings::AdvancedSettings(std::shared_ptr<CommonSettings> common)
    : m_common(std::move(common))
{
    if (m_common)
        m_areaReseter =
            std::make_shared<Utils::SearchAreaByTypeReseter>(&m_common->SearchType, &SearchArea);
}

AdvancedSettings::~AdvancedSettings()
{
    m_areaReseter.reset();
}

} // namespace nsFind
