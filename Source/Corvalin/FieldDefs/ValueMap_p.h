#pragma once

// What the value map's own sources share: its storage types and the helpers both the key
// handling and the value conversions use.

#include "Smorvale/Model/XPtr.h"

#include <QString>

#include <cstdint>

namespace kvx {

class CAmountStyle;
class CMoneyStyle;
class XObj;
class XProperty;

namespace value_map {

/// Storage types that a map takes as key or value type.
enum EMapType : int { mtText = 1, mtMoney = 3, mtAmount = 4, mtPicture = 5, mtDate = 6 };

/// The largest money value a number may carry into money.
constexpr double moneyLimit = 922337203685477.625;

/// The storage type of a schema as the map sees it: a name is a text; 0 for any other type.
int MapType(std::int32_t schema);
/// The value kind a map type holds.
int KindOf(int mapType);
/// A name schema taken as the text schema; other schemas as given.
std::int32_t TextForName(std::int32_t schema);
/// Whole days since 31 December 1899 (1 January 1900 is day 1) of a stored date.
double DayNumber(double date);
CMoneyStyle *MoneyStyleOf(XProperty *format);
CAmountStyle *AmountStyleOf(XProperty *format);
/// The text that names a picture key: unique for the picture object while the map holds it.
QString PictureKeyText(XObj *picture);
XPtr<XProperty> DuplicatedFormat(XProperty *format);
bool SameIgnoringCase(const QString &a, const QString &b);

} // namespace value_map
} // namespace kvx
