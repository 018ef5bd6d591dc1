#pragma once

// COnnector: one reporting-line piece of a box, held by the box and known there by its id. It
// keeps only what belongs to that piece (hidden, arrow ends, line kind and one line value) and
// takes everything else from boxes: the arrows from its own box, the line attributes and the
// shadow from its own box (ids 0 and 6) or from the box above, its label from the line-label
// drawing bound to its own box.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChConnector.h"

#include <cstdint>

namespace kvx {

template <class T> class TClassCreator;

class CDataFactory;
class CPosition;

class COnnector final : public XChConnector, public CDataHolded
{
public:
    friend class TClassCreator<COnnector>;

    /// Stored records, and the records of older files that the boxes took over.
    enum ETag : int {
        tagFlags = 84,
        tagLineValue = 100,
        tagExtra = 116,
        tagOldLineShadow = 26,
        tagOldStartArrow = 58,
        tagOldEndArrow = 74,
        tagOldLineFormat = 42,
    };
    /// Bits of the flag word.
    enum EFlag : std::uint32_t {
        flagHidden = 0x1,
        flagHideable = 0x2,
        flagLineKind = 0x3,
        flagArrow1 = 0x4,
        flagArrow2 = 0x8,
        flagExtra = 0xF80,
    };
    static constexpr std::uint32_t initialFlags = 2;
    static constexpr std::int32_t initialLineValue = 0x12000;

    /// Whether a stored record of a connector of `id` is one that a new connector writes but
    /// for what a layout writes: its flag word, line value or extra value as they start, or a
    /// flag word (or the extra value, written from it) that differs from a new one's only in
    /// its arrow ends, which a read never takes back, or in its hidden flag. `hidden` takes the
    /// hidden flag of a flag word, which a read gives the connector with the line kind.
    static bool IsNewRecord(int id, int tag, const void *data, int count, bool &hidden);
    /// Whether a connector of box `own` takes the line kind of a stored flag word (and with it
    /// the hidden flag): the top box of a sub-chart shown in a chart draws no line above itself.
    static bool TakesLineKind(CPosition *own);

    std::uint32_t Flags() const { return m_flags; }
    /// The box flag of a box placed freely, whose reporting line takes its routing.
    static constexpr std::uint32_t freeFormBoxFlag = 0x100000;
    /// How the reporting line reaches a box placed freely (kept by its connector 1): the side
    /// it enters (0x100 left, 0x200 top, 0x400 right, 0x800 bottom) and 0x80 for flipped
    /// connecting lines.
    std::uint32_t Routing() const { return m_flags & flagExtra; }
    /// Gives the routing bits of `value` (as one recorded change); false, changing nothing,
    /// when the box is not placed freely.
    bool SetRouting(std::uint32_t value);
    /// The routing of the reporting line of `own` when it is placed freely; 0 otherwise.
    static std::uint32_t RoutingOf(CPosition &own);
    std::int32_t LineValue() const { return m_lineValue; }
    /// The box holding the connector; null when its holder is no box.
    CPosition *OwnBox() const;
    /// The box the line attributes and shadow come from: the own box for ids 0 and 6, else
    /// the box above it.
    CPosition *LineBox() const;
    /// The box the line attributes of connector `id` of box `own` come from (LineBox).
    static CPosition *LineBoxOf(CPosition *own, int id);
    /// What GetProp answers for a connector `id` of box `own` holding `flags` and
    /// `lineValue`: a box's implied connector answers without its object.
    static bool Answer(CPosition *own, int id, std::uint32_t flags, std::int32_t lineValue,
                       XProperty *property, bool mode);

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataHolded::AddRef(); }
    unsigned long Release() override { return CDataHolded::Release(); }

    // XChConnector
    int GetConnectorId() override { return GetId(); }
    void GetPosition(XPtr<XChPosition> *out) override;
    int IsHidden() override { return static_cast<int>(m_flags & flagHidden); }
    int GetArrowFlags() override { return static_cast<int>(m_flags & (flagArrow1 | flagArrow2)); }
    void SetHidden(bool hidden) override;
    int SetArrow1(bool shown) override;
    int SetArrow2(bool shown) override;

    // Persistent base
    int GetClassId() override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    int GetPropIds(const int **ids) override;
    bool HasName() override { return false; }
    void GetDisplayName(XVariant &out) override;
    void WriteOwnFields(XAction &action) override;
    /// Its attributes name no object: the mark pass and forAllData skip them.
    void WriteObjectLinks(XAction &action) override { writeHeaderAndChildren(action); }
    using CDataUnknown::GetProp;

private:
    friend struct COnnectorFields;
    COnnector(CDataUnknown *holder, int id);
    ~COnnector() override;

    CDataFactory *recorder();
    void reportLineChange();
    int applyFlags(std::uint32_t value);
    int applyLineValue(std::int32_t value);
    int applyExtra(std::uint32_t value);
    void takeOverOldRecord(int tag, const void *data, int count);
    static bool fillLine(CPosition *own, int id, std::uint32_t flags, std::int32_t lineValue,
                         XProperty *property, bool mode);
    static bool fillLabel(CPosition *own, int id, XProperty *property);
    void applyLine(XProperty *property);
    void applyLabel(XProperty *property);
    int setArrow(std::uint32_t bit, bool shown);

    std::uint32_t m_flags = initialFlags;
    std::int32_t m_lineValue = initialLineValue;
};

} // namespace kvx
