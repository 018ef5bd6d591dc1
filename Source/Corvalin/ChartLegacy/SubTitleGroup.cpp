#include "Corvalin/ChartLegacy/SubTitleGroup.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/FontGroup.h"
#include "Corvalin/ChartLegacy/LegacyRichText.h"
#include "Corvalin/ChartLegacy/LegacyTargets.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Smorvale/Model/XIFHolder.h"

namespace ZTX {

namespace {

enum : std::uint16_t {
    stSelector = 0x26,
    stText = 0x60,
    stAttribute = 0x61,
    stTextFormat = 0x4010,
    stTextFormatEnd = 0x6010,
    stGroupEnd = 0x6009,
};

const CGroupHandlerRegistration subTitleRegistration(
    CSubTitleGroup::group, []() -> std::unique_ptr<IGroupHandler> {
        return std::make_unique<CSubTitleGroup>();
    });

} // namespace

CSubTitleGroup::~CSubTitleGroup() = default;

void CSubTitleGroup::OnSubTitleGroup(CReader &reader, std::uint16_t tag, std::uint16_t length,
                                     const char *data)
{
    if (reader.Pass() != 1)
        return;
    switch (tag) {
    case group:
        m_designMode.Enter(reader);
        return;
    case stGroupEnd:
        complete(reader);
        m_designMode.Leave(reader);
        return;
    case stSelector:
        if (data)
            onSelector(reader, length, data);
        return;
    default:
        break;
    }
    if (!m_target)
        return; // texts and attributes without a subtitle are ignored
    if (tag == stText && data) {
        m_text = QByteArray(reader.RecordText(data, length, 0));
    } else if (tag == stAttribute && data) {
        onAttribute(reader, length, data);
    } else if (tag == stTextFormat && !data) {
        m_collected.ClearMasks();
    } else if (tag == stTextFormatEnd && !data) {
        onTextFormatEnd(reader);
    }
}

void CSubTitleGroup::onSelector(CReader &reader, std::uint16_t length, const char *data)
{
    complete(reader);
    LegacyNeed(length, 2);
    const std::int32_t number = SubTitleNumberFromLegacy(LegacyU16(data, 0));
    kvx::CSubChart *subChart = number != 0 ? reader.SubChart() : nullptr;
    if (subChart)
        subChart->GetSubTitle(number, &m_target);
}

void CSubTitleGroup::onAttribute(CReader &reader, std::uint16_t length, const char *data)
{
    LegacyTakeTextAttribute(reader, ReadLegacyAttribute(length, data), m_collected, m_fontRuns,
                            m_attributeRuns);
}

void CSubTitleGroup::onTextFormatEnd(CReader &reader)
{
    if (m_collected.Shadow().m_members != 0) {
        m_collected.NormaliseShadow();
        LegacyApply(reader, m_target.Get(), &m_collected.Shadow());
        m_collected.Shadow().m_members = 0;
    }
    if (m_collected.Text().m_members != 0) {
        LegacyApply(reader, m_target.Get(), &m_collected.Text());
        m_collected.Text().m_members = 0;
    }
}

void CSubTitleGroup::complete(CReader &reader)
{
    if (!m_target)
        return;
    LegacyCommitRichText(reader, m_target.Get(), m_text, m_fontRuns, m_attributeRuns,
                         m_collected);
    m_target.Release();
}

} // namespace ZTX
