#include "Marquelle/Writer/PersonWriter.h"

#include "Corvalin/BoxDesigns/BoxDesignDefaults.h"
#include "Corvalin/ChartDownLevel/DownLevelDrawings.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/FieldFmt.h"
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
#include <cstring>

namespace ZT4 {

/// The markup of one person written into room made for it beforehand (no byte array grows
/// value by value).
class PersonWriterMarkup
{
public:
    explicit PersonWriterMarkup(char *at)
        : m_at(at)
    {}

    template <std::size_t N> void put(const char (&text)[N])
    {
        std::memcpy(m_at, text, N - 1);
        m_at += N - 1;
    }
    void put(const QByteArray &text)
    {
        std::memcpy(m_at, text.constData(), std::size_t(text.size()));
        m_at += text.size();
    }
    void put(char c) { *m_at++ = c; }
    void spaces(qsizetype count)
    {
        std::memset(m_at, ' ', std::size_t(count));
        m_at += count;
    }
    /// ` name="value"` when the value is plain printable ASCII, which the tree's save writes
    /// as it stands; false for any other value.
    template <std::size_t N> bool attribute(const char (&name)[N], const QString &value)
    {
        for (QChar c : value) {
            const char16_t code = c.unicode();
            if (code < 0x20 || code >= 0x7f || code == '"' || code == '&' || code == '<' || code == '>')
                return false;
        }
        put(' ');
        put(name);
        put("=\"");
        for (QChar c : value)
            *m_at++ = char(c.unicode());
        put('"');
        return true;
    }
    char *at() const { return m_at; }

    /// The most an attribute takes beside its value's characters: ` name=""`.
    static constexpr qsizetype attributeRoom = 24;

private:
    char *m_at;
};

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

/// What a box's fields without looks of their own share: the chart and design the box takes
/// its looks from, while no conditional formatting gives them looks of its own.
struct PersonWriterDesignKey
{
    const void *chart = nullptr;
    const void *design = nullptr;
    bool shared = false;
};

PersonWriterDesignKey personWriterDesignKeyOf(kvx::CPosition &box)
{
    PersonWriterDesignKey key;
    kvx::XPtr<kvx::XObj> rules;
    if (!box.IsRecordBox() || kvx::CFieldFmt::ChartRulesOf(&box, rules))
        return key;
    key.chart = box.ChartObject();
    key.design = kvx::CBoxDesignDefaults::DesignOf(box, false).Get();
    key.shared = true;
    return key;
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
                            IsLinkField(definition.Get()), QString(), {}});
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
    const QString id = QStringLiteral("person_") + QString::number(number);
    m_values.clear();
    kvx::XVariant scratch;
    const PersonWriterDesignKey design = personWriterDesignKeyOf(box);
    for (Field &each : m_fields) {
        kvx::CFieldDef *definition = each.definition;
        const int identifier = int(definition->GetId());
        Value &out = m_values.emplace_back();
        // A field referred to once has its reference: it is only asked for again.
        if (each.reference.isEmpty())
            each.reference = m_writer.ReferFieldDef(*definition);
        out.reference = each.reference;
        const int base = each.base;
        kvx::XPtr<kvx::XObj> fieldObject;
        // A field without a format of its own shows its design's look (a stand-in answers it).
        const bool own = box.FindChild(kvx::ciFieldFmt, identifier, &fieldObject) && fieldObject;
        if (base == personWriterPicture) {
            if (!own)
                box.FindField(identifier, &fieldObject);
            auto *field = dynamic_cast<kvx::XChField *>(fieldObject.Get());
            out.photo = true;
            kvx::XPtr<kvxpu::IPUPicture> picture;
            if (!field || !GetPictureOf(field, picture) || !picture)
                continue;
            // The photo record tells how the box's field shows its picture.
            kvx::CZtImageStyle image(kvx::CZtImageStyle::AllMembers);
            if (!field->GetPictureStyle(image, true))
                image.m_members = 0;
            const kvx::CPictureStyle style = ZTX::CDownLevelDrawings::PictureStyleOf(image);
            out.look = m_writer.CollectPhotoInfo(style, picture.Get(), out.file).Identifier();
            continue;
        }
        // The design's look of a field is the same in every box that takes it from the same
        // design without rules of its chart: it is asked of the model and collected once.
        const DesignLook *shared = nullptr;
        if (!own && design.shared)
            for (const DesignLook &known : each.designLooks)
                if (known.chart == design.chart && known.design == design.design)
                    shared = &known;
        std::int32_t fontCharSet = 0;
        if (shared) {
            out.look = shared->look;
            fontCharSet = shared->fontCharSet;
        } else {
            if (!own)
                box.FindField(identifier, &fieldObject);
            auto *field = dynamic_cast<kvx::XChField *>(fieldObject.Get());
            kvx::CTextStyle text(kvx::CTextStyle::AllMembers);
            kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
            if (field) {
                field->GetTextStyle(text, true);
                field->GetShadowStyle(shadow, true);
            }
            const ZT4_WRITE::ChCopTextInfo &look = m_writer.CollectTextInfo(text, shadow, false);
            out.look = look.Identifier();
            fontCharSet = look.FontCharSet();
            if (!own && design.shared)
                each.designLooks.push_back({design.chart, design.design, out.look, fontCharSet});
        }
        const kvx::XVariant *stored =
            kvx::box_field_value::StoredValueOf(&box, definition, scratch);
        const int kind = stored ? stored->GetKind() : kvx::xvEmpty;
        if (base == personWriterMoney || base == personWriterNumber) {
            if (kind == kvx::xvMoney)
                out.amount = base == personWriterMoney ? MoneyText(stored->GetMoney())
                                                       : NumberText(double(stored->GetMoney()) / 10000.0);
            else if (kind == kvx::xvAmount || kind == kvx::xvInt || kind == kvx::xvDate)
                out.amount = base == personWriterMoney
                                 ? MoneyText(std::llround(std::clamp(stored->GetDouble(), -9.2e14, 9.2e14) * 10000.0))
                                 : NumberText(stored->GetDouble());
            out.blank = out.amount.isEmpty();
            continue;
        }
        if (!stored || kind == kvx::xvEmpty)
            continue;
        kvx::XVariant shown(*stored);
        if (!definition->FormatValue(shown) || shown.GetKind() != kvx::xvText)
            continue;
        const unsigned codePage = CharsetToCodePage(fontCharSet);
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
        out.encoded = ZTML::CValueForms::EncodeA85(bytes);
    }
    // Streamed, the person goes out as its bytes and never enters the tree.
    if (m_writer.StreamsPeople())
        return writeBytes(m_writer.PeopleBytes(), id, indent);
    return writeTree(people, id, indent);
}

bool CPersonWriter::writeTree(xmlNodePtr people, const QString &id, const QString &indent)
{
    const QString inner = indent + QStringLiteral("  ");
    const QString innermost = inner + QStringLiteral("  ");
    xmlNodePtr person = m_writer.CreateElement("person");
    if (!m_writer.AppendIndented(people, person, indent) ||
        !m_writer.SetAttribute(person, "id", id))
        return false;
    xmlNodePtr values = m_writer.CreateElement("fieldValues");
    if (!m_writer.AppendIndented(person, values, inner))
        return false;
    for (const Value &value : m_values) {
        xmlNodePtr element = m_writer.CreateElement(value.photo ? "fieldPhotoValue" : "fieldTextValue");
        if (!m_writer.AppendIndented(values, element, innermost) ||
            !m_writer.SetAttribute(element, "fieldDefRef", value.reference))
            return false;
        if (value.photo) {
            if (!value.look.isEmpty() && (!m_writer.SetAttribute(element, "fileInfoRef", value.file) ||
                                          !m_writer.SetAttribute(element, "valueInfoRef", value.look)))
                return false;
            continue;
        }
        if (!m_writer.SetAttribute(element, "valueInfoRef", value.look))
            return false;
        if ((value.blank && !m_writer.SetAttribute(element, "blank", QStringLiteral("true"))) ||
            (!value.amount.isEmpty() && !m_writer.SetAttribute(element, "amount", value.amount)))
            return false;
        if (!value.encoded.isEmpty() && (!m_writer.AppendCData(element, value.encoded) ||
                                         !m_writer.SetAttribute(element, "filter", QStringLiteral("A85"))))
            return false;
    }
    return m_writer.AppendIndent(values, inner) && m_writer.AppendIndent(person, indent);
}

bool CPersonWriter::writeBytes(QByteArray &bytes, const QString &id, const QString &indent) const
{
    // The markup the tree's save would write: attributes in the order they are set, an
    // element without content closed in its start tag, no blanks but the indentations. A
    // person that cannot be written so leaves nothing behind. The room the person can take
    // at most is made first (the array grows by doubling), and what it did not take is given
    // back.
    if (std::any_of(indent.cbegin(), indent.cend(), [](QChar c) { return c != u' '; }))
        return false;
    constexpr qsizetype room = PersonWriterMarkup::attributeRoom;
    qsizetype most = 4 * indent.size() + 100 + id.size() + room;
    for (const Value &value : m_values)
        most += indent.size() + 4 + 80 + 5 * room + value.reference.size() + value.look.size() +
                value.file.size() + value.amount.size() + value.encoded.size();
    const qsizetype start = bytes.size();
    if (bytes.capacity() < start + most)
        bytes.reserve(std::max(start + most, 2 * bytes.capacity()));
    bytes.resize(start + most);
    PersonWriterMarkup markup(bytes.data() + start);
    if (!writeMarkup(markup, id, indent.size())) {
        bytes.truncate(start);
        return false;
    }
    bytes.truncate(markup.at() - bytes.constData());
    return true;
}

bool CPersonWriter::writeMarkup(PersonWriterMarkup &out, const QString &id, qsizetype indent) const
{
    const qsizetype inner = indent + 2;
    const qsizetype innermost = inner + 2;
    out.put('\n');
    out.spaces(indent);
    out.put("<ztml:person");
    if (!out.attribute("id", id))
        return false;
    out.put(">\n");
    out.spaces(inner);
    out.put("<ztml:fieldValues>");
    for (const Value &value : m_values) {
        out.put('\n');
        out.spaces(innermost);
        if (value.photo)
            out.put("<ztml:fieldPhotoValue");
        else
            out.put("<ztml:fieldTextValue");
        if (!out.attribute("fieldDefRef", value.reference))
            return false;
        if (value.photo) {
            if (!value.look.isEmpty() &&
                (!out.attribute("fileInfoRef", value.file) || !out.attribute("valueInfoRef", value.look)))
                return false;
            out.put("/>");
            continue;
        }
        if (!out.attribute("valueInfoRef", value.look))
            return false;
        if (value.blank)
            out.put(" blank=\"true\"");
        if (!value.amount.isEmpty() && !out.attribute("amount", value.amount))
            return false;
        if (value.encoded.isEmpty()) {
            out.put("/>");
            continue;
        }
        // One CDATA section holds the value whole unless it held the section's end.
        if (value.encoded.contains("]]>"))
            return false;
        out.put(" filter=\"A85\"><![CDATA[");
        out.put(value.encoded);
        out.put("]]></ztml:fieldTextValue>");
    }
    out.put('\n');
    out.spaces(inner);
    out.put("</ztml:fieldValues>\n");
    out.spaces(indent);
    out.put("</ztml:person>");
    return true;
}

} // namespace ZT4
