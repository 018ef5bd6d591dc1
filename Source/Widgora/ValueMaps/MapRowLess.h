#pragma once
// CMapRowLess: the order of the value-mapping rows by their committed keys, for a stable sort:
// money keys by their amounts in the key field's money format, number keys by their values,
// other keys as texts (with or without letter case, as Match Case says). A money key that does
// not read as money comes after every one that does, in text order; a missing row is never
// less.

#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"

namespace kvx {

class CMapRowLess
{
public:
    /// `moneyFormat` (may be null) is the key field's; what it leaves unset is the user's
    /// locale's.
    CMapRowLess(int keyType, bool matchCase, const CMoneyStyle *moneyFormat);

    bool operator()(const CCmnFieldDef::CMapRow *a, const CCmnFieldDef::CMapRow *b) const;
    bool operator()(const std::shared_ptr<CCmnFieldDef::CMapRow> &a,
                    const std::shared_ptr<CCmnFieldDef::CMapRow> &b) const
    {
        return (*this)(a.get(), b.get());
    }

private:
    int m_keyType;
    bool m_matchCase;
    CMoneyStyle m_money;
};

} // namespace kvx
