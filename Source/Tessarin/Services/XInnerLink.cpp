#include "Tessarin/Services/XInnerLink.h"

#include "Common/Emf/EmfLinkComment.h"

#include <new>

namespace kvx {

QString CXInnerLink::SubChartText(std::int64_t id)
{
    return kSubChart + QString::number(qint64(id));
}

int CXInnerLink::GetType()
{
    return zt::emf::EmfLink::Inner;
}

int CXInnerLink::GetTarget(QString &text)
{
    if (m_text.isEmpty()) {
        text.clear();
        return hltInnerNone;
    }
    if (m_text.startsWith(kContents))
        return hltContents;
    if (m_text.startsWith(kSubChart)) {
        text = m_text.mid(kSubChart.size());
        return hltSubChart;
    }
    if (m_text.startsWith(kIndex))
        return hltIndex;
    if (m_text.startsWith(kTitle))
        return hltCover;
    // The texts of metafiles written before.
    static const QString oldSubChart = QStringLiteral("subchart:");
    if (m_text.startsWith(oldSubChart)) {
        text = m_text.mid(oldSubChart.size());
        return hltSubChart;
    }
    if (m_text == u"cover")
        return hltCover;
    if (m_text == u"contents")
        return hltContents;
    if (m_text == u"index")
        return hltIndex;
    return hltInnerNone;
}

IXHLink *CXInnerLink::Clone()
{
    return new (std::nothrow) CXInnerLink(m_text, m_rect);
}

} // namespace kvx
