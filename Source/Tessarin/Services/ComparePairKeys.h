#pragma once

// CComparePairKeys: the cache a sort hands the comparer when it has made one CCompareKey per
// item before sorting: set to the two values of a comparison, it answers their two keys and
// nothing else, so the comparison touches neither the value objects nor a copy of their values.

#include "Tessarin/Services/ICompareCacher.h"

namespace kvx {

class CComparePairKeys final : public ICompareCacher
{
public:
    bool GetCachedNameText(XChFieldVal *, QString &) override { return false; }
    bool GetCachedValue(XChFieldVal *, XVariant &) override { return false; }
    bool GetCachedValueText(XChFieldVal *, QString &) override { return false; }
    const CCompareKey *GetCachedKey(XChFieldVal *value) override
    {
        return value == m_first ? m_firstKey : value == m_second ? m_secondKey : nullptr;
    }
    /// The two values of the next comparison and their keys.
    void Set(XChFieldVal *first, const CCompareKey *firstKey, XChFieldVal *second,
             const CCompareKey *secondKey)
    {
        m_first = first;
        m_firstKey = firstKey;
        m_second = second;
        m_secondKey = secondKey;
    }

private:
    XChFieldVal *m_first = nullptr;
    const CCompareKey *m_firstKey = nullptr;
    XChFieldVal *m_second = nullptr;
    const CCompareKey *m_secondKey = nullptr;
};

} // namespace kvx
