#pragma once

// ZTX::CBoxLineStyler: the lines subgroup (0x400C) of a box in an older chart body's box
// group. Its start names the line owner, the position whose branch the box's lines belong to,
// with the legacy layout code of that branch; its line style records (0x56) style the lines
// of the whole branch or of one link (ChartLegacy/LegacyLineTargets.h), and its arrow records
// (0x94) the owner's start arrow. Its end releases the owner.
//
// A line of a link is its position's connector of the line's role (ChartLegacy/
// BoxPositionOps.h); the owner's own line takes the record's colour and width.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {
class XChPosition;
class XObj;
class XProperty;
} // namespace kvx

namespace ZTX {

class CBoxPositionMap;
class CLegacyRecordFields;
class CReader;
struct CLegacyBoxEntry;

class CBoxLineStyler
{
public:
    CBoxLineStyler();
    ~CBoxLineStyler();
    CBoxLineStyler(const CBoxLineStyler &) = delete;
    CBoxLineStyler &operator=(const CBoxLineStyler &) = delete;

    /// The subgroup's start in box `entry`: the owner and the branch's layout code.
    void Start(const CBoxPositionMap &positions, const CLegacyBoxEntry *entry);
    /// The subgroup's end (and any end of the box): no owner.
    void End();
    /// Line style record 0x56 of box `entry`.
    void ReadLine(CReader &reader, const CLegacyBoxEntry *entry, const CLegacyRecordFields &fields);
    /// Arrow record 0x94: the owner's start arrow, for arrow end 0 only.
    void ReadArrow(CReader &reader, const CLegacyRecordFields &fields);

    kvx::XChPosition *Owner() const { return m_owner.Get(); }
    std::uint16_t LayoutCode() const { return m_code; }

private:
    void style(CReader &reader, kvx::XChPosition *position, int role, kvx::XProperty *line);

    kvx::XPtr<kvx::XChPosition> m_owner;
    std::uint16_t m_code = 0;
};

} // namespace ZTX
