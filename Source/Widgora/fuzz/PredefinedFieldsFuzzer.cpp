// Feeds arbitrary bytes to the reader of the predefined fields catalogue. Checks what "Define
// Fields" relies on: a catalogue it cannot read gives no entry and a message; every entry it
// lists can be had, and none past them; every schema is one the rules make (a money or
// percentage category has the money type, a picture type the picture category, a date type
// the date category, a person's name the name type, and it is one of the program's schemas);
// and the entries written back as a
// catalogue read again as the same entries.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Widgora/DefineFields/PredefinedFieldsReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QXmlStreamWriter>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <vector>

namespace {

using kvx::CPredefinedFieldsReader;

const char *typeWord(int type)
{
    switch (type) {
    case 4:
    case 3:
        return "number";
    case 5:
        return "picture";
    case 6:
        return "date";
    default:
        return "text";
    }
}

const char *categoryWord(int category)
{
    static const char *words[] = {"general", "general", "zip", "zip4", "phone", "ssn", "title",
                                  "name", "general", "number", "money", "percent", "general",
                                  "email"};
    return category >= 0 && category < 14 ? words[category] : "general";
}

std::vector<CPredefinedFieldsReader::CPredefinedField> entries(const CPredefinedFieldsReader &reader)
{
    std::vector<CPredefinedFieldsReader::CPredefinedField> out;
    for (int index = 0; index < reader.Count(); ++index) {
        CPredefinedFieldsReader::CPredefinedField field;
        if (!reader.GetField(index, field))
            break;
        out.push_back(field);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 65536)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const CPredefinedFieldsReader reader(bytes, QStringLiteral("catalogue.xml"));
    if (!reader.IsValid()) {
        ZT_FUZZ_REQUIRE(reader.Count() == -1);
        ZT_FUZZ_REQUIRE(!reader.Error().isEmpty());
        CPredefinedFieldsReader::CPredefinedField field;
        ZT_FUZZ_REQUIRE(!reader.GetField(0, field));
        return 0;
    }
    ZT_FUZZ_REQUIRE(reader.Error().isEmpty());
    const auto read = entries(reader);
    // Only a broken entry, the last one counted, cannot be had.
    ZT_FUZZ_REQUIRE(int(read.size()) == reader.Count() ||
                    (int(read.size()) == reader.Count() - 1 && !reader.EntryError().isEmpty()));
    CPredefinedFieldsReader::CPredefinedField past;
    ZT_FUZZ_REQUIRE(!reader.GetField(reader.Count(), past));
    for (const auto &field : read) {
        const int type = field.schema & 0xFF;
        const int category = (field.schema >> 8) & 0xFF;
        ZT_FUZZ_REQUIRE(type >= 1 && type <= 6);
        ZT_FUZZ_REQUIRE(category >= 1 && category <= 13);
        ZT_FUZZ_REQUIRE((category == 12) == (type == 5));
        ZT_FUZZ_REQUIRE(type != 6 || category == 8);
        ZT_FUZZ_REQUIRE(category != 7 || type == 2);
        ZT_FUZZ_REQUIRE((category != 10 && category != 11) || type == 3);
        ZT_FUZZ_REQUIRE(((field.schema & 0x20000) != 0) == (category == 11));
        ZT_FUZZ_REQUIRE((field.schema & ~0x2FFFF) == 0);
        static const std::int32_t known[] = {0x0101, 0x0201, 0x0301, 0x0401, 0x0501,
                                             0x0601, 0x0D01, 0x0702, 0x0806, 0x0904,
                                             0x0A03, 0x20B03, 0x0C05};
        ZT_FUZZ_REQUIRE(std::find(std::begin(known), std::end(known), field.schema) !=
                        std::end(known));
    }
    // Written back, the entries read again the same.
    QByteArray written;
    QXmlStreamWriter writer(&written);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("Fields"));
    for (const auto &field : read) {
        writer.writeStartElement(QStringLiteral("Field"));
        writer.writeAttribute(QStringLiteral("Type"), QString::fromLatin1(typeWord(field.schema & 0xFF)));
        writer.writeAttribute(QStringLiteral("Category"),
                              QString::fromLatin1(categoryWord((field.schema >> 8) & 0xFF)));
        writer.writeAttribute(QStringLiteral("Link"), field.hyperlink ? QStringLiteral("True")
                                                                      : QStringLiteral("no"));
        writer.writeCharacters(field.name);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    const CPredefinedFieldsReader again(written, QStringLiteral("catalogue.xml"));
    ZT_FUZZ_REQUIRE(again.IsValid());
    const auto reread = entries(again);
    ZT_FUZZ_REQUIRE(reread.size() == read.size());
    for (std::size_t i = 0; i < read.size() && i < reread.size(); ++i) {
        ZT_FUZZ_REQUIRE(reread[i].schema == read[i].schema);
        ZT_FUZZ_REQUIRE(reread[i].hyperlink == read[i].hyperlink);
        ZT_FUZZ_REQUIRE(reread[i].name == read[i].name);
    }
    return 0;
}
