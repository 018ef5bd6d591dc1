#pragma once

// ZTX::CAuxLineGroup: the handler of an older chart body's auxiliary lines (group 0x4012),
// read in the second pass once the box group has placed the boxes: each line record joins two
// boxes by their numbers and makes a line of the current sub-chart's chart, and the line,
// shadow and arrow records after it style that line. A line to a box that has no position is
// dropped together with the style records that follow it.

#include "Corvalin/ChartFile/GroupHandler.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {
class XProperty;
}

namespace ZTX {

class CLegacyRecordFields;

class CAuxLineGroup final : public IGroupHandler
{
public:
    static constexpr std::uint16_t group = 0x4012;

    CAuxLineGroup();
    ~CAuxLineGroup() override;

    void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override;
    /// The group's handling of one record (the reader's dispatch calls it through OnRecord).
    void OnAuxLineGroup(CReader &reader, std::uint16_t tag, std::uint16_t length,
                        const char *data);

    /// The edge code of a line's end: 1 to 5 stay, any other becomes 0.
    static std::uint8_t EdgeFromLegacy(std::uint16_t code);

private:
    void readLine(CReader &reader, const CLegacyRecordFields &fields);
    void readLineStyle(CReader &reader, const CLegacyRecordFields &fields);
    void readShadow(CReader &reader, const CLegacyRecordFields &fields);
    void readArrows(CReader &reader, const CLegacyRecordFields &fields);
    void apply(CReader &reader, kvx::XProperty *property);

    kvx::XPtr<kvx::XObj> m_line; ///< the line the last line record made
};

} // namespace ZTX
