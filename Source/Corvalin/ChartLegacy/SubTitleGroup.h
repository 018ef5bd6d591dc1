#pragma once

// The subtitles group of an older chart file (group 0x4009, second pass): for each subtitle
// of the sub-chart, a selector, its narrow text, the whole text's look in a text-format
// subgroup, and formatting runs (fonts, and font style, colour and size from a byte position
// on). A subtitle is completed when the next selector or the group's end comes: its text is
// built as rich text by the host's builder and set on the subtitle by command.

#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/ChartLegacy/LegacyAccumulators.h"
#include "Corvalin/ChartLegacy/LegacyDesignMode.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <vector>

namespace kvx {
class CProject;
class CSubTitle;
} // namespace kvx

namespace ZTX {

class CSubTitleGroup final : public IGroupHandler
{
public:
    static constexpr std::uint16_t group = 0x4009;

    CSubTitleGroup() = default;
    /// A read that ends inside the group gets its document mode back.
    ~CSubTitleGroup() override;
    CSubTitleGroup(const CSubTitleGroup &) = delete;
    CSubTitleGroup &operator=(const CSubTitleGroup &) = delete;

    void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override
    {
        OnSubTitleGroup(reader, tag, length, data);
    }
    void OnSubTitleGroup(CReader &reader, std::uint16_t tag, std::uint16_t length,
                         const char *data);

private:
    void onSelector(CReader &reader, std::uint16_t length, const char *data);
    void onAttribute(CReader &reader, std::uint16_t length, const char *data);
    void onTextFormatEnd(CReader &reader);
    /// The pending subtitle's text built and set; nothing without a target.
    void complete(CReader &reader);

    kvx::XPtr<kvx::CSubTitle> m_target;
    QByteArray m_text;
    std::vector<CLegacyAttribute> m_fontRuns;
    std::vector<CLegacyAttribute> m_attributeRuns;
    CLegacyAccumulators m_collected;
    CLegacyDesignMode m_designMode;
};

} // namespace ZTX
