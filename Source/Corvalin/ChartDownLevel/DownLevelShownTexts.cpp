#include "Corvalin/ChartDownLevel/DownLevelShownTexts.h"

#include "Corvalin/ChartDownLevel/DownLevelText.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ExactCast.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <cstring>
#include <functional>
#include <utility>

namespace ZTX {

CDownLevelShownTexts::CDownLevelShownTexts() = default;
CDownLevelShownTexts::~CDownLevelShownTexts() = default;

std::size_t CDownLevelShownTexts::CKeyHash::operator()(const CKey &key) const
{
    const std::size_t field = std::hash<const void *>()(key.field);
    return field ^ (std::hash<std::uint64_t>()(key.date) + 0x9e3779b97f4a7c15ull + (field << 6) +
                    (field >> 2));
}

bool CDownLevelShownTexts::MakeShown(kvx::XChFieldDef &field, const kvx::XVariant &value,
                                     QByteArray &narrow)
{
    narrow.clear();
    const int kind = value.GetKind();
    auto *own = kvx::ExactCast<kvx::CFieldDef>(&field);
    if (!own || kind == kvx::xvEmpty || kind == kvx::xvObject || kind == kvx::xvText ||
        kind == kvx::xvMoney || kind == kvx::xvAmount)
        return false;
    kvx::XVariant formatted(value);
    if (!own->FormatValue(formatted) || formatted.GetKind() != kvx::xvText)
        return false;
    QString shown = formatted.GetText();
    if (shown.isEmpty())
        return false;
    // The layout's text records keep no line breaks.
    shown.remove(QLatin1Char('\r'));
    shown.remove(QLatin1Char('\n'));
    narrow = DownLevelNarrowText(shown);
    return true;
}

bool CDownLevelShownTexts::NarrowShown(kvx::XChFieldDef &field, const kvx::XVariant &value,
                                       QByteArray &narrow)
{
    if (value.GetKind() != kvx::xvDate)
        return MakeShown(field, value, narrow);
    const double date = value.GetDouble();
    CKey key{&field, 0};
    std::memcpy(&key.date, &date, sizeof key.date);
    auto known = m_dates.find(key);
    if (known == m_dates.end()) {
        CShown made;
        made.shown = MakeShown(field, value, made.narrow);
        known = m_dates.emplace(key, std::move(made)).first;
    }
    narrow = known->second.narrow;
    return known->second.shown;
}

} // namespace ZTX
