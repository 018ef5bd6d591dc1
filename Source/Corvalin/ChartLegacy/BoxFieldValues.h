#pragma once

// The field values of the boxes of an older chart body (second pass of the box group): inside
// a box's records, a field group (0x4008 with 16-bit field numbers, 0x4017 with 32-bit ones)
// gives each field a number record, then its value as narrow text with its look, as a number,
// or as a picture. At the group's start the box is bound to a person of the sub-chart's
// scenario (the box number names it), so that the values have an owner; each value is set by
// the project's commands on the box's value of that field, its look (text, shadow, picture
// settings) on the box's format of that field. A field's text is made wide run by run in the
// code page of its font's character set, its line breaks made CR LF.

#include "Corvalin/ChartLegacy/LegacyAccumulators.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {
class CFieldVal;
class XChPosition;
class XProperty;
} // namespace kvx

namespace ZTX {

class CBoxPositionMap;
class CReader;

class CBoxFieldValues
{
public:
    CBoxFieldValues();
    ~CBoxFieldValues();
    CBoxFieldValues(const CBoxFieldValues &) = delete;
    CBoxFieldValues &operator=(const CBoxFieldValues &) = delete;

    /// One record or marker of the box group in the second pass; `positions` holds the box
    /// made for each number. The box selection records (0x50, 0x6007) are followed here too,
    /// and left to the box records' reader as well. Fails the read with 136 on a short number
    /// or attribute record.
    void OnRecord(CReader &reader, const CBoxPositionMap &positions, std::uint16_t tag,
                  std::uint16_t length, const char *data);

    /// Line breaks as CR LF: a lone CR gets an LF after it, a lone LF a CR before it.
    static QString NormaliseLineBreaks(const QString &text);
    /// A money value in ten-thousandths: rounded half to even; outside the range of money the
    /// smallest money value.
    static std::int64_t MoneyFromDouble(double value);

private:
    void startFields(CReader &reader);
    void bindPerson(CReader &reader);
    void onFieldNumber(CReader &reader, std::uint16_t length, const char *data);
    void onAttribute(CReader &reader, std::uint16_t length, const char *data);
    void onNumber(CReader &reader, std::uint16_t length, const char *data);
    void onPicture(CReader &reader, std::uint16_t length, const char *data);
    void onValueStyle(CReader &reader, std::uint16_t tag, std::uint16_t length, const char *data);
    /// The pending field's text and look set on it; the state made ready for the next field.
    void completeField(CReader &reader);
    void resetText(CReader &reader);
    /// Whether the current field shows a shadow now (its box's own look or its design's).
    bool showsShadow() const;
    /// The look `property` set on the box's format of the current field.
    void applyLook(CReader &reader, kvx::XProperty *property);

    kvx::XPtr<kvx::XChPosition> m_position; ///< the box the records are about (0x50)
    std::uint16_t m_boxNumber = 0;
    kvx::XPtr<kvx::XChPosition> m_owner; ///< the box whose fields the field group sets
    kvx::XPtr<kvx::CFieldVal> m_field;
    kvx::XPtr<kvx::XObj> m_format; ///< the box's format of the field, where its look goes
    int m_fieldType = 0;
    QByteArray m_text;
    std::vector<CLegacyAttribute> m_fontRuns;
    CLegacyAccumulators m_collected;
};

} // namespace ZTX
