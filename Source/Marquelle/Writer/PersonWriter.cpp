#include "Marquelle/Writer/PersonWriter.h"

#include "Corvalin/ChartDownLevel/DownLevelDrawings.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/FieldDefList.h"
#include "Marquelle/Writer/FieldValueAccess.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cmath>

namespace ZT4 {

namespace {

enum EPersonWriterBase : int { personWriterMoney = 3, personWriterNumber = 4, personWriterPicture = 5 };

/// Whether `bytes` in `codePage` read back as `text`.
bool personWriterHeld(const QString &text, const QByteArray &bytes, unsigned codePage)
{
    QString back;
    if (codePage != 0)
        back = zt::platform::codePageToUnicode(bytes, codePage);
    if (back.isNull())
        back = zt::platform::ansiToUnicode(bytes);
    return back == text;
}

} // namespace

CPersonWriter::CPersonWriter(CBodyWriter &writer, kvx::XProject *project)
    : m_writer(writer)
{
    // Every box shows the project's fields, in the project's order of them.
    kvx::XPtr<kvx::XIterator> each;
    if (kvx::CProject *own = kvx::ProjectObject(project))
        own->GetFieldDefs(&each);
    kvx::XPtr<kvx::CFieldDef> definition;
    while (each && NextAs(each.Get(), definition))
        m_fields.push_back({definition.Get(), definition->TypeWord() & 0xff,
                            IsLinkField(definition.Get())});
}

QString CPersonWriter::MoneyText(std::int64_t tenThousandths)
{
    return ZTML::CValueForms::FormatMoney(tenThousandths);
}

QString CPersonWriter::NumberText(double value)
{
    if (std::isnan(value))
        value = 0.0;
    return ZTML::CValueForms::FormatDouble(std::fabs(value) > largestAmount ? clampedAmount : value);
}

bool CPersonWriter::Write(xmlNodePtr people, kvx::CPosition &box, int number,
                          const QString &indent, kvxl6::ILSBoxLayout *)
{
    const QString inner = indent + QStringLiteral("  ");
    const QString innermost = inner + QStringLiteral("  ");
    xmlNodePtr person = m_writer.CreateElement("person");
    if (!m_writer.AppendIndented(people, person, indent) ||
        !m_writer.SetAttribute(person, "id",
                               QStringLiteral("person_") + QString::number(number)))
        return false;
    xmlNodePtr values = m_writer.CreateElement("fieldValues");
    if (!m_writer.AppendIndented(person, values, inner))
        return false;
    kvx::XVariant scratch;
    for (const Field &each : m_fields) {
        kvx::CFieldDef *definition = each.definition;
        const int identifier = int(definition->GetId());
        const QString reference = m_writer.ReferFieldDef(*definition);
        const int base = each.base;
        kvx::XPtr<kvx::XObj> fieldObject;
        box.FindField(identifier, &fieldObject);
        auto *field = dynamic_cast<kvx::XChField *>(fieldObject.Get());
        if (base == personWriterPicture) {
            xmlNodePtr element = m_writer.CreateElement("fieldPhotoValue");
            if (!m_writer.AppendIndented(values, element, innermost) ||
                !m_writer.SetAttribute(element, "fieldDefRef", reference))
                return false;
            kvx::XPtr<kvxpu::IPUPicture> picture;
            if (!field || !GetPictureOf(field, picture) || !picture)
                continue;
            // The photo record tells how the box's field shows its picture.
            kvx::CZtImageStyle image(kvx::CZtImageStyle::AllMembers);
            if (!field->GetPictureStyle(image, true))
                image.m_members = 0;
            const kvx::CPictureStyle style = ZTX::CDownLevelDrawings::PictureStyleOf(image);
            QString file;
            const QString photo = m_writer.CollectPhotoInfo(style, picture.Get(), file).Identifier();
            if (!m_writer.SetAttribute(element, "fileInfoRef", file) ||
                !m_writer.SetAttribute(element, "valueInfoRef", photo))
                return false;
            continue;
        }
        xmlNodePtr element = m_writer.CreateElement("fieldTextValue");
        if (!m_writer.AppendIndented(values, element, innermost) ||
            !m_writer.SetAttribute(element, "fieldDefRef", reference))
            return false;
        kvx::CTextStyle text(kvx::CTextStyle::AllMembers);
        kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
        if (field) {
            field->GetTextStyle(text, true);
            field->GetShadowStyle(shadow, true);
        }
        const ZT4_WRITE::ChCopTextInfo &look = m_writer.CollectTextInfo(text, shadow, false);
        if (!m_writer.SetAttribute(element, "valueInfoRef", look.Identifier()))
            return false;
        const kvx::XVariant *stored =
            kvx::box_field_value::StoredValueOf(&box, definition, scratch);
        const int kind = stored ? stored->GetKind() : kvx::xvEmpty;
        if (base == personWriterMoney || base == personWriterNumber) {
            QString amount;
            if (kind == kvx::xvMoney)
                amount = base == personWriterMoney ? MoneyText(stored->GetMoney())
                                                   : NumberText(double(stored->GetMoney()) / 10000.0);
            else if (kind == kvx::xvAmount || kind == kvx::xvInt || kind == kvx::xvDate)
                amount = base == personWriterMoney
                             ? MoneyText(std::llround(std::clamp(stored->GetDouble(), -9.2e14, 9.2e14) * 10000.0))
                             : NumberText(stored->GetDouble());
            const bool written = amount.isEmpty()
                                     ? m_writer.SetAttribute(element, "blank", QStringLiteral("true"))
                                     : m_writer.SetAttribute(element, "amount", amount);
            if (!written)
                return false;
            continue;
        }
        if (!stored || kind == kvx::xvEmpty)
            continue;
        kvx::XVariant shown(*stored);
        if (!definition->FormatValue(shown) || shown.GetKind() != kvx::xvText)
            continue;
        const unsigned codePage = CharsetToCodePage(look.FontCharSet());
        QString whole = shown.GetText();
        if (each.link) {
            kvx::CFieldVal *value = kvx::box_field_value::ValueOf(&box, definition);
            const QByteArray link = GetLinkAddressBytes(value, codePage);
            if (!link.isEmpty())
                whole += QStringLiteral(": ") + zt::platform::codePageToUnicode(link, codePage);
        }
        if (whole.isEmpty())
            continue;
        // Every code page holds the ASCII characters as themselves.
        const bool ascii = std::all_of(whole.cbegin(), whole.cend(),
                                       [](QChar c) { return c.unicode() < 0x80; });
        const QByteArray bytes = ascii ? whole.toLatin1() : TextToCodePage(whole, codePage);
        if (!ascii && !personWriterHeld(whole, bytes, codePage))
            m_unheld.push_back(static_cast<kvx::XChBox *>(&box));
        if (!m_writer.AppendCData(element, ZTML::CValueForms::EncodeA85(bytes)) ||
            !m_writer.SetAttribute(element, "filter", QStringLiteral("A85")))
            return false;
    }
    return m_writer.AppendIndent(values, inner) && m_writer.AppendIndent(person, indent);
}

} // namespace ZT4
