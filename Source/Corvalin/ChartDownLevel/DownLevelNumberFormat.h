#pragma once

// The narrow number format the down-level body writes for a money or amount field (record
// 0x0071) and for the chart's default money format (record 0x0020): ten bytes from `at`:
// the currency symbol (three characters and a NUL), the first characters of the decimal and
// thousands separators, the currency position word (1 when the symbol's position value has
// bit 0 clear), the number of decimals, and the word 1. Without `currency` the symbol bytes
// and the position word stay 0.

namespace kvx {
class CMoneyStyle;
}

namespace ZTX {

class CFixedRecord;

void WriteDownLevelMoneyFields(CFixedRecord &record, int at, const kvx::CMoneyStyle &money,
                               bool currency);

} // namespace ZTX
