#pragma once
// The measurement unit lengths are shown and typed in (page margins, box sizes, ruler steps):
// inch, centimetre, pica, point or millimetre. It converts between units and twips (1/1440
// inch), rounds a length to the unit's display precision and names the unit by its short
// text. An unknown unit (type -1) converts nothing: its answers are 0 or false.

#include <QtCore/QString>

namespace kvx {

class CUnit
{
public:
    enum EType { Inch = 0, Centimetre = 1, Pica = 2, Point = 3, Millimetre = 4, Unknown = -1 };

    /// Text ids of the short names ("in", "cm", "pc", "pt", "mm").
    static constexpr unsigned kInchTextId = 12107;
    static constexpr unsigned kCentimetreTextId = 12103;
    static constexpr unsigned kPicaTextId = 12104;
    static constexpr unsigned kPointTextId = 12105;
    static constexpr unsigned kMillimetreTextId = 12106;

    /// Keeps the type when `IsValidType` accepts it, else unknown.
    CUnit(int type = Inch);
    CUnit(const CUnit &) = default;
    CUnit &operator=(const CUnit &) = default;
    virtual ~CUnit();

    static bool IsValidType(int type);
    bool IsUnknown() const { return m_type < 0; }
    int GetType() const { return m_type; }

    /// Twips per unit; 0 for an unknown unit.
    double GetMainUnit() const;
    double ConvertFromTwips(int twips) const;
    /// Truncated toward zero (and held within the range of int).
    int ConvertToTwips(double value) const;
    /// Multiplies `value` by the factor from this unit to `targetType`; false, value
    /// unchanged, for an unknown unit or target.
    int Convert(double &value, int targetType) const;
    /// The inverse of `Convert`.
    int ConvertBack(double &value, int otherType) const;

    /// The first of the unit's steps not below `value`; past them `value` rounded up.
    int GetSmallestInt(double value) const;
    /// The first of the unit's divisors (largest first) that cuts `length` in at least
    /// `minimumCount` pieces; 0 when none does.
    int GetGreatestDivisor(double length, int minimumCount) const;

    /// The short text of `type` (of this unit for -1); "in" for a type outside the five.
    QString GetShortString(int type = -1) const;

    /// The display precision of a type (2 for a type outside the five).
    static int GetPrecision(int type);
    int GetPrecision() const { return GetPrecision(m_type); }

    /// The value with at most the type's precision in decimals, trailing zeros trimmed and,
    /// for a positive `digitLimit`, no more digits in all than that.
    static QString Round(int type, double value, int digitLimit);
    QString Round(double value, int digitLimit) const { return Round(m_type, value, digitLimit); }

    /// The display precisions, changed for a while by pages that show finer lengths.
    static int m_inchPrecision;
    static int m_cmPrecision;
    static int m_picasPrecision;
    static int m_ptPrecision;
    static int m_mmPrecision;

private:
    int m_type;
};

} // namespace kvx
