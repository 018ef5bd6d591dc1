#pragma once

// The background table of an older chart file (group 0x4016, read in the first pass): each
// background arrives as a blob (ChartFile/UocfBackground.h) in one or more records of a 0x4020
// group, under its number; the groups that fill boxes and drawings ask for it by that number.

#include "Corvalin/ChartFile/GroupHandler.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace kvx {
class CBackground;
}

namespace ZTX {

class CBackgroundGroup final : public IGroupHandler
{
public:
    static constexpr std::uint16_t group = 0x4016;

    CBackgroundGroup();
    ~CBackgroundGroup() override;

    void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override
    {
        OnBackgroundGroup(reader, tag, length, data);
    }
    /// Record 0xA4 opens a background (its declared size), the 0xA3 records that follow give
    /// its number and its bytes; a short record fails the read (136).
    void OnBackgroundGroup(CReader &reader, std::uint16_t tag, std::uint16_t length,
                           const char *data);

    /// Puts background `number` into `out`; false when the table has no such number. The
    /// first call turns the blob into the background (a blob that did not arrive whole gives
    /// the default white fill); later calls hand out the same background.
    bool Resolve(const CReader &reader, std::int32_t number, kvx::CBackground &out);
    /// `reader`'s background table (never null during a read).
    static CBackgroundGroup *Of(const CReader &reader);

private:
    struct CEntry;
    void append(CEntry &entry, const char *bytes, long count);

    std::unordered_map<std::int32_t, std::unique_ptr<CEntry>> m_entries;
    std::unique_ptr<CEntry> m_pending; ///< opened, its number not yet read
    CEntry *m_receiving = nullptr;     ///< numbered, in the table, receiving its bytes
};

} // namespace ZTX
