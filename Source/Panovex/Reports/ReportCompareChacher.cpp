#include "Panovex/Reports/ReportCompareChacher.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Tessarin/Services/Comparer.h"

namespace Report {

namespace {
/// The name format the comparer compares names in.
constexpr int kCompareNameFormat = 15;
/// The field type of names.
constexpr int kNameType = 2;
} // namespace

CReportCompareChacher::CReportCompareChacher(kvx::XLocaleInfo *locale)
    : m_locale(locale)
{}

bool CReportCompareChacher::GetCachedNameText(kvx::XChFieldVal *value, QString &out)
{
    if (!value)
        return false;
    for (const SFound *found : {&m_first, &m_second})
        if (found->value == value && found->name) {
            out = *found->name;
            return true;
        }
    if (const auto found = m_texts.find(value); found != m_texts.end()) {
        out = found->second;
        return true;
    }
    if (value->GetType() != kNameType || !m_locale)
        return false;
    kvx::XVariant stored;
    if (kvx::CDataUnknown *data = value->AsDataUnknown())
        data->GetValue(stored);
    if (stored.GetKind() != kvx::xvText)
        return false;
    m_locale->FormatName(out, stored.GetText(), kCompareNameFormat);
    m_texts.emplace(value, out);
    return true;
}

bool CReportCompareChacher::GetCachedValue(kvx::XChFieldVal *value, kvx::XVariant &out)
{
    out.Clear();
    if (!value)
        return true;
    auto found = m_values.find(value);
    if (found == m_values.end()) {
        kvx::XVariant read;
        if (kvx::CDataUnknown *data = value->AsDataUnknown())
            data->GetValue(read);
        found = m_values.emplace(value, std::move(read)).first;
    }
    out = found->second;
    return true;
}

bool CReportCompareChacher::GetCachedValueText(kvx::XChFieldVal *value, QString &out)
{
    kvx::XVariant stored;
    GetCachedValue(value, stored);
    out = stored.GetKind() == kvx::xvText ? stored.GetText() : QString();
    return true;
}

const kvx::CCompareKey *CReportCompareChacher::GetCachedKey(kvx::XChFieldVal *value)
{
    if (!value)
        return nullptr;
    if (value == m_first.value && m_first.key)
        return m_first.key;
    if (value == m_second.value && m_second.key)
        return m_second.key;
    auto found = m_keys.find(value);
    if (found == m_keys.end()) {
        kvx::CCompareKey key;
        kvx::CComparer::MakeCompareKey(value, key);
        found = m_keys.emplace(value, std::move(key)).first;
    }
    return &found->second;
}

} // namespace Report
