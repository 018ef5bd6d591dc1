#pragma once
// CReportCompareChacher: what the report grid's sort hands the chart library's comparer so
// that every field value, its formatted name and its comparison key are worked out once per
// sort: names in the locale's name format 15, values and keys as read. The value pointers are
// held while the sort runs (the model keeps them alive anyway).

#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/ICompareCacher.h"

#include <QtCore/QString>

#include <unordered_map>

namespace kvx {
class XLocaleInfo;
}

namespace Report {

class CReportCompareChacher final : public kvx::ICompareCacher
{
public:
    explicit CReportCompareChacher(kvx::XLocaleInfo *locale);

    /// The formatted name of a name value that holds a text (format 15); false otherwise.
    bool GetCachedNameText(kvx::XChFieldVal *value, QString &out) override;
    /// The value as read (always true).
    bool GetCachedValue(kvx::XChFieldVal *value, kvx::XVariant &out) override;
    /// The value as text when it is a text, else empty (always true).
    bool GetCachedValueText(kvx::XChFieldVal *value, QString &out) override;
    const kvx::CCompareKey *GetCachedKey(kvx::XChFieldVal *value) override;

    /// What a sort already found of one value: its key and, for a name, its formatted text.
    struct SFound
    {
        kvx::XChFieldVal *value = nullptr;
        const kvx::CCompareKey *key = nullptr;
        const QString *name = nullptr;
    };
    /// The two values the next comparison asks about: answered without a look-up.
    void SetPair(const SFound &first, const SFound &second)
    {
        m_first = first;
        m_second = second;
    }

private:
    SFound m_first;
    SFound m_second;
    kvx::XLocaleInfo *m_locale = nullptr;
    std::unordered_map<kvx::XChFieldVal *, QString> m_texts;
    std::unordered_map<kvx::XChFieldVal *, kvx::XVariant> m_values;
    std::unordered_map<kvx::XChFieldVal *, kvx::CCompareKey> m_keys;
};

} // namespace Report
