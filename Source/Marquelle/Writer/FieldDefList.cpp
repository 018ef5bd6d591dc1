#include "Marquelle/Writer/FieldDefList.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/AmountRecord.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/FieldValueAccess.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "Platform/CodePage/CodePage.h"

#include <libxml/tree.h>

namespace ZT4_WRITE {

QString CFieldDefList::Reference(std::int32_t identifier)
{
    return QStringLiteral("FldDef_") + QString::number(identifier);
}

QString CFieldDefList::TypeWord(std::int32_t typeCode, bool link)
{
    const int base = typeCode & 0xff;
    if (link && base != 5)
        return QStringLiteral("link");
    // Money and numbers of every sub-type are amounts: as text, a reader would make a text
    // field of them, and the amounts written for their values would be lost.
    if (base == 3 || base == 4)
        return QStringLiteral("amount");
    // A picture of any category is a photo: as text, a reader would make a text field of it,
    // and the pictures written for its values would be read as text.
    if (base == 5)
        return QStringLiteral("photo");
    switch (typeCode) {
    case 0x904:
    case 0xA03:
    case 0x20B03:
        return QStringLiteral("amount");
    case 0x201:
        return QStringLiteral("zip");
    case 0x401:
        return QStringLiteral("phone");
    case 0x501:
        return QStringLiteral("ssn");
    case 0x601:
        return QStringLiteral("title");
    case 0x702:
        return QStringLiteral("name");
    case 0xC05:
        return QStringLiteral("photo");
    default:
        return QStringLiteral("text");
    }
}

std::int32_t CFieldDefList::DocumentCharSet(const CRecordList<ChCopTextInfo> &texts)
{
    std::map<std::int32_t, int> counts;
    for (const ChCopTextInfo &text : texts.Records()) {
        if (text.FontCharSet() != 0)
            ++counts[text.FontCharSet()];
    }
    std::int32_t best = 0;
    int most = 0;
    // The map runs from the smallest set: a later one wins only with more looks.
    for (const auto &[charSet, count] : counts) {
        if (count > most) {
            best = charSet;
            most = count;
        }
    }
    return best;
}

QString CFieldDefList::Refer(ZT4::CBodyWriter &writer, kvx::CFieldDef &definition)
{
    const auto identifier = std::int32_t(definition.GetId());
    if (m_known.insert(identifier).second) {
        const int base = definition.TypeWord() & 0xff;
        QString amount;
        if (base == 3 || base == 4)
            amount =
                writer.Amounts().LookupOrAdd(ChCopAmountInfo::OfField(definition)).Identifier();
        m_written.push_back({&definition, identifier, amount});
    }
    return Reference(identifier);
}

bool CFieldDefList::WriteAll(ZT4::CBodyWriter &writer, xmlNodePtr section, const QString &indent,
                             unsigned codePage) const
{
    for (const Written &written : m_written) {
        xmlNodePtr element = writer.CreateElement("fieldDef");
        if (!writer.AppendIndented(section, element, indent))
            return false;
        const std::int32_t typeCode = written.definition->TypeWord();
        if (!writer.SetAttribute(element, "id", Reference(written.identifier)) ||
            !writer.SetAttribute(element, "uid",
                                 ZTML::CValueForms::FormatInteger(written.identifier)) ||
            !writer.SetAttribute(element, "type",
                                 TypeWord(typeCode, ZT4::IsLinkField(written.definition))))
            return false;
        if (!written.amountReference.isEmpty() &&
            !writer.SetAttribute(element, "valueInfoRef", written.amountReference))
            return false;
        const QByteArray bytes = ZT4::GetObjectNameBytes(written.definition, codePage);
        if (bytes.isEmpty())
            continue;
        if (!writer.AppendCData(element, ZTML::CValueForms::EncodeA85(bytes)) ||
            !writer.SetAttribute(element, "filter", QStringLiteral("A85")))
            return false;
    }
    return true;
}

void CFieldDefList::CollectUnheld(unsigned codePage, std::vector<kvx::XObj *> &out) const
{
    for (const Written &written : m_written) {
        const QString name = ZT4::GetObjectName(written.definition);
        if (name.isEmpty())
            continue;
        const QByteArray bytes = ZT4::GetObjectNameBytes(written.definition, codePage);
        QString back;
        if (codePage != 0)
            back = zt::platform::codePageToUnicode(bytes, codePage);
        if (back.isNull())
            back = zt::platform::ansiToUnicode(bytes);
        if (back != name)
            out.push_back(written.definition);
    }
}

} // namespace ZT4_WRITE
