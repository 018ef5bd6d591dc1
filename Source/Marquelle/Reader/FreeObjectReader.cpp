#include "Marquelle/Reader/FreeObjectReader.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Reader/AuxLineReader.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/CharSets.h"
#include "Platform/Xml/XmlDocument.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"

#include <libxml/tree.h>

#include <cmath>
#include <set>
#include <utility>

namespace ZT4 {

namespace {

/// The document mode in which a new drawing stays on the page.
constexpr int freeObjectReaderPageMode = 2;

constexpr std::int32_t freeObjectReaderRect = kvx::CDrawingStyle::mTop |
                                              kvx::CDrawingStyle::mLeft |
                                              kvx::CDrawingStyle::mRight |
                                              kvx::CDrawingStyle::mBottom;

/// The drawing kind a "type" word stands for; a box for any word the format does not have.
std::int32_t freeObjectReaderKind(const QString &type)
{
    if (type == QLatin1String("text"))
        return kvx::dkText;
    if (type == QLatin1String("horizLine") || type == QLatin1String("vertLine") ||
        type == QLatin1String("diagLine"))
        return kvx::dkLine;
    if (type == QLatin1String("picture"))
        return kvx::dkPicture;
    return kvx::dkBox;
}

kvx::XObj *freeObjectReaderTarget(kvx::CDrawing *drawing)
{
    return static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(drawing));
}

/// Applies a look the document names as a whole look: the drawing's own, with what the entry
/// gives.
template <class Prop, class Entry>
void freeObjectReaderApply(kvx::CProject &project, kvx::CDrawing *drawing, const Entry &entry)
{
    kvx::XPropAuto<Prop> look(Prop::AllMembers);
    drawing->GetProp(&look, true);
    look.CopyMemberValues(entry, entry.m_members);
    look.m_members = Prop::AllMembers;
    project.ExecuteCommand(kvx::XCommand::ForValue(freeObjectReaderTarget(drawing), &look));
}

/// Applies the shadow an entry carries, as the property kind `Prop` names.
template <class Prop>
void freeObjectReaderShadow(kvx::CProject &project, kvx::CDrawing *drawing, const CShd *shadow)
{
    if (!shadow)
        return;
    kvx::XPropAuto<Prop> property;
    property.CopyFrom(*shadow);
    project.ExecuteCommand(kvx::XCommand::ForValue(freeObjectReaderTarget(drawing), &property));
}

/// An edge of the rectangle: 0 when it is missing, no number or not finite (a drawing lies on
/// the page, and no document could name such an edge again).
double freeObjectReaderEdge(const CReadContext &context, _xmlNode *element, const char *path)
{
    double value = 0.0;
    context.ReadReal(element, path, value);
    return std::isfinite(value) ? value : 0.0;
}

/// A text's line ends as single line feeds.
QString freeObjectReaderLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

CFreeObjectReader::CFreeObjectReader(CReadContext &context, const CAuxLineReader &boxes,
                                     kvx::CSubChart &subChart)
    : m_context(context)
    , m_boxes(boxes)
    , m_subChart(subChart)
{}

bool CFreeObjectReader::isPosition(const QString &identifier)
{
    // An anchor names a box element of the company: those are gathered when an anchor is
    // first read (a chart without drawings never reads one).
    if (!m_gathered) {
        m_gathered = true;
        m_context.ForEachNode(reinterpret_cast<_xmlNode *>(m_context.Document().doc()),
                              "/ztml:chart/ztml:hierarchy/ztml:company//ztml:position",
                              [this](_xmlNode *element) {
                                  const QString found = m_context.AttrText(element, "@id");
                                  if (!found.isEmpty())
                                      m_positions.insert(found);
                              });
    }
    return m_positions.count(identifier) != 0;
}

void CFreeObjectReader::ReadFreeObjects()
{
    // Made in the order of the document, the order the drawings stack in; the identifiers
    // only tell repeated elements apart.
    std::set<QString> seen;
    m_context.ForEachNode(reinterpret_cast<_xmlNode *>(m_context.Document().doc()),
                          "/ztml:chart/ztml:hierarchy/ztml:freeObjects/ztml:freeObject",
                          [this, &seen](_xmlNode *element) {
                              const QString identifier = m_context.AttrText(element, "@id");
                              if (!identifier.isEmpty() && seen.insert(identifier).second)
                                  readFreeObject(element);
                          });
}

void CFreeObjectReader::readFreeObject(_xmlNode *element)
{
    kvx::CProject *project = m_context.Project();
    kvx::XPtr<kvx::XChart> owner;
    m_subChart.GetChart(&owner);
    auto *chart = dynamic_cast<kvx::CChart *>(owner.Get());
    if (!project || !chart)
        return;

    const QString reference = m_context.AttrText(element, "ztml:anchor/@positionRef");
    kvx::CPosition *box =
        !reference.isEmpty() && isPosition(reference) ? m_boxes.BoxOf(reference) : nullptr;
    const std::int32_t kind = freeObjectReaderKind(m_context.AttrText(element, "@type"));
    double top = freeObjectReaderEdge(m_context, element, "ztml:rect/@top");
    double left = freeObjectReaderEdge(m_context, element, "ztml:rect/@left");
    double right = freeObjectReaderEdge(m_context, element, "ztml:rect/@right");
    double bottom = freeObjectReaderEdge(m_context, element, "ztml:rect/@bottom");
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);

    // A drawing without a box to hang on is made on the page: the page mode keeps it there.
    kvx::CDocumentState &document = project->Document();
    const int mode = document.DocumentMode();
    if (!box)
        document.StoreDocumentMode(freeObjectReaderPageMode);
    kvx::XPtr<kvx::CDrawing> drawing;
    const int made = chart->AddDrawing(
        {&drawing, static_cast<kvx::XDataUnknown *>(&m_subChart), kvx::CDrawing::childNone});
    document.StoreDocumentMode(mode);
    if (made == -1 || !drawing)
        return;

    kvx::XPropAuto<kvx::CDrawingStyleProp> style(
        kvx::CDrawingStyle::mKind | kvx::CDrawingStyle::mOptions1 | kvx::CDrawingStyle::mOptions2 |
        freeObjectReaderRect | (box ? kvx::CDrawingStyle::mAnchor : 0));
    style.m_kind = kind;
    style.m_options1 = 0;
    style.m_options2 = 0;
    style.m_rect = kvx::CDRect(left, top, right, bottom);
    if (box) {
        style.m_anchorMode = kvx::drawingAnchoredToPosition;
        style.m_anchor = kvx::XPtr<kvx::XObj>(static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(box)));
    }
    project->ExecuteCommand(kvx::XCommand::ForValue(freeObjectReaderTarget(drawing.Get()), &style));

    if (kind == kvx::dkLine) {
        // The line runs in the direction of the look it names.
        if (const CLin *line =
                m_context.Lines().Find(m_context.AttrText(element, "ztml:freeLine/@valueInfoRef"), true)) {
            freeObjectReaderApply<kvx::CLineStyleProp>(*project, drawing.Get(), *line);
            freeObjectReaderShadow<kvx::CLineShadowProp>(*project, drawing.Get(), line->Shadow());
        }
        return;
    }
    if (const CBox *look = m_context.Boxes().Find(m_context.AttrText(element, "@boxInfoRef"), true)) {
        freeObjectReaderApply<kvx::CBoxStyleProp>(*project, drawing.Get(), *look);
        freeObjectReaderShadow<kvx::CBoxShadowProp>(*project, drawing.Get(), look->Shadow());
    }
    if (kind == kvx::dkPicture) {
        if (const CPht *photo = m_context.Photos().Find(
                m_context.AttrText(element, "ztml:freePhoto/@valueInfoRef"), true)) {
            kvx::XPropAuto<kvx::CImageStyleProp> image(0);
            kvx::ImageStyleFromPicture(*photo, image);
            if (image.m_members)
                project->ExecuteCommand(
                    kvx::XCommand::ForValue(freeObjectReaderTarget(drawing.Get()), &image));
        }
        kvx::XPtr<kvxpu::IPUPicture> picture;
        CUrl *file =
            m_context.Files().Find(m_context.AttrText(element, "ztml:freePhoto/@fileInfoRef"), false);
        if (CUrl::GetPicture(file, picture, project) && picture) {
            kvx::XVariant value;
            value.SetObject(picture.Get());
            project->ExecuteCommand(
                kvx::XCommand::ForVariant(freeObjectReaderTarget(drawing.Get()), value));
        }
    }
    if (kind != kvx::dkText)
        return;
    const CTxt *look =
        m_context.Texts().Find(m_context.AttrText(element, "ztml:freeText/@valueInfoRef"), true);
    if (look) {
        freeObjectReaderApply<kvx::CTextStyleProp>(*project, drawing.Get(), *look);
        freeObjectReaderShadow<kvx::CTextShadowProp>(*project, drawing.Get(), look->Shadow());
    }
    QString text;
    m_context.ReadAttrText(element, "ztml:freeText", text,
                           look ? CharsetToCodePage(look->m_font.lfCharSet) : 0);
    text = freeObjectReaderLines(text);
    // The text is built as the rich text a label holds, in the look the drawing has now; tags
    // such as "&[PageNumber]" stay the characters they are.
    kvx::XIFHolder *holder = project->GetHolder();
    kvx::XRichText *service = holder ? holder->getRichText() : nullptr;
    if (service) {
        kvx::XPropAuto<kvx::CTextStyleProp> current(kvx::CTextStyle::AllMembers);
        drawing->GetTextStyle(current);
        service->SetTextW(text, current);
        kvx::XPropAuto<kvx::CTextStyleProp> built(0);
        service->GetRichTextAndRelease(built, text);
        if (built.m_members)
            project->ExecuteCommand(
                kvx::XCommand::ForValue(freeObjectReaderTarget(drawing.Get()), &built));
    }
    project->ExecuteCommand(kvx::XCommand::ForText(freeObjectReaderTarget(drawing.Get()), text));
}

} // namespace ZT4
