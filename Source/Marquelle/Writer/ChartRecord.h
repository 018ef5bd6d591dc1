#pragma once
// ZT4_WRITE::ChCopChartInfo: one sub-chart as the writer collects it: its first title's saved
// text as bytes in the code page of the title's character set, and the identifiers of the
// title's text look, of the sub-chart's box look, of its page setup and of its top box's
// spacing (each empty when absent). Written as "chartInfo" with the child "title", whose
// bytes travel as Ascii85 text marked "A85".

#include "Marquelle/Writer/StyleRecord.h"

#include <QtCore/QByteArray>

#include <cstdint>

namespace kvx {
class XChSubChart;
}

namespace ZT4_WRITE {

class ChCopChartInfo final : public ChCop
{
public:
    ChCopChartInfo(const QByteArray &titleBytes, const QString &textReference,
                   const QString &boxReference, const QString &printReference,
                   const QString &spaceReference, std::int32_t titleCharSet);
    /// The record of a sub-chart: the bytes of its title number 0 (its saved text in the code
    /// page of `titleCharSet`; none without that title) and the identifiers given.
    static ChCopChartInfo OfSubChart(kvx::XChSubChart *subChart, const QString &textReference,
                                     const QString &boxReference, const QString &printReference,
                                     const QString &spaceReference, std::int32_t titleCharSet);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("chart_"); }
    std::size_t ExactHash() const override;

    const QByteArray &TitleBytes() const { return m_title; }
    const QString &TextReference() const { return m_text; }
    const QString &BoxReference() const { return m_box; }
    const QString &PrintReference() const { return m_print; }
    const QString &SpaceReference() const { return m_space; }
    std::int32_t TitleCharSet() const { return m_charSet; }

private:
    QByteArray m_title;
    QString m_text;
    QString m_box;
    QString m_print;
    QString m_space;
    std::int32_t m_charSet = 1;
};

} // namespace ZT4_WRITE
