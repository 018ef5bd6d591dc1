#include "Marquelle/Writer/PrintRecord.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Marquelle/Values/PaperBlock.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"

#include <libxml/tree.h>

namespace ZT4_WRITE {

ChCopPrintInfo::ChCopPrintInfo(const kvx::CSubChartStyle &style)
    : m_margins(style.m_margins)
    , m_centreHorizontally((style.m_pageFlags & kvx::CSubChartStyle::pfCentreHorz) != 0)
    , m_centreVertically((style.m_pageFlags & kvx::CSubChartStyle::pfCentreVert) != 0)
    , m_downThenOver((style.m_pageFlags & kvx::CSubChartStyle::pfDownThenOver) != 0)
    , m_overlap(style.m_overlap)
    , m_pagesAcross(style.m_pagesAcross)
    , m_pagesDown(style.m_pagesDown)
    , m_orientation(style.m_orientation)
    , m_paperSize(style.m_paperCode)
{}

bool ChCopPrintInfo::IsEqual(const ChCop &other) const
{
    const auto *print = dynamic_cast<const ChCopPrintInfo *>(&other);
    if (!print || print->m_centreHorizontally != m_centreHorizontally ||
        print->m_centreVertically != m_centreVertically ||
        print->m_downThenOver != m_downThenOver || print->m_pagesAcross != m_pagesAcross ||
        print->m_pagesDown != m_pagesDown || print->m_orientation != m_orientation ||
        print->m_paperSize != m_paperSize || !kvx::NearlyEqual(print->m_overlap, m_overlap))
        return false;
    for (std::size_t i = 0; i < m_margins.size(); ++i) {
        if (!kvx::NearlyEqual(print->m_margins[i], m_margins[i]))
            return false;
    }
    return true;
}

std::size_t ChCopPrintInfo::ExactHash() const
{
    std::size_t hash = (m_centreHorizontally ? 1u : 0u) | (m_centreVertically ? 2u : 0u) |
                       (m_downThenOver ? 4u : 0u);
    for (std::int32_t value : {m_pagesAcross, m_pagesDown, m_orientation, m_paperSize})
        hash = hash * 0x100000001b3ull ^ std::size_t(std::uint32_t(value));
    return hash;
}

QByteArray ChCopPrintInfo::PaperText() const
{
    return ZTML::CValueForms::EncodeA85(ZTML::CPaperBlock::Build(m_orientation, m_paperSize));
}

bool ChCopPrintInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    xmlNodePtr item = BeginItem(writer, list, indent, "printInfo");
    if (!item)
        return false;
    xmlNodePtr paper = writer.CreateElement("devmode");
    if (!paper || !writer.AppendCData(paper, PaperText())) {
        if (paper)
            xmlFreeNode(paper);
        return false;
    }
    if (!writer.AppendChild(item, paper))
        return false;
    xmlNodePtr margins = writer.CreateElement("margins");
    if (!writer.AppendChild(item, margins))
        return false;
    static const char *const sides[4] = {"left", "top", "right", "bottom"};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!writer.SetAttribute(margins, sides[i],
                                 ZTML::CValueForms::FormatReal(float(m_margins[i]))))
            return false;
    }
    const QString no = QStringLiteral("false");
    if ((!m_centreHorizontally && !writer.SetAttribute(item, "centerHorizontally", no)) ||
        (!m_centreVertically && !writer.SetAttribute(item, "centerVertically", no)) ||
        (m_downThenOver && !writer.SetAttribute(item, "printOverAndDown", no)) ||
        !writer.SetAttribute(item, "pageOverlap",
                             ZTML::CValueForms::FormatReal(float(m_overlap))))
        return false;
    if (m_pagesAcross > 1 && !writer.SetAttribute(item, "pageAcross",
                                                  ZTML::CValueForms::FormatInteger(m_pagesAcross)))
        return false;
    if (m_pagesDown > 1 &&
        !writer.SetAttribute(item, "pageDown", ZTML::CValueForms::FormatInteger(m_pagesDown)))
        return false;
    return true;
}

} // namespace ZT4_WRITE
