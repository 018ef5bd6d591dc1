#include "Panovex/Find/ReplaceSettings.h"

namespace nsFind {

ReplaceSettings::ReplaceSettings(std::shared_ptr<CommonSettings> common)
    : m_common(std::move(common))
{
    if (m_common) {
        m_closeMore = std::make_shared<ResetModePropHandler<bool>>(&m_common->FindMode,
                                                                   &ShowMore, false);
        m_endReplacing = std::make_shared<ResetModePropHandler<EReplaceType>>(
            &m_common->FindMode, &ReplaceType, 0);
    }
    m_reactions.React(ShowMore, [this](const bool &open) {
        if (!open)
            ReplaceBlank.Set(0);
    });
    m_reactions.React(Field, [this](const int &field) {
        if (field < 0)
            ReplaceBlank.Set(0);
    });
}

ReplaceSettings::~ReplaceSettings()
{
    // The reactions go before the properties they watch.
    m_reactions.Clear();
    m_endReplacing.reset();
    m_closeMore.reset();
}

} // namespace nsFind
