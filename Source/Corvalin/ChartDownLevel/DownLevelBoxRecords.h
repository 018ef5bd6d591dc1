#pragma once

// ZTX::CDownLevelBoxRecords: the records of one box below its link record in a box group of
// the version 4.1 layout: the box record 0x0051 (its link kind first, the position flags and
// size, the fill bytes, its layout number), the spacing record 0x0054, the border record
// 0x0053, the shadow record 0x0092, the background number 0x00A1 when the box has a
// background the table holds, and its field values. The assistant group of a box writes the
// short form: a box record of fixed values and the spacing record.
//
// All lengths are down-level units; the colours of the box and border records are written as
// the styles hold them, those of the shadow record mapped to the layout's palette first.

#include <cstdint>

namespace kvx {
class CBoxStyle;
class CPosLayout;
class CShadowStyle;
class XChPosition;
} // namespace kvx

namespace sm {
class CZT4SEColor;
}

namespace ZTX {

class CFixedRecord;
class CRecordStream;
class IDownLevelBoxTables;

class CDownLevelBoxRecords
{
public:
    /// The link kinds of a box below its parent, stored first in its box record.
    enum ELinkKind : std::uint16_t {
        lkPlain = 0,
        lkGrouped = 1,    ///< a box of a grouped branch
        lkAssistant = 2,
        lkGroupOwned = 4, ///< the assistant group, or a box below a box of groups
    };

    CDownLevelBoxRecords(CRecordStream &stream, IDownLevelBoxTables &tables);
    ~CDownLevelBoxRecords();
    CDownLevelBoxRecords(const CDownLevelBoxRecords &) = delete;
    CDownLevelBoxRecords &operator=(const CDownLevelBoxRecords &) = delete;

    /// Writes the records of `box` for link kind `linkKind`; a group (link kind 4: the
    /// assistant group, or a group below a box of groups) is written in its short form. False
    /// when a record did not reach the stream.
    bool WriteBoxRecords(kvx::XChPosition *box, std::uint16_t linkKind);

    /// The border code of a border style value (kvx::EBorderStyle).
    static std::uint16_t BorderCodeOf(std::int32_t borderStyle);
    /// The corner code of a box shape value (kvx::EBoxShape).
    static std::uint16_t CornerCodeOf(std::int32_t shape);
    /// The border pattern code of a pen style word (kvx::ELineStyle).
    static std::uint16_t BorderPatternOf(std::int32_t pattern);
    /// The shadow record 0x0092 of `shadow` (shared with the drawings): type, the offsets
    /// signed by the shadow's direction, the two colours mapped through `palette`.
    static CFixedRecord ShadowRecordOf(const kvx::CShadowStyle &shadow,
                                       const sm::CZT4SEColor &palette);

    /// The border record 0x0053 of `style` (shared with the drawings): border code, corner
    /// code, border pattern and the border colour as the style holds it.
    static CFixedRecord BorderRecordOf(const kvx::CBoxStyle &style);

private:
    bool writeAssistantGroup(kvx::XChPosition *box);
    /// The spacing record, with the two lengths of `layout` (the box's position layout; none
    /// for the assistant group).
    bool writeSpacing(kvx::XChPosition *box, const kvx::CPosLayout *layout);
    CFixedRecord boxRecordOf(kvx::XChPosition *box, std::uint16_t linkKind,
                             const kvx::CBoxStyle &style, const kvx::CPosLayout *layout);

    CRecordStream &m_stream;
    IDownLevelBoxTables &m_tables;
};

} // namespace ZTX
