#pragma once

// CAuxLine: a secondary line of a chart drawn between two boxes. The line keeps its line,
// arrow and shadow formats, the displacement values of its route and a flag; its two ends live
// in the auxiliary-line format of the same id that the chart's hierarchy holds.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/DrawingBind.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <array>
#include <cstdint>

namespace kvx {

template <class T> class TClassCreator;

class CDataFactory;

/// The property kinds an auxiliary line carries, in their order; answers their number.
int XGetAuxLinePropIds(const int **ids);

class CAuxLine final : public CDataHolded, public CDrawingBind
{
public:
    friend class TClassCreator<CAuxLine>;

    /// Stored records.
    enum ETag : int {
        tagArrow1 = 26,
        tagArrow2 = 42,
        tagLineFmt = 58,
        tagShadow = 74,
        tagFlag = 80,
        tagDisplacement = 105,
    };
    /// The change mask the hierarchy is told of a changed line.
    static constexpr int changedMask = 0x10000;
    /// More displacement values than a route can use are refused as malformed.
    static constexpr int maxDisplacements = 64;

    /// The format reference of that tag; null when not set.
    CDataUnknown *Format(int tag) const;
    std::uint8_t Flag() const { return m_flag; }
    const XVariant &Displacement() const { return m_displacement; }
    /// The auxiliary-line format holding the ends; null when the hierarchy has none of this id.
    CDataUnknown *EndsFormat() const { return m_auxFmt.Get(); }
    /// Takes `format` as the format of its ends (a format that undo brings back after its
    /// lines).
    void JoinEnds(CDataUnknown *format);

    // XDataUnknown
    int GetClassId() override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    int GetPropIds(const int **ids) override;

    // XObject
    bool HasName() override { return false; }
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;

private:
    friend struct CAuxLineFields;
    CAuxLine(CDataUnknown *holder, int id);
    ~CAuxLine() override;

    static int formatIndex(int tag);
    static int formatClass(int tag);
    int applyFormat(int tag, std::int32_t id);
    int applyFlag(std::uint8_t flag);
    int applyDisplacement(const double *values, int count);
    /// The line style (its arrows and line format) and the line shadow, from the formats.
    bool getFormatted(XProperty &property, std::int32_t requested);
    /// The line style and line shadow into the formats; the references change as one record
    /// each, as the stored form keeps them.
    void setFormatted(XProperty &property);
    /// Takes the project's default line, arrows and shadow (attaching outside undo and redo).
    void takeDefaultFormats();

    XPtr<CDataUnknown> m_auxFmt;
    std::array<XPtr<CDataUnknown>, 4> m_fmt; ///< arrow 1, arrow 2, line format, shadow
    XVariant m_displacement;
    std::uint8_t m_flag = 0;
};

} // namespace kvx
