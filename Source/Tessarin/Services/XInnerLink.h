#pragma once

// CXInnerLink: a link to another page of the same printed book. Its text names the page:
// "tit::" the cover, "cnt::" the contents, "idx::" the index, "sbi::<id>" the page that shows
// the sub-chart with that identifier (a signed decimal number). Metafiles written before
// these texts named the pages "cover", "contents", "index" and "subchart:<id>"; they are
// still understood.

#include "Tessarin/Services/XHLink.h"

namespace kvx {

class CXInnerLink : public CXHLink
{
public:
    using CXHLink::CXHLink;

    static inline const QString kTitle = QStringLiteral("tit::");
    static inline const QString kContents = QStringLiteral("cnt::");
    static inline const QString kSubChart = QStringLiteral("sbi::");
    static inline const QString kIndex = QStringLiteral("idx::");
    /// The text of the link to the page of the sub-chart `id`.
    static QString SubChartText(std::int64_t id);

    int GetType() override;
    /// The page the text names (EHLinkTarget, prefixes compared exactly as written); the
    /// sub-chart's identifier in `text` for a sub-chart page; an empty text empties `text`
    /// and answers 0.
    int GetTarget(QString &text) override;
    IXHLink *Clone() override;
};

} // namespace kvx
