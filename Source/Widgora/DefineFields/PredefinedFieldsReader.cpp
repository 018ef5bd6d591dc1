#include "Widgora/DefineFields/PredefinedFieldsReader.h"

#include "Widgora/Texts/DefineFieldsTexts.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

namespace kvx {

namespace text = nmDefineFieldsText;
using nmWidgoraText::widgoraString;

namespace {

/// A word lowered, every blank out.
QString normalWord(const QString &word)
{
    QString out = word.toLower();
    out.remove(QLatin1Char(' '));
    return out;
}

QString hexCode(std::uint32_t code)
{
    return QStringLiteral("%1").arg(code, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

CPredefinedFieldsReader::CPredefinedFieldsReader(const QString &path)
    : m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(widgoraString(text::kCatalogueNotLoaded).arg(path), 0xFFFFFFFFu);
        return;
    }
    read(file.readAll());
}

CPredefinedFieldsReader::CPredefinedFieldsReader(const QByteArray &bytes, const QString &path)
    : m_path(path)
{
    read(bytes);
}

void CPredefinedFieldsReader::fail(const QString &what, std::uint32_t code)
{
    m_valid = false;
    m_fields.clear();
    m_brokenAt = -1;
    m_error = widgoraString(text::kCatalogueError).arg(what, hexCode(code));
}

void CPredefinedFieldsReader::read(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    // The document element.
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement()) {
        fail(widgoraString(text::kCatalogueNotLoaded).arg(m_path), 0xFFFFFFFFu);
        return;
    }
    std::vector<CPredefinedField> fields;
    // Every child element is one field; text, comments and instructions between them are none.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement())
            break; // the document element ends
        if (!xml.isStartElement())
            continue;
        CPredefinedField field;
        const QXmlStreamAttributes attributes = xml.attributes();
        const int type = TypeOfWord(attributes.value(QStringLiteral("Type")).toString());
        const int category = attributes.hasAttribute(QStringLiteral("Category"))
                                 ? CategoryOfWord(attributes.value(QStringLiteral("Category")).toString())
                                 : 1;
        field.schema = SchemaOf(type, category);
        field.hyperlink = IsLinkWord(attributes.value(QStringLiteral("Link")).toString());
        field.name = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (xml.hasError()) {
            // The entry cannot be read: those before it stay, none after it is listed.
            m_brokenAt = int(fields.size());
            m_brokenText = widgoraString(text::kCatalogueEntryError)
                               .arg(hexCode(0x80004005u), xml.errorString(), m_path,
                                    QString::number(xml.lineNumber()));
            break;
        }
        fields.push_back(std::move(field));
    }
    if (xml.hasError() && m_brokenAt < 0) {
        // Broken after the last whole entry: the entries read stay listed.
        if (fields.empty() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            fail(widgoraString(text::kCatalogueNotLoaded).arg(m_path), 0xFFFFFFFFu);
            return;
        }
        m_brokenAt = int(fields.size());
        m_brokenText = widgoraString(text::kCatalogueEntryError)
                           .arg(hexCode(0x80004005u), xml.errorString(), m_path,
                                QString::number(xml.lineNumber()));
    }
    m_fields = std::move(fields);
    m_valid = true;
}

bool CPredefinedFieldsReader::GetField(int index, CPredefinedField &field) const
{
    if (!m_valid || index < 0 || index >= int(m_fields.size()))
        return false;
    field = m_fields[std::size_t(index)];
    return true;
}

int CPredefinedFieldsReader::TypeOfWord(const QString &word)
{
    const QString w = normalWord(word);
    if (w == QLatin1String("number"))
        return 4;
    if (w == QLatin1String("picture"))
        return 5;
    if (w == QLatin1String("date"))
        return 6;
    return 1;
}

int CPredefinedFieldsReader::CategoryOfWord(const QString &word)
{
    static const std::vector<std::pair<const char *, int>> words = {
        {"general", 1},    {"", 1},          {"zip", 2},
        {"zipcode", 2},    {"zipcode+4", 3}, {"zip4", 3},
        {"phonenumber", 4}, {"telephone", 4}, {"phone", 4},
        {"socialsecuritynumber", 5}, {"ssn", 5}, {"title", 6},
        {"appointment", 6}, {"name", 7},     {"personname", 7},
        {"number", 9},     {"amount", 9},    {"currency", 10},
        {"money", 10},     {"percentage", 11}, {"percent", 11},
        {"e-mail", 13},    {"email", 13}};
    const QString w = normalWord(word);
    for (const auto &[each, category] : words)
        if (w == QLatin1String(each))
            return category;
    return 1;
}

std::int32_t CPredefinedFieldsReader::SchemaOf(int type, int category)
{
    if (category == 7)
        type = 2;
    else if (category == 10 || category == 11)
        type = 3;
    if (category == 12)
        type = 5;
    else if (type == 5)
        category = 12;
    if (type == 6)
        category = 8;
    // A number is of the number category, and the number category is a number: no schema of
    // the program is a number of a text category or the reverse.
    if (type == 4)
        category = 9;
    else if (category == 9)
        type = 4;
    return category * 256 + type + (category == 11 ? 0x20000 : 0);
}

bool CPredefinedFieldsReader::IsLinkWord(const QString &value)
{
    return normalWord(value) == QLatin1String("true");
}

} // namespace kvx
