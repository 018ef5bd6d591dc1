#include "Tessarin/AutoText/HFExpansion.h"

namespace kvx {

void CHFExpansion::SetDefaultValue(EAutoTextTag tag, const QString &value)
{
    if (IsAutoTextTag(tag))
        m_defaults[std::size_t(tag)] = value;
}

bool CHFExpansion::CheckDefaultValue(EAutoTextTag tag, QString &out) const
{
    if (!IsAutoTextTag(tag) || m_defaults[std::size_t(tag)].isEmpty())
        return false;
    out = m_defaults[std::size_t(tag)];
    return true;
}

namespace {

/// Values of "now" change from one call to the next and are never kept.
bool hfKeepsValueOf(EAutoTextTag tag)
{
    return tag != attToday && tag != attTime;
}

/// Kept values beyond this many are not kept (a chart's texts hold a few tags).
constexpr std::size_t kHFMaxKeptValues = 256;

} // namespace

bool CHFExpansion::FindKeptValue(EAutoTextTag tag, unsigned short format,
                                 const XChSubChart *subChart, QString &out) const
{
    for (const KeptValue &kept : m_kept) {
        if (kept.tag == tag && kept.format == format && kept.subChart == subChart) {
            out = kept.value;
            return true;
        }
    }
    return false;
}

void CHFExpansion::KeepValue(EAutoTextTag tag, unsigned short format, const XChSubChart *subChart,
                             const QString &value)
{
    if (hfKeepsValueOf(tag) && m_kept.size() < kHFMaxKeptValues)
        m_kept.push_back({tag, format, subChart, value});
}

} // namespace kvx
