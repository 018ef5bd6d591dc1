#include "Marquelle/Writer/FreeObjRecord.h"

#include "Corvalin/ChartDownLevel/DownLevelDrawings.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ZtImage.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "Smorvale/Model/XChPosition.h"

#include <libxml/tree.h>

#include <algorithm>
#include <functional>

namespace ZT4_WRITE {

namespace {

/// The text a text drawing is saved with, as plain text shown for `subChart`: a date's
/// written date, a free text's or a label's text as the rich-text service gives it plainly; a
/// free text keeps its stored text where no service builds one.
QString freeObjRecordText(kvx::CDrawing &drawing, kvx::CSubChart *subChart)
{
    kvx::XVariant value;
    drawing.GetPlainText(value, subChart ? static_cast<kvx::XDataUnknown *>(subChart) : nullptr);
    if (value.GetKind() != kvx::xvText && drawing.Type() == kvx::CDrawing::typeFreeText)
        drawing.GetValue(value);
    return value.GetKind() == kvx::xvText ? value.GetText() : QString();
}

} // namespace

ChCopFreeObjInfo::ChCopFreeObjInfo(kvx::CDrawing *drawing,
                                   const std::unordered_map<long, int> &numbers)
    : m_drawing(drawing)
    , m_numbers(numbers)
{}

bool ChCopFreeObjInfo::IsEqual(const ChCop &other) const
{
    const auto *object = dynamic_cast<const ChCopFreeObjInfo *>(&other);
    return object && object->m_drawing.Get() == m_drawing.Get();
}

std::size_t ChCopFreeObjInfo::ExactHash() const
{
    return std::hash<const void *>()(m_drawing.Get());
}

QString ChCopFreeObjInfo::LineTypeName(std::int32_t direction)
{
    if (direction == 3 || direction == 4)
        return QStringLiteral("horizLine");
    if (direction == 5 || direction == 6)
        return QStringLiteral("vertLine");
    return QStringLiteral("diagLine");
}

bool ChCopFreeObjInfo::Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const
{
    kvx::CDrawing *drawing = m_drawing.Get();
    if (!drawing)
        return false;
    xmlNodePtr element = writer.CreateElement("freeObject");
    if (!writer.AppendIndented(list, element, indent) ||
        !writer.SetAttribute(element, "id", Identifier()))
        return false;
    kvx::CDrawingStyle style(kvx::CDrawingStyle::AllMembers);
    drawing->GetDrawingStyle(style);
    xmlNodePtr rect = writer.CreateElement("rect");
    if (!writer.AppendChild(element, rect) ||
        !writer.SetAttribute(rect, "left", ZTML::CValueForms::FormatDouble(style.m_rect.left)) ||
        !writer.SetAttribute(rect, "top", ZTML::CValueForms::FormatDouble(style.m_rect.top)) ||
        !writer.SetAttribute(rect, "right", ZTML::CValueForms::FormatDouble(style.m_rect.right)) ||
        !writer.SetAttribute(rect, "bottom",
                             ZTML::CValueForms::FormatDouble(style.m_rect.bottom)))
        return false;
    if (!WriteKind(writer, element))
        return false;
    if (!(style.m_members & kvx::CDrawingStyle::mAnchor) ||
        style.m_anchorMode != kvx::drawingAnchoredToPosition)
        return true;
    // Only a box the hierarchy section wrote has a record to name.
    auto *box = dynamic_cast<kvx::XChPosition *>(style.m_anchor.Get());
    kvx::CDataUnknown *object = box ? box->AsDataUnknown() : nullptr;
    const auto found = object ? m_numbers.find(long(object->GetId())) : m_numbers.end();
    if (found == m_numbers.end())
        return true;
    xmlNodePtr anchor = writer.CreateElement("anchor");
    if (!writer.AppendChild(element, anchor) ||
        !writer.SetAttribute(anchor, "positionRef", QStringLiteral("Record_%1").arg(found->second)))
        return false;
    xmlNodePtr displacement = writer.CreateElement("displacement");
    if (!writer.AppendChild(anchor, displacement) ||
        !writer.SetAttribute(displacement, "x", ZTML::CValueForms::FormatReal(0.0f)) ||
        !writer.SetAttribute(displacement, "y", ZTML::CValueForms::FormatReal(0.0f)))
        return false;
    xmlNodePtr dimension = writer.CreateElement("positionDim");
    return writer.AppendChild(anchor, dimension) &&
           writer.SetAttribute(dimension, "cx", ZTML::CValueForms::FormatReal(0.0f)) &&
           writer.SetAttribute(dimension, "cy", ZTML::CValueForms::FormatReal(0.0f));
}

bool ChCopFreeObjLineInfo::WriteKind(ZT4::CBodyWriter &writer, _xmlNode *element) const
{
    kvx::CLineStyle line(kvx::CLineStyle::AllMembers);
    if (!Drawing()->GetLineStyle(line))
        line.m_direction = 0;
    if (!writer.SetAttribute(element, "type", LineTypeName(line.m_direction)))
        return false;
    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    if (!Drawing()->GetLineShadowStyle(shadow))
        return true;
    xmlNodePtr look = writer.CreateElement("freeLine");
    return writer.AppendChild(element, look) &&
           writer.SetAttribute(look, "valueInfoRef",
                               writer.CollectLineInfo(line, shadow).Identifier());
}

bool ChCopFreeObjBoxStyleInfo::WriteKind(ZT4::CBodyWriter &writer, _xmlNode *element) const
{
    kvx::CBoxStyle box(kvx::CBoxStyle::AllMembers);
    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    if (Drawing()->GetBoxStyle(box) && Drawing()->GetBoxShadowStyle(shadow) &&
        !writer.SetAttribute(element, "boxInfoRef",
                             writer.CollectBoxInfo(box, shadow).Identifier()))
        return false;
    return WriteBoxKind(writer, element);
}

bool ChCopFreeObjBoxInfo::WriteBoxKind(ZT4::CBodyWriter &writer, _xmlNode *element) const
{
    return writer.SetAttribute(element, "type", QStringLiteral("rect"));
}

bool ChCopFreeObjTextInfo::WriteBoxKind(ZT4::CBodyWriter &writer, _xmlNode *element) const
{
    if (!writer.SetAttribute(element, "type", QStringLiteral("text")))
        return false;
    kvx::CTextStyle text(kvx::CTextStyle::AllMembers);
    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    if (!Drawing()->GetTextStyle(text) || !Drawing()->GetTextShadowStyle(shadow))
        return true;
    const ChCopTextInfo &look = writer.CollectTextInfo(text, shadow, false);
    xmlNodePtr content = writer.CreateElement("freeText");
    if (!writer.AppendChild(element, content) ||
        !writer.SetAttribute(content, "valueInfoRef", look.Identifier()))
        return false;
    const QString whole = freeObjRecordText(*Drawing(), m_subChart);
    if (whole.isEmpty())
        return true;
    // The bytes are in the code page a reader decodes them with: that of the look's font.
    const bool ascii = std::all_of(whole.cbegin(), whole.cend(),
                                   [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray bytes =
        ascii ? whole.toLatin1() : ZT4::TextToCodePage(whole, ZT4::CharsetToCodePage(look.FontCharSet()));
    if (bytes.isEmpty())
        return true;
    return writer.AppendCData(content, ZTML::CValueForms::EncodeA85(bytes)) &&
           writer.SetAttribute(content, "filter", QStringLiteral("A85"));
}

bool ChCopFreeObjPictureInfo::WriteBoxKind(ZT4::CBodyWriter &writer, _xmlNode *element) const
{
    xmlNodePtr photo = writer.CreateElement("freePhoto");
    if (!writer.SetAttribute(element, "type", QStringLiteral("picture")) ||
        !writer.AppendChild(element, photo))
        return false;
    kvx::CZtImageStyle image(kvx::CZtImageStyle::AllMembers);
    kvx::XPtr<kvxpu::IPUPicture> picture;
    if (!Drawing()->GetImageStyle(image) || !Drawing()->GetPicture(picture) || !picture ||
        !picture->GetImage())
        return true;
    QString file;
    const QString settings =
        writer.CollectPhotoInfo(ZTX::CDownLevelDrawings::PictureStyleOf(image), picture.Get(), file)
            .Identifier();
    return writer.SetAttribute(photo, "valueInfoRef", settings) &&
           writer.SetAttribute(photo, "fileInfoRef", file);
}

} // namespace ZT4_WRITE
