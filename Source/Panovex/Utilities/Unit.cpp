#include "Panovex/Utilities/Unit.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/Utilities/NumberText.h"
#include "Platform/StringTable/StringTable.h"

#include <cmath>
#include <limits>
#include <span>

namespace kvx {
namespace {

const zt::platform::StringTableRegistration unitTexts("Panovex",
                                                      {
                                                          {CUnit::kInchTextId, "in"},
                                                          {CUnit::kCentimetreTextId, "cm"},
                                                          {CUnit::kPicaTextId, "pc"},
                                                          {CUnit::kPointTextId, "pt"},
                                                          {CUnit::kMillimetreTextId, "mm"},
                                                      });

constexpr double kTwipsPerUnit[5] = {1440.0, 566.9291338582677, 240.0, 20.0, 56.69291338582678};

/// Multiply a length in the row's unit by the factor to get the column's unit.
constexpr double kUnitFactors[5][5] = {
    {1, 2.54, 6, 72, 25.4},
    {0.39370078740157477, 1, 2.3622047244094486, 28.346456692913385, 10},
    {0.16666666666666666, 0.42333333333333334, 1, 12, 4.233333333333333},
    {0.013888888888888888, 0.035277777777777776, 0.08333333333333333, 1, 0.35277777777777775},
    {0.03937007874015748, 0.1, 0.2362204724409449, 2.834645669291339, 1},
};

constexpr int kInchSteps[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048};
constexpr int kCentimetreSteps[] = {1, 5, 10, 50, 100, 500, 1000};
constexpr int kPicaSteps[] = {1, 2, 6, 12, 24, 48, 96};
constexpr int kPointSteps[] = {1, 2, 3, 6, 9, 18, 36, 72, 144, 288, 576};
constexpr int kMillimetreSteps[] = {1, 5, 10, 50, 100};
constexpr std::span<const int> kUnitSteps[5] = {kInchSteps, kCentimetreSteps, kPicaSteps,
                                                kPointSteps, kMillimetreSteps};

/// Largest first.
constexpr int kInchDivisors[] = {16, 8, 4, 2};
constexpr int kMetricDivisors[] = {10, 5, 2};
constexpr int kPicaPointDivisors[] = {6, 3, 2};
constexpr std::span<const int> kUnitDivisors[5] = {
    kInchDivisors, kMetricDivisors, kPicaPointDivisors, kPicaPointDivisors, kMetricDivisors};

constexpr unsigned kUnitTextIds[5] = {CUnit::kInchTextId, CUnit::kCentimetreTextId,
                                      CUnit::kPicaTextId, CUnit::kPointTextId,
                                      CUnit::kMillimetreTextId};

/// A whole number of a length, held within int; 0 for what is not a number.
int unitWhole(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace

int CUnit::m_inchPrecision = 2;
int CUnit::m_cmPrecision = 2;
int CUnit::m_picasPrecision = 2;
int CUnit::m_ptPrecision = 1;
int CUnit::m_mmPrecision = 1;

CUnit::CUnit(int type)
    : m_type(IsValidType(type) ? type : Unknown)
{}

CUnit::~CUnit() = default;

bool CUnit::IsValidType(int type)
{
    return type >= Inch && type <= Millimetre;
}

double CUnit::GetMainUnit() const
{
    return IsUnknown() ? 0.0 : kTwipsPerUnit[m_type];
}

double CUnit::ConvertFromTwips(int twips) const
{
    return IsUnknown() ? 0.0 : twips / kTwipsPerUnit[m_type];
}

int CUnit::ConvertToTwips(double value) const
{
    return IsUnknown() ? 0 : unitWhole(value * kTwipsPerUnit[m_type]);
}

int CUnit::Convert(double &value, int targetType) const
{
    if (IsUnknown() || !IsValidType(targetType))
        return false;
    if (targetType != m_type)
        value *= kUnitFactors[m_type][targetType];
    return true;
}

int CUnit::ConvertBack(double &value, int otherType) const
{
    if (IsUnknown() || !IsValidType(otherType))
        return false;
    if (otherType != m_type)
        value /= kUnitFactors[m_type][otherType];
    return true;
}

int CUnit::GetSmallestInt(double value) const
{
    if (IsUnknown())
        return 0;
    for (int step : kUnitSteps[m_type])
        if (!(step < value))
            return step;
    return unitWhole(std::ceil(value));
}

int CUnit::GetGreatestDivisor(double length, int minimumCount) const
{
    if (IsUnknown())
        return 0;
    for (int divisor : kUnitDivisors[m_type])
        if (length / divisor >= minimumCount)
            return divisor;
    return 0;
}

QString CUnit::GetShortString(int type) const
{
    if (type == -1)
        type = m_type;
    return panovexString(IsValidType(type) ? kUnitTextIds[type] : kInchTextId);
}

int CUnit::GetPrecision(int type)
{
    switch (type) {
    case Inch:
        return m_inchPrecision;
    case Centimetre:
        return m_cmPrecision;
    case Pica:
        return m_picasPrecision;
    case Point:
        return m_ptPrecision;
    case Millimetre:
        return m_mmPrecision;
    default:
        return 2;
    }
}

QString CUnit::Round(int type, double value, int digitLimit)
{
    return RoundValue(value, GetPrecision(type), digitLimit);
}

} // namespace kvx
