// A profile's changes from its records: its kind, its HTML text, its option bits and its
// format references, each stored, recorded for undo and reported as a change of the profile.
// A change of the selector withdrawal bit is told to every chart, which chooses its current
// profile among the profiles.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileFormatSlots_p.h"

#include <QString>

#include <cstdint>
#include <iterator>
#include <utility>

namespace kvx {

namespace profile_changes {

/// The charts of the project, which choose their current profile among the profiles.
constexpr int profileChartPath[] = {ciScenario, ciHierarchy, ciChart};

void tellChart(CDataUnknown *chart, void *context)
{
    const auto *what = static_cast<std::pair<CDataUnknown *, bool> *>(context);
    if (auto *typed = chart ? chart->AsChart() : nullptr)
        typed->UpdateProfileChoice(what->first, what->second);
}

} // namespace profile_changes

int CProfile::setKind(std::uint8_t kind)
{
    if (kind > pkComposite || kind == m_kind)
        return 0;
    const std::uint8_t old = m_kind;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagKind, &old, &kind, 0, 0);
    m_kind = static_cast<EKind>(kind);
    changed();
    return 0;
}

int CProfile::setHtml(const char16_t *text, int count)
{
    if (count < 0)
        return 0;
    const QString now = annot::RecordText(text, count);
    if (now == m_html)
        return 0;
    if (m_kind == pkStandard || m_kind == pkComposite)
        setKind(pkEmpty);
    if (m_kind == pkEmpty && !now.isEmpty())
        setKind(pkHtml);
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagHtml, m_html.utf16(), now.utf16(),
                              static_cast<int>(m_html.size()), static_cast<int>(now.size()));
    m_html = now;
    changed();
    return 0;
}

int CProfile::setFlags(int tag, std::uint8_t value)
{
    const std::uint8_t now =
        tag == tagLowFlags ? (m_flags & ~3u) | (value & 3u) : (m_flags & 3u) | (value & 0xFCu);
    if (now == m_flags)
        return 0;
    const std::uint8_t old = m_flags;
    const bool withdrawalChanges = ((old ^ now) & poExcludeFromSelector) && !replaying();
    CDataFactory *factory = recorder();
    std::pair<CDataUnknown *, bool> withdrawn{this, true};
    if (withdrawalChanges && factory)
        factory->ForEachOnPath(NoticePath{int(std::size(profile_changes::profileChartPath)),
                                          profile_changes::profileChartPath},
                               &profile_changes::tellChart, &withdrawn);
    if (factory) {
        const std::uint8_t oldField = tag == tagLowFlags ? (old & 3u) : (old & 0xFCu);
        const std::uint8_t newField = tag == tagLowFlags ? (now & 3u) : (now & 0xFCu);
        factory->RecordChange(this, tag, &oldField, &newField, 0, 0);
    }
    m_flags = now;
    if (withdrawalChanges && factory && !(now & poExcludeFromSelector)) {
        std::pair<CDataUnknown *, bool> offered{this, false};
        factory->ForEachOnPath(NoticePath{int(std::size(profile_changes::profileChartPath)),
                                          profile_changes::profileChartPath},
                               &profile_changes::tellChart, &offered);
    }
    changed();
    return 0;
}

int CProfile::setFormat(int tag, std::int32_t id)
{
    const int slot = profile_format_slots::profileSlotOf(tag);
    XPtr<XObj> found;
    CDataUnknown *format =
        FindCachedObject(profile_format_slots::profileFormatSlots[slot].classId, id, &found) &&
                found
            ? found->AsDataUnknown()
            : nullptr;
    if (model_services::ReplaceReference(this, tag, m_formats[static_cast<std::size_t>(slot)],
                                         format))
        changed();
    return 0;
}

} // namespace kvx
