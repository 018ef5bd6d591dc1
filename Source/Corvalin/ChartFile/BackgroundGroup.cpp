#include "Corvalin/ChartFile/BackgroundGroup.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/RecordCheck.h"
#include "Corvalin/ChartFile/UocfBackground.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"

namespace ZTX {

namespace {

constexpr std::uint16_t backgroundItemGroup = 0x4020;
constexpr std::uint16_t backgroundOpenRecord = 0xA4;
constexpr std::uint16_t backgroundBytesRecord = 0xA3;

std::uint32_t backgroundLong(const char *at)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(at);
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

const CGroupHandlerRegistration backgroundGroupRegistration(CBackgroundGroup::group, []() {
    return std::unique_ptr<IGroupHandler>(new CBackgroundGroup);
});

} // namespace

/// One background: its declared size, what has arrived (grown as records come, never sized
/// by the declaration alone) and, once asked for, the background made from it.
struct CBackgroundGroup::CEntry
{
    long declared = 0;
    QByteArray bytes;
    bool resolved = false;
    kvx::CBackground background;
};

CBackgroundGroup::CBackgroundGroup() = default;
CBackgroundGroup::~CBackgroundGroup() = default;

void CBackgroundGroup::append(CEntry &entry, const char *bytes, long count)
{
    if (entry.declared <= 0 || count <= 0)
        return;
    if (long(entry.bytes.size()) + count > entry.declared) {
        // More than declared: the background is dropped.
        entry.declared = 0;
        entry.bytes = QByteArray();
        return;
    }
    entry.bytes.append(bytes, qsizetype(count));
}

void CBackgroundGroup::OnBackgroundGroup(CReader &reader, std::uint16_t tag, std::uint16_t length,
                                         const char *data)
{
    if (reader.Pass() != 0)
        return;
    if (tag == group || tag == std::uint16_t(group | groupEndBit)) {
        // A background still without its number is forgotten.
        m_pending.reset();
        m_receiving = nullptr;
        return;
    }
    if (!data || reader.GroupTop() != backgroundItemGroup)
        return;
    if (tag == backgroundOpenRecord) {
        if (length < 4)
            CReader::Fail(kvx::prBrokenRecords);
        m_pending = std::make_unique<CEntry>();
        m_pending->declared = long(std::int64_t(backgroundLong(data)) - 4);
        m_receiving = nullptr;
        return;
    }
    if (tag != backgroundBytesRecord)
        return;
    if (m_pending) {
        if (length < 4)
            CReader::Fail(kvx::prBrokenRecords);
        // A second background under a number replaces the first.
        std::unique_ptr<CEntry> &slot = m_entries[std::int32_t(backgroundLong(data))];
        slot = std::move(m_pending);
        m_receiving = slot.get();
        append(*m_receiving, data + 4, long(length) - 4);
        return;
    }
    if (!m_receiving)
        return;
    if (length == 0)
        CReader::Fail(kvx::prBrokenRecords);
    append(*m_receiving, data, length);
}

bool CBackgroundGroup::Resolve(const CReader &reader, std::int32_t number, kvx::CBackground &out)
{
    const auto found = m_entries.find(number);
    if (found == m_entries.end())
        return false;
    CEntry &entry = *found->second;
    if (!entry.resolved) {
        const long length = long(entry.bytes.size()) == entry.declared ? entry.declared : -1;
        const CUocfBackground blob(length, entry.bytes.constData());
        kvx::CProject *project = reader.Project();
        blob.GetBackground(project ? &project->Services() : nullptr, entry.background);
        entry.bytes = QByteArray();
        entry.declared = 0;
        entry.resolved = true;
    }
    out = entry.background;
    return true;
}

CBackgroundGroup *CBackgroundGroup::Of(const CReader &reader)
{
    return dynamic_cast<CBackgroundGroup *>(reader.GroupHandler(group));
}

} // namespace ZTX
