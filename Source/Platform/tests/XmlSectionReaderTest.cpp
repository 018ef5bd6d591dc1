// The two passes over a large document: the tree built without one section while the schema
// checks the whole document, section included, as it streams; then the section's elements
// handed on one by one as they are parsed.
#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlSchema.h"
#include "Platform/Xml/XmlSectionReader.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace XmlSectionReaderTest {

using zt::platform::XmlDocument;
using zt::platform::XmlSchema;
using zt::platform::XmlSectionReader;
using Outcome = zt::platform::XmlSectionReader::Outcome;

const QByteArray chartSchema =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:tarnwick:ztml\""
    " xmlns:ztml=\"urn:tarnwick:ztml\" elementFormDefault=\"qualified\">"
    "<xs:element name=\"chart\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"people\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"person\" minOccurs=\"0\" maxOccurs=\"unbounded\"><xs:complexType>"
    "<xs:sequence><xs:element name=\"value\" type=\"xs:string\" minOccurs=\"0\"/></xs:sequence>"
    "<xs:attribute name=\"id\" type=\"xs:NCName\" use=\"required\"/>"
    "<xs:attribute name=\"age\" type=\"xs:int\"/></xs:complexType></xs:element>"
    "</xs:sequence></xs:complexType></xs:element>"
    "<xs:element name=\"styles\"><xs:complexType><xs:attribute name=\"count\" type=\"xs:int\"/>"
    "</xs:complexType></xs:element>"
    "</xs:sequence></xs:complexType></xs:element></xs:schema>";

QByteArray Chart(const QByteArray &people, const QByteArray &after = "<ztml:styles count=\"2\"/>")
{
    return "<?xml version=\"1.0\"?>\n<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\">\n<ztml:people>" +
           people + "</ztml:people>\n" + after + "\n</ztml:chart>\n";
}

const QByteArray threePeople = "\n  <ztml:person id=\"p1\" age=\"30\"><ztml:value>Ann</ztml:value></ztml:person>"
                               "\n  <ztml:person id=\"p2\"/>"
                               "\n  <ztml:person id=\"p3\"><ztml:value>Bo &amp; Co</ztml:value></ztml:person>\n";

class XmlSectionReaderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        const QString path = m_folder.filePath(QStringLiteral("chart.xsd"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(chartSchema);
        file.close();
        m_schema = XmlSchema::load(path);
        ASSERT_TRUE(m_schema);
    }

    /// What the second pass hands on: each element's identifier and text.
    static QStringList Visited(const QByteArray &bytes, bool *ok = nullptr,
                               const XmlSectionReader::Place &place = XmlSectionReader::Place())
    {
        QStringList seen;
        // Plain paths are walked over the nodes themselves, whichever document asks.
        const std::unique_ptr<XmlDocument> asker = XmlDocument::createEmpty();
        const bool read = XmlSectionReader::visitSection(bytes, "people", [&](_xmlNode *person) {
            QString id;
            QString text;
            XmlDocument::textOf(asker->selectFirst("@id", person), id);
            XmlDocument::textOf(person, text);
            seen << id + QLatin1Char(':') + text;
        }, place);
        if (ok)
            *ok = read;
        return seen;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<XmlSchema> m_schema;
};

TEST_F(XmlSectionReaderFixture, TheTreeLeavesTheSectionEmptyAndKeepsEverythingElse)
{
    Outcome outcome = Outcome::NotWellFormed;
    QString error;
    const auto document =
        XmlSectionReader::parseWithoutSection(Chart(threePeople), m_schema.get(), "people", outcome, &error);
    ASSERT_TRUE(document);
    EXPECT_EQ(outcome, Outcome::Valid) << error.toStdString();
    const std::vector<_xmlNode *> people = document->select("/ztml:chart/ztml:people");
    ASSERT_EQ(people.size(), 1u);
    EXPECT_TRUE(document->select("ztml:person", people.front()).empty());
    EXPECT_EQ(document->selectFirst("node()", people.front()), nullptr);
    QString count;
    EXPECT_TRUE(XmlDocument::textOf(document->selectFirst("/ztml:chart/ztml:styles/@count"), count));
    EXPECT_EQ(count, QStringLiteral("2"));
}

TEST_F(XmlSectionReaderFixture, TheSectionIsCheckedThoughItNeverBecomesATree)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool withSchema;
        Outcome outcome;
    };
    const Case cases[] = {
        {"valid", Chart(threePeople), true, Outcome::Valid},
        {"a person's number is no number", Chart("<ztml:person id=\"p1\" age=\"old\"/>"), true,
         Outcome::NotValid},
        {"a person without its identifier", Chart("<ztml:person/>"), true, Outcome::NotValid},
        {"an identifier that is no name", Chart("<ztml:person id=\"1 2\"/>"), true, Outcome::NotValid},
        {"an element the section cannot hold", Chart("<ztml:styles/>"), true, Outcome::NotValid},
        {"after the section", Chart(threePeople, "<ztml:styles count=\"x\"/>"), true, Outcome::NotValid},
        {"no schema", Chart(threePeople), false, Outcome::NotValid},
        {"broken inside the section", Chart("<ztml:person id=\"p1\"><ztml:value></ztml:person>"), true,
         Outcome::NotWellFormed},
        {"broken after the section", Chart(threePeople, "<ztml:styles"), true, Outcome::NotWellFormed},
        {"a document type",
         "<!DOCTYPE ztml:chart [<!ENTITY e \"x\">]>" + Chart(threePeople).mid(22), true,
         Outcome::NotWellFormed},
        {"empty", QByteArray(), true, Outcome::NotWellFormed},
    };
    for (const Case &row : cases) {
        Outcome outcome = Outcome::Valid;
        QString error;
        const auto document = XmlSectionReader::parseWithoutSection(
            row.bytes, row.withSchema ? m_schema.get() : nullptr, "people", outcome, &error);
        EXPECT_EQ(outcome, row.outcome) << row.name;
        EXPECT_EQ(document != nullptr, row.outcome != Outcome::NotWellFormed) << row.name;
        EXPECT_EQ(error.isEmpty(), row.outcome == Outcome::Valid) << row.name << ": " << error.toStdString();
    }
}

TEST_F(XmlSectionReaderFixture, EachElementOfTheSectionIsHandedOnWholeInDocumentOrder)
{
    bool ok = false;
    EXPECT_EQ(Visited(Chart(threePeople), &ok),
              (QStringList{QStringLiteral("p1:Ann"), QStringLiteral("p2:"), QStringLiteral("p3:Bo & Co")}));
    EXPECT_TRUE(ok);
    // A document in windows-1252, longer than any piece the parser takes at once.
    QByteArray many;
    QStringList expected;
    for (int i = 0; i < 5000; ++i) {
        many += "<ztml:person id=\"p" + QByteArray::number(i) + "\"><ztml:value>Caf\xe9 " +
                QByteArray::number(i) + "</ztml:value></ztml:person>\n";
        expected << QStringLiteral("p%1:Caf\u00e9 %1").arg(i);
    }
    QByteArray encoded = Chart(many);
    encoded.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
    EXPECT_EQ(Visited(encoded, &ok), expected);
    EXPECT_TRUE(ok);
    Outcome outcome = Outcome::NotWellFormed;
    EXPECT_TRUE(XmlSectionReader::parseWithoutSection(encoded, m_schema.get(), "people", outcome));
    EXPECT_EQ(outcome, Outcome::Valid);
    // An element of that name elsewhere than under the root is no section.
    const QByteArray nested = "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:styles><ztml:people>"
                              "<ztml:person id=\"x\"/></ztml:people></ztml:styles></ztml:chart>";
    EXPECT_TRUE(Visited(nested, &ok).isEmpty());
    EXPECT_TRUE(ok);
    Visited("<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:people><ztml:person id=\"a\">", &ok);
    EXPECT_FALSE(ok);
}

/// `people` in a chart declared in windows-1252: as the chart writer declares it (`name` in the
/// writer's double quotes) or in single quotes.
QByteArray Windows1252Chart(const QByteArray &people, const char *name, bool writersQuotes,
                            const QByteArray &after = "<ztml:styles count=\"2\"/>")
{
    QByteArray bytes = Chart(people, after);
    const QByteArray quote = writersQuotes ? "\"" : "'";
    bytes.replace("<?xml version=\"1.0\"?>",
                  "<?xml version=\"1.0\" encoding=" + quote + name + quote + "?>");
    return bytes;
}

TEST_F(XmlSectionReaderFixture, AWindows1252DocumentReadsAsTheParsersOwnDecodingReadsIt)
{
    // Every byte past ASCII, alone and in long runs beside three-byte characters, so that the
    // pieces the parser takes end inside characters of every length.
    QByteArray people;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
            continue;
        const QByteArray one(1, char(byte));
        people += "<ztml:person id=\"p" + QByteArray::number(byte) + "\"><ztml:value>" + one +
                  "x" + QByteArray(byte % 7, 'a') + (one + "\x80z").repeated(700 + byte) +
                  "</ztml:value></ztml:person>\n";
    }
    bool ok = false;
    const QStringList parsers = Visited(Windows1252Chart(people, "windows-1252", false), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(parsers.size(), 123);
    EXPECT_TRUE(parsers.front().startsWith(QStringLiteral("p128:\u20ACxaa\u20AC\u20ACz")));
    EXPECT_TRUE(parsers.back().startsWith(QStringLiteral("p255:\u00FFxaaa\u00FF\u20ACz")));
    for (const char *name : {"windows-1252", "WINDOWS-1252"}) {
        const QByteArray bytes = Windows1252Chart(people, name, true);
        EXPECT_EQ(Visited(bytes, &ok), parsers) << name;
        EXPECT_TRUE(ok) << name;
        Outcome outcome = Outcome::NotWellFormed;
        const auto document =
            XmlSectionReader::parseWithoutSection(bytes, m_schema.get(), "people", outcome);
        ASSERT_TRUE(document) << name;
        EXPECT_EQ(outcome, Outcome::Valid) << name;
    }
    // A byte windows-1252 defines no character for ends what is read, in the section, after
    // it or in the root's first text, however the encoding is declared.
    for (const char bad : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        const QByteArray inside = "<ztml:person id=\"p\"><ztml:value>a" + QByteArray(1, bad) +
                                  "</ztml:value></ztml:person>";
        const QByteArray after = "<ztml:styles count=\"2\"/><!-- " + QByteArray(1, bad) + " -->";
        for (const bool writersQuotes : {false, true}) {
            for (const QByteArray &bytes :
                 {Windows1252Chart(people + inside, "windows-1252", writersQuotes),
                  Windows1252Chart(people, "windows-1252", writersQuotes, after)}) {
                Outcome outcome = Outcome::Valid;
                QString error;
                EXPECT_FALSE(XmlSectionReader::parseWithoutSection(bytes, m_schema.get(), "people",
                                                                   outcome, &error));
                EXPECT_EQ(outcome, Outcome::NotWellFormed);
                EXPECT_TRUE(error.contains(QStringLiteral("conversion failed"))) << error.toStdString();
            }
            Visited(Windows1252Chart(people + inside, "windows-1252", writersQuotes), &ok);
            EXPECT_FALSE(ok);
        }
    }
}

TEST_F(XmlSectionReaderFixture, TheSecondPassGoesOnAtTheSectionWhereTheFirstFoundIt)
{
    // Before the section: markup that holds its name, '<' and '>', and characters past ASCII.
    const QByteArray before = "\n<!-- <ztml:people> a > b -->\n<ztml:styles count=\"2\"><![CDATA[<x>]]>"
                              "Caf\xe9 \x80</ztml:styles>\n";
    const QByteArray section = "<ztml:people note=\"a>b\" xmlns:q=\"urn:q\">" + threePeople +
                               "</ztml:people>";
    const QByteArray root = "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\">";
    const QByteArray windows1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" + root +
                                   before + section + "\n</ztml:chart>\n";
    QByteArray utf8 = windows1252;
    utf8.replace(" encoding=\"windows-1252\"", "").replace("Caf\xe9 \x80", "Caf\xc3\xa9 \xe2\x82\xac");
    QByteArray prefixed = utf8;
    prefixed.replace("ztml:", "c:").replace("xmlns:ztml=", "xmlns:c=");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *sectionTag;
    };
    const Case found[] = {
        {"plain", Chart(threePeople), "<ztml:people>"},
        {"windows-1252", windows1252, "<ztml:people note"},
        {"utf-8", utf8, "<ztml:people note"},
        {"another prefix", prefixed, "<c:people note"},
    };
    for (const Case &row : found) {
        Outcome outcome = Outcome::NotWellFormed;
        XmlSectionReader::Place place;
        ASSERT_TRUE(XmlSectionReader::parseWithoutSection(row.bytes, m_schema.get(), "people",
                                                          outcome, nullptr, &place))
            << row.name;
        ASSERT_GT(place.sectionStart, 0) << row.name;
        EXPECT_TRUE(row.bytes.mid(place.sectionStart).startsWith(row.sectionTag)) << row.name;
        EXPECT_TRUE(row.bytes.left(place.rootOpened).endsWith("urn:tarnwick:ztml\">")) << row.name;
        bool whole = false;
        bool fromPlace = false;
        const QStringList expected = Visited(row.bytes, &whole);
        EXPECT_EQ(Visited(row.bytes, &fromPlace, place), expected) << row.name;
        EXPECT_EQ(expected.size(), 3) << row.name;
        EXPECT_TRUE(whole && fromPlace) << row.name;
        // What lies between is not parsed again: broken there, the bytes read the same.
        QByteArray broken = row.bytes;
        for (qsizetype at = place.rootOpened; at < place.sectionStart; ++at)
            broken[at] = '<';
        EXPECT_EQ(Visited(broken, &fromPlace, place), expected) << row.name;
        EXPECT_TRUE(fromPlace) << row.name;
        Visited(broken, &whole);
        EXPECT_FALSE(whole) << row.name;
    }
    // Where the parser converts the bytes itself, or the section is empty, the place is unknown
    // and the second pass reads from the start; so it does with a place of other bytes.
    QByteArray latin1 = windows1252;
    latin1.replace("windows-1252", "ISO-8859-1");
    for (const QByteArray &bytes : {latin1, Chart(QByteArray()).replace("<ztml:people></ztml:people>",
                                                                        "<ztml:people/>")}) {
        Outcome outcome = Outcome::NotWellFormed;
        XmlSectionReader::Place place{1, 1};
        ASSERT_TRUE(XmlSectionReader::parseWithoutSection(bytes, m_schema.get(), "people", outcome,
                                                          nullptr, &place));
        EXPECT_EQ(place.rootOpened, -1);
        EXPECT_EQ(place.sectionStart, -1);
    }
    bool ok = false;
    EXPECT_EQ(Visited(latin1, &ok).size(), 3);
    EXPECT_TRUE(ok);
    for (const XmlSectionReader::Place &other :
         {XmlSectionReader::Place{5, qsizetype(1) << 40}, XmlSectionReader::Place{40, 30},
          XmlSectionReader::Place{3, 9}}) {
        EXPECT_EQ(Visited(windows1252, &ok, other), Visited(windows1252)) << other.rootOpened;
        EXPECT_TRUE(ok) << other.rootOpened;
    }
}

/// The kinds of the children of `element` and of their children, in document order: "e" an
/// element, "t" a text or CDATA section, "m" a comment; an element's in parentheses.
std::string ChildKinds(const XmlDocument &asker, _xmlNode *element)
{
    const auto among = [](_xmlNode *node, const std::vector<_xmlNode *> &nodes) {
        return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
    };
    const std::vector<_xmlNode *> elements = asker.select("*", element);
    const std::vector<_xmlNode *> texts = asker.select("text()", element);
    const std::vector<_xmlNode *> comments = asker.select("comment()", element);
    std::string kinds;
    for (_xmlNode *child : asker.select("node()", element)) {
        if (among(child, elements)) {
            const std::string inner = ChildKinds(asker, child);
            kinds += inner.empty() ? "e" : "e(" + inner + ')';
        } else {
            kinds += among(child, texts) ? 't' : among(child, comments) ? 'm' : '?';
        }
    }
    return kinds;
}

TEST_F(XmlSectionReaderFixture, ElementsNamedTextlessGetNoTextNodesAndEverythingElseStays)
{
    const QByteArray people =
        "\n  <ztml:person id=\"p1\">\n    <ztml:value> Ann </ztml:value>\n    <!-- note -->\n"
        "    <ztml:value><![CDATA[x]]>\n</ztml:value>\n  </ztml:person>"
        "\n  <ztml:person id=\"p2\"> <other:value xmlns:other=\"urn:other\"> </other:value> "
        "<other:person xmlns:other=\"urn:other\"> </other:person> </ztml:person>\n";
    const std::unique_ptr<XmlDocument> asker = XmlDocument::createEmpty();
    const auto kinds = [&](const QByteArrayList &textless) {
        std::vector<std::string> seen;
        EXPECT_TRUE(XmlSectionReader::visitSection(
            Chart(people), "people",
            [&](_xmlNode *person) { seen.push_back(ChildKinds(*asker, person)); },
            XmlSectionReader::Place(), textless));
        return seen;
    };
    EXPECT_EQ(kinds({}), (std::vector<std::string>{"te(t)tmte(tt)t", "te(t)te(t)t"}));
    // The person's own white space goes; a value's text, CDATA and white space stay, and so
    // do comments, and the text of an element of that name in another namespace.
    EXPECT_EQ(kinds({"person"}), (std::vector<std::string>{"e(t)me(tt)", "e(t)e(t)"}));
    EXPECT_EQ(kinds({"person", "value"}), (std::vector<std::string>{"eme", "e(t)e(t)"}));
    // What is read of the elements is the same with the white space gone.
    const QByteArray many = threePeople + threePeople.mid(0).replace("\"p", "\"q");
    std::vector<std::string> texts;
    EXPECT_TRUE(XmlSectionReader::visitSection(
        Chart(many), "people",
        [&](_xmlNode *person) {
            QString text;
            XmlDocument::textOf(person, text);
            texts.push_back(text.toStdString() + '/' + ChildKinds(*asker, person));
        },
        XmlSectionReader::Place(), {"person"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"Ann/e(t)", "/", "Bo & Co/e(t)", "Ann/e(t)", "/",
                                               "Bo & Co/e(t)"}));
}

TEST_F(XmlSectionReaderFixture, WhatTheVisitThrowsEndsTheParseAndIsThrownOn)
{
    int visits = 0;
    EXPECT_THROW(XmlSectionReader::visitSection(Chart(threePeople), "people",
                                                [&](_xmlNode *) {
                                                    if (++visits == 2)
                                                        throw std::runtime_error("stopped");
                                                }),
                 std::runtime_error);
    EXPECT_EQ(visits, 2);
}

/// An element `name` carrying `attributes` attributes a0, a1... and `namespaces` declarations
/// of prefixes q0, q1...
QByteArray Carrying(const char *name, int attributes, int namespaces = 0)
{
    QByteArray element = QByteArray("<ztml:") + name;
    for (int i = 0; i < namespaces; ++i)
        element += " xmlns:q" + QByteArray::number(i) + "=\"urn:q" + QByteArray::number(i) + "\"";
    for (int i = 0; i < attributes; ++i)
        element += " a" + QByteArray::number(i) + "=\"\"";
    return element + "/>";
}

TEST_F(XmlSectionReaderFixture, AnElementPastTheBoundsEndsThePassWhereverItIs)
{
    const int most = zt::platform::XmlSectionBounds::defaultMost;
    QByteArray deep;
    for (int level = 0; level < 3; ++level)
        deep += "<ztml:value" + Carrying("x", 0, most / 3 + 1).mid(7).chopped(2) + ">";
    deep += QByteArray("</ztml:value>").repeated(3);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        Outcome outcome;
        const char *bound; ///< what the error names; null: none
        bool beforeSectionEnd; ///< where the second pass, which ends with the section, meets it
    } cases[] = {
        {"at the bound, in the section", Chart(Carrying("person", most) + threePeople),
         Outcome::NotValid, nullptr, true},
        {"one past it, in the section", Chart(Carrying("person", most + 1) + threePeople),
         Outcome::PastBounds, "more than 512 attributes", true},
        {"one past it, after the section", Chart(threePeople, Carrying("styles", most + 1)),
         Outcome::PastBounds, "more than 512 attributes", false},
        {"namespace declarations count as attributes",
         Chart(threePeople, Carrying("styles", most / 2, most / 2 + 1)), Outcome::PastBounds,
         "more than 512 attributes", false},
        {"far past it, on the root",
         QByteArray(Chart(threePeople)).replace("<ztml:chart ", Carrying("chart", 60000).chopped(2) + " "),
         Outcome::PastBounds, "more than 512 attributes", true},
        {"declarations in scope past the bound",
         Chart("<ztml:person id=\"p\">" + deep + "</ztml:person>"), Outcome::PastBounds,
         "more than 512 namespace declarations", true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Outcome outcome = Outcome::Valid;
        QString error;
        const auto document =
            XmlSectionReader::parseWithoutSection(row.bytes, m_schema.get(), "people", outcome, &error);
        EXPECT_EQ(outcome, row.outcome) << error.toStdString();
        EXPECT_EQ(document != nullptr, row.outcome == Outcome::NotValid);
        if (row.bound) {
            EXPECT_TRUE(error.contains(QLatin1String(row.bound))) << error.toStdString();
        }
        bool whole = true;
        Visited(row.bytes, &whole);
        EXPECT_EQ(whole, row.outcome == Outcome::NotValid || !row.beforeSectionEnd);
    }
}

TEST_F(XmlSectionReaderFixture, AStopEndsThePassAtThePieceTheParserTakesNext)
{
    QByteArray many;
    for (int i = 0; i < 20000; ++i)
        many += "<ztml:person id=\"p" + QByteArray::number(i) + "\"><ztml:value>v</ztml:value></ztml:person>";
    const QByteArray bytes = Chart(many);
    int asked = 0;
    XmlSectionReader::Bounds whole;
    whole.stopAsked = [&asked] { return ++asked < 0; };
    Outcome outcome = Outcome::NotWellFormed;
    EXPECT_TRUE(XmlSectionReader::parseWithoutSection(bytes, m_schema.get(), "people", outcome,
                                                      nullptr, nullptr, nullptr, nullptr, whole));
    EXPECT_EQ(outcome, Outcome::Valid);
    // Asked as each piece is taken: a few KiB apart.
    EXPECT_GT(asked, int(bytes.size() / 8192));
    const int pieces = asked;
    for (const int stopAt : {1, 3, pieces / 2}) {
        SCOPED_TRACE(stopAt);
        asked = 0;
        XmlSectionReader::Bounds stopping;
        stopping.stopAsked = [&asked, stopAt] { return ++asked == stopAt; };
        QString error;
        EXPECT_FALSE(XmlSectionReader::parseWithoutSection(
            bytes, m_schema.get(), "people", outcome, &error, nullptr, nullptr, nullptr, stopping));
        EXPECT_EQ(outcome, Outcome::Stopped);
        EXPECT_EQ(asked, stopAt) << "nothing is taken after the stop";
        EXPECT_EQ(error, QStringLiteral("stopped"));
    }
}

} // namespace XmlSectionReaderTest
