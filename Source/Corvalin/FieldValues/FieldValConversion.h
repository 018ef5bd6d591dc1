#pragma once

// kvxutils::XConvertFieldVal: the value of a field as a value of another field type, for
// comparing, merging and refreshing charts and for charts built from imported rows.

namespace kvx {
class XChFieldVal;
class XLocaleInfo;
class XVariant;
} // namespace kvx

namespace kvxutils {

/// Field types: the low byte of a field definition's schema.
enum EFieldType : int {
    ftText = 1,
    ftName = 2,
    ftMoney = 3,
    ftAmount = 4,
    ftPicture = 5,
    ftDate = 6,
};

/// The value of `value` converted to `target` into `out`. Texts and names copy into each
/// other, texts parse as money (or else as a percentage) and as amounts, money and amounts
/// format as text and convert into each other, and every type copies into itself. False, and
/// `out` untouched, for a null value, a type out of 1 to 6 or a pair without a conversion;
/// true also when the conversion ends empty (a text that does not parse, an amount beyond the
/// money range). `locale` null: the locale of the value's project.
bool XConvertFieldVal(kvx::XChFieldVal *value, EFieldType target, kvx::XLocaleInfo *locale,
                      kvx::XVariant &out);

} // namespace kvxutils
