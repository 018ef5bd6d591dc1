#include "Marquelle/Reader/ChartReader.h"

#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Values/PaperBlock.h"
#include "Marquelle/Values/ValueForms.h"
#include "Platform/Xml/XmlDocument.h"

#include <libxml/tree.h>

namespace ZT4 {

namespace {

/// The print flags every read sub-chart starts with.
constexpr std::int32_t chartReaderStartFlags = 0x30;

/// Sets or clears `flag` of a centring attribute that is given; true when it was.
bool chartReaderCentring(CReadContext &context, _xmlNode *print, const char *name,
                         std::int32_t &flags, std::int32_t flag)
{
    const QString text = context.AttrText(print, name);
    if (text.isEmpty())
        return false;
    if (text == QLatin1String("false"))
        flags &= ~flag;
    else
        flags |= flag;
    return true;
}

} // namespace

void CSub::readPrint(CReadContext &context, _xmlNode *print)
{
    const std::pair<const char *, std::size_t> sides[4] = {
        {"ztml:margins/@top", 1}, {"ztml:margins/@left", 0}, {"ztml:margins/@right", 2},
        {"ztml:margins/@bottom", 3}};
    for (const auto &[path, index] : sides)
        context.ReadReal(print, path, m_margins[index]);
    m_members |= mMargins;
    if (chartReaderCentring(context, print, "@centerHorizontally", m_pageFlags, pfCentreHorz))
        m_members |= mCentreHorz;
    if (chartReaderCentring(context, print, "@centerVertically", m_pageFlags, pfCentreVert))
        m_members |= mCentreVert;
    const QString order = context.AttrText(print, "@printOverAndDown");
    if (!order.isEmpty()) {
        if (order == QLatin1String("false"))
            m_pageFlags |= pfDownThenOver;
        else
            m_pageFlags &= ~pfDownThenOver;
    }
    double overlap = -1.0;
    context.ReadReal(print, "@pageOverlap", overlap);
    if (overlap >= 0.0) {
        m_overlap = overlap;
        m_members |= mOverlap;
    }
    const std::pair<const char *, std::int32_t *> grid[2] = {{"@pageAcross", &m_pagesAcross},
                                                             {"@pageDown", &m_pagesDown}};
    const std::int32_t gridBits[2] = {mPagesAcross, mPagesDown};
    for (int i = 0; i < 2; ++i) {
        std::int32_t count = 0;
        context.ReadInt(print, grid[i].first, count);
        if (count > 0) {
            *grid[i].second = count;
            m_members |= gridBits[i];
        }
    }
    QString paper;
    context.ReadAttrText(print, "ztml:devmode", paper);
    if (paper.isEmpty())
        return;
    // DecodeA85 puts back every "] ] " and drops the white space a wrapped text holds.
    const QByteArray block = ZTML::CValueForms::DecodeA85(paper.toLatin1());
    std::int32_t orientation = 0;
    std::int32_t paperSize = 0;
    if (ZTML::CPaperBlock::Read(block, orientation, paperSize)) {
        m_orientation = orientation;
        m_paperCode = paperSize;
        m_members |= mOrientation | mPaper;
    }
}

void CSub::Read(CReadContext &context)
{
    m_pageFlags = chartReaderStartFlags;
    m_members = mPrintOptions;
    _xmlNode *element = Element();
    if (!element)
        return;
    QString printId = context.AttrText(element, "@printInfoRef");
    if (printId.isEmpty())
        printId = context.AttrText(nullptr, "/ztml:chart/ztml:styles/ztml:prints/@defaultInfoRef");
    if (!printId.isEmpty()) {
        _xmlNode *print = nullptr;
        context.ForEachNode(reinterpret_cast<_xmlNode *>(context.Document().doc()),
                            "/ztml:chart/ztml:styles/ztml:prints/ztml:printInfo",
                            [&](_xmlNode *candidate) {
                                if (!print && context.AttrText(candidate, "@id") == printId)
                                    print = candidate;
                            });
        if (print)
            readPrint(context, print);
    }
    const QString textId = context.AttrText(element, "ztml:title/@valueInfoRef");
    if (!textId.isEmpty())
        m_titleText = context.Texts().Find(textId, true);
    const unsigned codePage =
        m_titleText ? CharsetToCodePage(m_titleText->m_font.lfCharSet) : 0;
    context.ReadAttrText(element, "ztml:title", m_title, codePage);
    const QString boxId = context.AttrText(element, "@boxInfoRef");
    if (!boxId.isEmpty())
        m_box = context.Boxes().Find(boxId, true);
    const QString spaceId = context.AttrText(element, "@spaceInfoRef");
    if (!spaceId.isEmpty())
        m_spacing = context.Spaces().Find(spaceId, true);
}

} // namespace ZT4
