// The people section of the chart schema: a person's value list holds text and photo values in
// any number and order. The list is written as a repeated sequence of one choice, which the
// validator checks without counting rounds; it accepts exactly the documents the plain repeated
// choice accepts, checked here against a copy of the schema holding that form, through the
// streamed check the reader makes.
#include "ZtmlTestSupport.h"

#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlSchema.h"
#include "Platform/Xml/XmlSectionReader.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace PeopleSchemaTest {

using namespace ZTML::test;
using zt::platform::XmlSectionReader;

/// The value list's type as the installed schema has it, and its plain repeated-choice form.
constexpr char listAsInstalled[] =
    "    <xs:sequence minOccurs=\"0\" maxOccurs=\"unbounded\">\n"
    "      <xs:choice>\n"
    "        <xs:element name=\"fieldTextValue\" type=\"ztml:fieldTextValue\"/>\n"
    "        <xs:element name=\"fieldPhotoValue\" type=\"ztml:fieldPhotoValue\"/>\n"
    "      </xs:choice>\n"
    "    </xs:sequence>\n";
constexpr char listAsChoice[] =
    "    <xs:choice minOccurs=\"0\" maxOccurs=\"unbounded\">\n"
    "      <xs:element name=\"fieldTextValue\" type=\"ztml:fieldTextValue\"/>\n"
    "      <xs:element name=\"fieldPhotoValue\" type=\"ztml:fieldPhotoValue\"/>\n"
    "    </xs:choice>\n";

/// A chart document whose people section is `people`.
QByteArray PeopleDocument(const QByteArray &people)
{
    QByteArray bytes = Skeleton();
    bytes.replace("<ztml:people/>", people);
    return bytes;
}

/// A document with one person whose value list holds `values`.
QByteArray ValuesDocument(const QByteArray &values)
{
    return PeopleDocument("<ztml:people><ztml:person id=\"person_1\"><ztml:fieldValues>" + values +
                          "</ztml:fieldValues></ztml:person></ztml:people>");
}

XmlSectionReader::Outcome StreamedOutcome(const QByteArray &bytes, const zt::platform::XmlSchema &schema)
{
    XmlSectionReader::Outcome outcome = XmlSectionReader::Outcome::NotWellFormed;
    XmlSectionReader::parseWithoutSection(bytes, &schema, "people", outcome);
    return outcome;
}

TEST(PeopleSchema, TheValueListAcceptsWhatARepeatedChoiceAccepts)
{
    QFile installed(QStringLiteral(ZT_SCHEMA_FILE));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    QByteArray text = installed.readAll();
    ASSERT_EQ(text.count(listAsInstalled), 1);
    text.replace(listAsInstalled, listAsChoice);
    QTemporaryDir folder;
    QFile copy(folder.filePath(QStringLiteral("choice.xsd")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    ASSERT_EQ(copy.write(text), text.size());
    copy.close();
    const std::unique_ptr<zt::platform::XmlSchema> schema =
        zt::platform::XmlSchema::load(QStringLiteral(ZT_SCHEMA_FILE));
    const std::unique_ptr<zt::platform::XmlSchema> choice =
        zt::platform::XmlSchema::load(copy.fileName());
    ASSERT_TRUE(schema && choice);

    const QByteArray text1 = "<ztml:fieldTextValue fieldDefRef=\"FldDef_1\"/>";
    const QByteArray text2 =
        "<ztml:fieldTextValue fieldDefRef=\"FldDef_2\" valueInfoRef=\"V_1\" filter=\"A85\">"
        "<![CDATA[87cURD]]></ztml:fieldTextValue>";
    const QByteArray photo = "<ztml:fieldPhotoValue fieldDefRef=\"FldDef_3\" fileInfoRef=\"F_1\"/>";
    QByteArray many;
    for (int i = 0; i < 40; ++i)
        many += i % 3 == 2 ? photo : i % 2 ? text2 : text1;
    struct Case
    {
        QByteArray bytes;
        bool valid;
    };
    const Case cases[] = {
        {PeopleDocument("<ztml:people/>"), true},
        {PeopleDocument("<ztml:people><ztml:person id=\"person_1\"/></ztml:people>"), true},
        {ValuesDocument(""), true},
        {ValuesDocument("\n  \n"), true},
        {ValuesDocument(text1), true},
        {ValuesDocument(photo), true},
        {ValuesDocument(photo + photo), true},
        {ValuesDocument(text1 + text1 + text2), true},
        {ValuesDocument(text1 + photo + text2 + photo), true},
        {ValuesDocument(photo + "\n<!-- between -->\n" + text2 + "<?mark it?>"), true},
        {ValuesDocument(many), true},
        {ValuesDocument(many + photo + many), true},
        // Text beside the values, another element, a value of no namespace, a value holding
        // an element, a photo holding text, a value a photo may not carry.
        {ValuesDocument("x"), false},
        {ValuesDocument(text1 + "x" + photo), false},
        {ValuesDocument(many + "<ztml:fieldValue fieldDefRef=\"FldDef_1\"/>"), false},
        {ValuesDocument(text1 + "<fieldTextValue fieldDefRef=\"FldDef_1\"/>"), false},
        {ValuesDocument("<ztml:fieldTextValue><ztml:b/></ztml:fieldTextValue>"), false},
        {ValuesDocument(photo + "<ztml:fieldPhotoValue>x</ztml:fieldPhotoValue>"), false},
        {ValuesDocument("<ztml:fieldPhotoValue amount=\"1\"/>"), false},
        {ValuesDocument("<ztml:fieldTextValue amount=\"one\"/>" + many), false},
        {ValuesDocument("<ztml:fieldValues/>"), false},
        // Values outside a list, two lists, a list of a list.
        {PeopleDocument("<ztml:people><ztml:person id=\"p\">" + text1 +
                        "</ztml:person></ztml:people>"),
         false},
        {PeopleDocument("<ztml:people><ztml:person id=\"p\"><ztml:fieldValues/>"
                        "<ztml:fieldValues/></ztml:person></ztml:people>"),
         false},
    };
    for (const Case &test : cases) {
        const XmlSectionReader::Outcome expected =
            test.valid ? XmlSectionReader::Outcome::Valid : XmlSectionReader::Outcome::NotValid;
        EXPECT_EQ(StreamedOutcome(test.bytes, *schema), expected) << test.bytes.constData();
        EXPECT_EQ(StreamedOutcome(test.bytes, *choice), expected) << test.bytes.constData();
    }
}

} // namespace PeopleSchemaTest
