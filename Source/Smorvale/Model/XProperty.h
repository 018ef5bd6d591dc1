#pragma once

// XProperty: a counted model object that carries one style record of a fixed kind. Every look
// and format of a chart (a box's border, a shadow, a line, a font, a number format...) travels
// between model objects, dialogs and chart files as a property. The concrete properties join a
// style class to this interface (the templates in Corvalin/Styles/PropT.h); the formula engine
// and the model root only need the interface, which is why it lives here.
//
// A style record begins with its defined-members word: bit n set means member n holds a value
// that counts. A property adds the applicable-members word: the members that the object it was
// filled from offers for this kind.

#include "Smorvale/Model/XObj.h"

#include <cstdint>

namespace kvx {

// The property kinds, ids 0 to 62. Id 40 has no kind; id 62 is made only outside the engine.
// Several kinds share one style class and differ only in the id they answer.
enum EXProperty : std::int32_t {
    xpNone = -1,
    xpBoxStyle = 0,
    xpBoxShadow = 1,
    xpLineStyle = 2,
    xpLineShadow = 3,
    xpTextStyle = 4,
    xpTextShadow = 5,
    xpImageStyle = 6,
    xpSubChartStyle = 7,
    xpSubTitleStyle = 8,
    xpDrawingStyle = 9,
    xpFieldDefStyle = 10,
    xpDateTimeStyle = 11,
    xpAmountStyle = 12,
    xpMoneyStyle = 13,
    xpFieldValStyle = 14,
    xpNameStyle = 15,
    xpBranchLayout = 16,
    xpSpacingStyle = 17,
    xpPosLayout = 18,
    xpLSBoxLayoutStyle = 19,
    xpLSHorzLine = 20,
    xpLSVertLine = 21,
    xpLSItemStyle = 22,
    xpProjectStyle = 23,
    xpL5PosStyle = 24,
    xpGroupLayout = 25,
    xpDesignItemStyle = 26,
    xpFormulaStyle = 27,
    xpTextStyle2 = 28,
    xpProfileItemStyle = 29,
    xpProfileStyle = 30,
    xpExpGroupStyle = 31,
    xpPictureImage = 32,
    xpAuxLineStyle = 33,
    xpRepGroupStyle = 34,
    xpReportText1 = 35,
    xpReportText2 = 36,
    xpReportText3 = 37,
    xpReportText4 = 38,
    xpReportStyle = 39,
    xpUnused40 = 40,
    xpChartStyle = 41,
    xpIndexItemStyle = 42,
    xpIndexStyle = 43,
    xpConstantStyle = 44,
    xpDrawingTableStyle = 45,
    xpDrawingTableItemStyle = 46,
    xpDrawingLegendItemStyle = 47,
    xpL6BoxLayoutStyle = 48,
    xpL6CellStyle = 49,
    xpL6ItemStyle = 50,
    xpL6PosStyle = 51,
    xpSplitStyle = 52,
    xpFormula6 = 53,
    xpPictureStyle = 54,
    xpPictureShadow = 55,
    xpProjectShadow = 56,
    xpSummaryStyle = 57,
    xpSummaryItemStyle = 58,
    xpTrackingStyle = 59,
    xpLineLabelStyle = 60,
    xpIncrementStyle = 61,
    xpStagingAreaItemStyle = 62,
};

/// The number of property ids: valid ids are 0 to propKindCount - 1.
inline constexpr int propKindCount = 63;

// The common base of every style record. It holds no data; the records keep their
// defined-members word and their members themselves.
class CStyle
{
public:
    virtual ~CStyle() = default;
    /// The mask of every member bit of the class.
    virtual int GetAllMembers() const { return 0; }
    /// The member bits that mean something in the record's present state.
    virtual int GetActiveMembers() const { return GetAllMembers(); }

protected:
    CStyle() = default;
    CStyle(const CStyle &) = default;
    CStyle &operator=(const CStyle &) = default;
};

class XProperty : public CObj, public virtual CStyle
{
public:
    XProperty *AsProperty() override { return this; }

    /// The kind; -1 for a property that has none.
    virtual EXProperty GetPropId() const { return xpNone; }
    /// The defined-members word.
    virtual std::int32_t GetMembers() const { return 0; }
    /// Stores the word as given (no mask) and answers the previous one.
    virtual std::int32_t SetMembers(std::int32_t) { return 0; }
    /// A new property of the same kind with the same content, one reference owned by the
    /// caller. `*out` is overwritten without being released. False (and `*out` null) for a
    /// property without a kind.
    virtual bool Duplicate(XProperty **out) const
    {
        if (out)
            *out = nullptr;
        return false;
    }
    /// Keeps only the members both define with equal values; the applicable word gains the
    /// other's. False, nothing changed, when the other carries another style class.
    virtual bool Intersect(const XProperty &other) = 0;
    /// A full copy of the other's record and applicable word.
    virtual bool CopyFrom(const XProperty &other) = 0;
    /// With a mask: takes the other's values of the masked members and marks them defined.
    /// Without: fills the members this one lacks (a full copy when it defines nothing).
    virtual bool CompleteFrom(const XProperty &other, std::int32_t mask) = 0;
    /// Equal defined-members words and equal defined members.
    virtual bool IsEqual(const XProperty &other) const = 0;

    /// The members that the object the property was filled from offers for this kind.
    std::int32_t GetApplicableMembers() const { return m_applicableMembers; }
    void SetApplicableMembers(std::int32_t members) { m_applicableMembers = members; }

protected:
    XProperty() = default;
    XProperty(const XProperty &) = default;
    XProperty &operator=(const XProperty &) = default;
    ~XProperty() override = default;

    std::int32_t m_applicableMembers = 0;
};

// Two doubles of a style record are equal when they differ by no more than a single-precision
// epsilon measured in 1/144 inch; a NaN equals nothing.
inline bool NearlyEqual(double a, double b)
{
    const double difference = a - b;
    const double scaled = (difference < 0 ? -difference : difference) * 144.0;
    return scaled <= 1.1920928955078125e-07;
}

} // namespace kvx
