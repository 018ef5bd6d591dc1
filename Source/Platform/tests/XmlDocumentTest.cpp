// The platform's XML layer: documents parsed from memory without reaching outside their
// bytes, selections with the chart prefix, node texts, saving in windows-1252 (never a
// document cut short), and schemas read from our own files only.
#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlSchema.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

namespace XmlDocumentTest {

using zt::platform::XmlDocument;
using zt::platform::XmlSchema;

const QByteArray chartSchema =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:tarnwick:ztml\""
    " xmlns:ztml=\"urn:tarnwick:ztml\" elementFormDefault=\"qualified\">"
    "<xs:element name=\"chart\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"item\" minOccurs=\"0\" maxOccurs=\"unbounded\"><xs:complexType>"
    "<xs:attribute name=\"size\" type=\"xs:int\"/></xs:complexType></xs:element>"
    "</xs:sequence></xs:complexType></xs:element></xs:schema>";

QString Written(QTemporaryDir &folder, const char *name, const QByteArray &bytes)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(XmlDocument, ParsesWellFormedBytesOnly)
{
    QString error;
    EXPECT_FALSE(XmlDocument::parse("<a><b></a>", &error));
    EXPECT_TRUE(error.contains(QLatin1String("line 1"))) << error.toStdString();
    EXPECT_FALSE(XmlDocument::parse(QByteArray(), &error));
    EXPECT_TRUE(XmlDocument::parse("<a/>", &error));
    EXPECT_TRUE(error.isEmpty());
}

TEST(XmlDocument, AnOutsideEntityIsNeverRead)
{
    QTemporaryDir folder;
    const QString secret = Written(folder, "secret.txt", "the secret text");
    const QByteArray bytes = "<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + secret.toUtf8() +
                             "\">]><a>before &e; after</a>";
    const auto document = XmlDocument::parse(bytes);
    ASSERT_TRUE(document);
    QString text;
    ASSERT_TRUE(XmlDocument::textOf(document->root(), text));
    EXPECT_FALSE(text.contains(QLatin1String("secret"))) << text.toStdString();
    EXPECT_FALSE(document->save("windows-1252").contains("secret text"));
}

TEST(XmlDocument, LongTextsAreReadOnlyWhereNoDocumentTypeCanDeclareEntities)
{
    const QByteArray longText = "<a><![CDATA[" + QByteArray(11 * 1024 * 1024, 'x') + "]]></a>";
    const QByteArray declared = "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>";
    const QByteArray named = "<!DOCTYPE a SYSTEM \"a.dtd\"><a/>";
    const QByteArray plain = "<a>x</a>";
    struct Case
    {
        const char *name;
        const QByteArray &bytes;
        XmlDocument::ParseMode mode;
        bool parsed;
    } cases[] = {
        {"a long text within the parser's limits", longText, XmlDocument::ParseMode::ParserLimits,
         false},
        {"a long text", longText, XmlDocument::ParseMode::LongTextsWithoutDocumentType, true},
        {"declared entities within the parser's limits", declared,
         XmlDocument::ParseMode::ParserLimits, true},
        {"declared entities with long texts", declared,
         XmlDocument::ParseMode::LongTextsWithoutDocumentType, false},
        {"a named document type with long texts", named,
         XmlDocument::ParseMode::LongTextsWithoutDocumentType, false},
        {"declared entities without a document type", declared,
         XmlDocument::ParseMode::WithoutDocumentType, false},
        {"a named document type without a document type", named,
         XmlDocument::ParseMode::WithoutDocumentType, false},
        {"a long text without a document type", longText,
         XmlDocument::ParseMode::WithoutDocumentType, false},
        {"a plain document without a document type", plain,
         XmlDocument::ParseMode::WithoutDocumentType, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto document = XmlDocument::parse(c.bytes, &error, c.mode);
        EXPECT_EQ(bool(document), c.parsed);
        EXPECT_EQ(error.isEmpty(), c.parsed) << error.toStdString();
        if (document) {
            EXPECT_EQ(document->declaresDocumentType(), &c.bytes == &declared);
        }
    }
    QString text;
    const auto document = XmlDocument::parse(longText, nullptr,
                                             XmlDocument::ParseMode::LongTextsWithoutDocumentType);
    ASSERT_TRUE(document && XmlDocument::textOf(document->root(), text));
    EXPECT_EQ(text.size(), 11 * 1024 * 1024);
}

TEST(XmlDocument, SelectionsAndTexts)
{
    const auto document = XmlDocument::parse(
        "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:item size=\"12\">one</ztml:item>"
        "<ztml:item size=\"\">two</ztml:item><other:item xmlns:other=\"urn:other\"/></ztml:chart>");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->select("/ztml:chart/ztml:item").size(), 2u);
    EXPECT_TRUE(document->select("/ztml:chart/ztml:").empty()) << "a path that does not compile";
    QString text;
    ASSERT_TRUE(XmlDocument::textOf(document->selectFirst("/ztml:chart/ztml:item/@size"), text));
    EXPECT_EQ(text, QStringLiteral("12"));
    _xmlNode *second = document->select("/ztml:chart/ztml:item")[1];
    ASSERT_TRUE(XmlDocument::textOf(second, text));
    EXPECT_EQ(text, QStringLiteral("two"));
    ASSERT_TRUE(XmlDocument::textOf(document->selectFirst("@size", second), text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(document->selectFirst("@missing", second), nullptr);
    text = QStringLiteral("kept");
    EXPECT_FALSE(XmlDocument::textOf(nullptr, text));
    EXPECT_EQ(text, QStringLiteral("kept"));
}

TEST(XmlDocument, AnElementsContentFreedLeavesTheElementItsAttributesAndTheRest)
{
    // Short texts kept inside their nodes and long ones, elements, CDATA and comments: all
    // freed as the document's own end frees them (the sanitizers see to the rest).
    const QByteArray bytes =
        "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:a/><ztml:list ztml:ref=\"x\" n=\"2\">"
        "\n  <ztml:item size=\"1\">one</ztml:item><!-- note --><ztml:item><ztml:deep>" +
        QByteArray(300, 'w') + "</ztml:deep><![CDATA[data]]></ztml:item>\n</ztml:list>"
                               "<ztml:b>kept</ztml:b></ztml:chart>";
    for (const auto mode : {XmlDocument::ParseMode::ParserLimits,
                            XmlDocument::ParseMode::LongTextsWithoutDocumentType}) {
        const auto document = XmlDocument::parse(bytes, nullptr, mode);
        ASSERT_TRUE(document);
        const std::vector<_xmlNode *> lists = document->select("/ztml:chart/ztml:list");
        ASSERT_EQ(lists.size(), 1u);
        document->freeContentOf(lists.front());
        EXPECT_TRUE(document->select("//ztml:item").empty());
        QString text;
        ASSERT_TRUE(XmlDocument::textOf(document->selectFirst("/ztml:chart/ztml:list/@n"), text));
        EXPECT_EQ(text, QStringLiteral("2"));
        ASSERT_TRUE(XmlDocument::textOf(document->selectFirst("/ztml:chart/ztml:b"), text));
        EXPECT_EQ(text, QStringLiteral("kept"));
        const QByteArray saved = document->save("windows-1252");
        EXPECT_TRUE(saved.contains("<ztml:a/><ztml:list ztml:ref=\"x\" n=\"2\"/><ztml:b>kept</ztml:b>"))
            << saved.toStdString();
        // Nothing for a node that is no element of this document.
        const auto other = XmlDocument::parse("<a><b/></a>");
        ASSERT_TRUE(other);
        document->freeContentOf(other->root());
        document->freeContentOf(nullptr);
        EXPECT_EQ(other->select("/a/b").size(), 1u);
    }
}

TEST(XmlDocument, ATextIsTheSameWhateverShapeItsNodesTake)
{
    struct Case
    {
        const char *bytes;
        const char *path;
        const char16_t *text;
    };
    const Case cases[] = {
        {"<a>plain</a>", "/a", u"plain"},
        {"<a>ab</a>", "/a", u"ab"},
        {"<a><![CDATA[x<y & z]]></a>", "/a", u"x<y & z"},
        {"<a><![CDATA[x<y]]></a>", "/a/node()", u"x<y"},
        {"<a>one<![CDATA[two]]>three</a>", "/a", u"onetwothree"},
        {"<a>x<b>y</b>z<!-- c --></a>", "/a", u"xyz"},
        {"<a>&amp;&#233;&#x20AC; &lt;b&gt;</a>", "/a", u"&\u00E9\u20AC <b>"},
        {"<a><!-- only a comment --></a>", "/a", u""},
        {"<a/>", "/a", u""},
        {"<a>text</a>", "/a/text()", u"text"},
        {"<a v=\"1 &amp; 2\"/>", "/a/@v", u"1 & 2"},
        {"<a v=\"\"/>", "/a/@v", u""},
        {"<a v=\"a&#10;b\tc\"/>", "/a/@v", u"a\nb c"},
        {"<a>\xc3\xa9t\xc3\xa9 long enough to be kept outside the node itself</a>", "/a",
         u"\u00E9t\u00E9 long enough to be kept outside the node itself"},
    };
    for (const Case &row : cases) {
        for (const auto mode : {XmlDocument::ParseMode::ParserLimits,
                                XmlDocument::ParseMode::LongTextsWithoutDocumentType}) {
            const auto document = XmlDocument::parse(row.bytes, nullptr, mode);
            ASSERT_TRUE(document) << row.bytes;
            _xmlNode *node = document->selectFirst(row.path);
            ASSERT_TRUE(node) << row.bytes;
            QString text = QStringLiteral("before");
            EXPECT_TRUE(XmlDocument::textOf(node, text)) << row.bytes;
            EXPECT_EQ(text, QString::fromUtf16(row.text)) << row.bytes;
        }
    }
}

TEST(XmlDocument, PlainPathsSelectWhatTheXPathEngineSelects)
{
    // Each plain path beside a form of it the XPath engine evaluates itself (a predicate that
    // holds for every node): both select the same nodes in the same order.
    const auto document = XmlDocument::parse(
        "<?xml version=\"1.0\"?><!-- before --><ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\""
        " xmlns:other=\"urn:other\" id=\"c\">text<ztml:list id=\"l1\"><ztml:item id=\"a\""
        " other:id=\"x\" size=\"1\"/><!-- c --><other:item id=\"o\"/><ztml:item id=\"b\"/>"
        "<item id=\"n\"/></ztml:list><ztml:list id=\"l2\"><ztml:item id=\"c2\"/>"
        "<ztml:item.x id=\"d\"/></ztml:list><ztml:list/></ztml:chart>");
    ASSERT_TRUE(document);
    _xmlNode *firstList = document->select("/ztml:chart/ztml:list")[0];
    _xmlNode *firstItem = document->select("/ztml:chart/ztml:list/ztml:item")[0];
    const auto ids = [&](const std::vector<_xmlNode *> &nodes) {
        QStringList texts;
        for (_xmlNode *node : nodes) {
            QString text;
            XmlDocument::textOf(node, text);
            texts << text;
        }
        return texts.join(QLatin1Char(','));
    };
    struct Case
    {
        const char *plain;
        const char *engine;
        _xmlNode *context;
        const char *selected;
    } cases[] = {
        {"/ztml:chart/@id", "/ztml:chart[1]/@id", nullptr, "c"},
        {"/ztml:chart/ztml:list/@id", "/ztml:chart/ztml:list[true()]/@id", nullptr, "l1,l2"},
        {"/ztml:chart/ztml:list/ztml:item/@id", "/ztml:chart/ztml:list/ztml:item[true()]/@id",
         nullptr, "a,b,c2"},
        {"ztml:chart/ztml:list/ztml:item.x/@id", "ztml:chart/ztml:list/ztml:item.x[1]/@id", nullptr,
         "d"},
        {"ztml:item/@id", "ztml:item[true()]/@id", firstList, "a,b"},
        {"@id", "@id[true()]", firstItem, "a"},
        {"@size", "@size[true()]", firstItem, "1"},
        {"@missing", "@missing[true()]", firstItem, ""},
        {"@id", "@id[true()]", nullptr, ""},
        {"ztml:item", "ztml:item[true()]", firstItem, ""},
        {"/ztml:list", "/ztml:list[true()]", firstList, ""},
        {"ztml:chart/ztml:nothing/@id", "ztml:chart/ztml:nothing[true()]/@id", nullptr, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plain);
        const std::vector<_xmlNode *> plain = document->select(c.plain, c.context);
        EXPECT_EQ(plain, document->select(c.engine, c.context));
        EXPECT_EQ(ids(plain), QString::fromLatin1(c.selected));
        _xmlNode *first = document->selectFirst(c.plain, c.context);
        EXPECT_EQ(first, plain.empty() ? nullptr : plain.front());
    }
    // Paths outside the plain form still go to the engine.
    EXPECT_EQ(ids(document->select("//ztml:item/@id")), QStringLiteral("a,b,c2"));
    EXPECT_EQ(ids(document->select("/ztml:chart/*/ztml:item[2]/@id")), QStringLiteral("b"));
    EXPECT_TRUE(document->select("/ztml:chart/ztml:list/@id/@id").empty());
    EXPECT_TRUE(document->select("").empty());
}

TEST(XmlDocument, SavesInWindows1252)
{
    const auto document =
        XmlDocument::parse(QString::fromUtf8("<a b=\"é\">Жé€</a>").toUtf8());
    ASSERT_TRUE(document);
    QByteArray bytes;
    ASSERT_TRUE(document->save("windows-1252", bytes));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"));
    EXPECT_TRUE(bytes.contains("b=\"\xE9\"")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("&#1046;\xE9\x80")) << bytes.constData();
    EXPECT_EQ(document->save("windows-1252"), bytes);
    // An encoding the platform cannot serialise in gives no bytes at all.
    EXPECT_FALSE(document->save("no-such-encoding", bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(XmlSchema, FromOurOwnFilesOnly)
{
    QTemporaryDir folder;
    const QString schemaPath = Written(folder, "ztml.xsd", chartSchema);
    const QString otherTarget = Written(
        folder, "other.xsd", QByteArray(chartSchema).replace("targetNamespace=\"urn:tarnwick:ztml\"",
                                                             "targetNamespace=\"urn:other\""));
    const QString notSchema = Written(folder, "plain.xml", "<schema/>");
    EXPECT_TRUE(XmlSchema::isSchemaFile(schemaPath, zt::platform::ztmlNamespace));
    EXPECT_FALSE(XmlSchema::isSchemaFile(otherTarget, zt::platform::ztmlNamespace));
    EXPECT_FALSE(XmlSchema::isSchemaFile(notSchema, zt::platform::ztmlNamespace));
    EXPECT_FALSE(XmlSchema::isSchemaFile(folder.filePath(QStringLiteral("missing.xsd")),
                                         zt::platform::ztmlNamespace));
    QString error;
    EXPECT_FALSE(XmlSchema::load(folder.filePath(QStringLiteral("missing.xsd")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(XmlSchema::load(notSchema));
    const auto schema = XmlSchema::load(schemaPath);
    ASSERT_TRUE(schema);
    const auto valid = XmlDocument::parse(
        "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:item size=\"3\"/></ztml:chart>");
    const auto invalid = XmlDocument::parse(
        "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:item size=\"three\"/></ztml:chart>");
    ASSERT_TRUE(valid && invalid);
    EXPECT_TRUE(schema->validate(*valid, &error));
    EXPECT_FALSE(schema->validate(*invalid, &error));
    EXPECT_TRUE(error.contains(QLatin1String("three"))) << error.toStdString();
}

} // namespace XmlDocumentTest
