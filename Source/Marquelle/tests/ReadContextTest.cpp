// The reading context: one table per kind filled from its list (identifiers verbatim and with
// letter case, the first of a repeated one, none for an item without one), the default read
// first, lookups with and without fallback, the stop raised from the queries; and what the
// readers of shadows, fonts and text looks make of their items.
#include "TextLookSupport.h"
#include "ZtmlTestSupport.h"

#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/ValueForms.h"
#include "Platform/Xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <libxml/tree.h>

#include <memory>
#include <string>

namespace ReadContextTest {

using namespace ZTML::test;

struct Read
{
    std::unique_ptr<zt::platform::XmlDocument> document;
    std::unique_ptr<ZT4::CReadContext> context;
};

/// The document read; it must pass the schema first unless `valid` is false.
Read ReadLooks(const QByteArray &bytes, bool valid = true)
{
    Read read;
    QString lint;
    EXPECT_EQ(PassesXmllint(bytes, &lint), valid) << lint.toStdString() << bytes.constData();
    read.document = zt::platform::XmlDocument::parse(bytes);
    EXPECT_TRUE(read.document);
    if (!read.document)
        return read;
    read.context = std::make_unique<ZT4::CReadContext>(*read.document);
    read.context->ReadTextLooks();
    return read;
}

QStringList Identifiers(const ZT4::CRefTable<ZT4::CFnt> &table)
{
    QStringList identifiers;
    for (const auto &[identifier, object] : table.Entries())
        identifiers << identifier;
    return identifiers;
}

TEST(ReadContext, TablesTakeIdentifiersVerbatim)
{
    const Read read = ReadLooks(StylesDocument(
        {},
        "<ztml:fontInfo id=\"F_b\" faceName=\"First\"/>"
        "<ztml:fontInfo id=\"F_b\" faceName=\"Second\"/>"
        "<ztml:fontInfo faceName=\"NoIdentifier\"/>"
        "<ztml:fontInfo id=\"\" faceName=\"EmptyIdentifier\"/>"
        "<ztml:fontInfo id=\"F_B\" faceName=\"Upper\"/>"
        "<ztml:fontInfo id=\"F_\" faceName=\"Prefix\"/>"
        "<ztml:fontInfo id=\"F_a\" faceName=\"Lower\"/>",
        {}));
    ASSERT_TRUE(read.context);
    const auto &fonts = read.context->Fonts();
    // Code unit order with letter case, a prefix before the longer text.
    EXPECT_EQ(Identifiers(fonts), (QStringList{"F_", "F_B", "F_a", "F_b"}));
    ASSERT_NE(fonts.Find(QStringLiteral("F_b"), false), nullptr);
    EXPECT_EQ(fonts.Find(QStringLiteral("F_b"), false)->FaceName(), QStringLiteral("First"));
    EXPECT_EQ(fonts.Find(QStringLiteral("F_B"), false)->FaceName(), QStringLiteral("Upper"));
    EXPECT_EQ(fonts.Find(QStringLiteral("f_b"), false), nullptr);
    EXPECT_EQ(fonts.Find(QString(), false), nullptr);
    // Without defaultInfoRef the default carries the built-in values and no identifier
    // reaches it.
    const ZT4::CFnt *fallback = fonts.Find(QStringLiteral("nothing"), true);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback, fonts.GetDefault());
    EXPECT_EQ(fallback->Element(), nullptr);
    EXPECT_EQ(fallback->FaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(fallback->m_members, kvx::CTextStyle::mFaceName | kvx::CTextStyle::mCharSet);
    for (const auto &[identifier, object] : fonts.Entries())
        EXPECT_NE(object.Get(), fallback);
}

TEST(ReadContext, TheNamedDefaultIsAnEntryReadFirst)
{
    // The default's id sorts after the others, yet they take its name format: it was read
    // before them. Its typeFormat counts; another item's does not.
    const Read read = ReadLooks(StylesDocument(
        {}, {},
        "<ztml:textInfo id=\"T_1\" size=\"9\" typeFormat=\"LAST\"/>"
        "<ztml:textInfo id=\"T_9\" size=\"14\" typeFormat=\"Last, First\" align=\"right\">"
        "<ztml:color colorref=\"00FF00\"/></ztml:textInfo>",
        {}, {}, "defaultInfoRef=\"T_9\""));
    ASSERT_TRUE(read.context);
    const auto &texts = read.context->Texts();
    const ZT4::CTxt *fallback = texts.GetDefault();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback, texts.Find(QStringLiteral("T_9"), false));
    EXPECT_EQ(fallback, texts.Find(QStringLiteral("T_404"), true));
    EXPECT_EQ(texts.Find(QStringLiteral("T_404"), false), nullptr);
    EXPECT_EQ(fallback->NameFormat(), 17);
    const ZT4::CTxt *other = texts.Find(QStringLiteral("T_1"), false);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->NameFormat(), 17);
    // What T_1 leaves out it takes from the default.
    EXPECT_EQ(other->m_font.lfHeight, -9);
    EXPECT_EQ(other->m_alignment, 0x1A);
    EXPECT_EQ(other->m_color, 0x00FF00u);
    // The default, read with no base and no font, keeps only what its element gives.
    EXPECT_EQ(fallback->m_members,
              kvx::CTextStyle::mHeight | kvx::CTextStyle::mAlignment | kvx::CTextStyle::mColor);
}

TEST(ReadContext, ShadowItems)
{
    const double eighteenth = 1.0 / 18.0;
    struct Row
    {
        const char *why;
        QByteArray item;
        std::int32_t style;
        double x, y;
        std::int32_t direction;
        std::int32_t members;
    };
    const Row rows[] = {
        {"no offset: 1/18 both ways, direction 0", "<ztml:shadowInfo id=\"S\" style=\"drop\"/>",
         1, eighteenth, eighteenth, 0, 0x3F},
        {"x negative only: direction 1",
         "<ztml:shadowInfo id=\"S\" style=\"cont\"><ztml:offset x=\"-0.05\" y=\"0.03\"/>"
         "</ztml:shadowInfo>",
         2, double(0.05f), double(0.03f), 1, 0x3F},
        {"both negative: direction 2",
         "<ztml:shadowInfo id=\"S\" style=\"line\"><ztml:offset x=\"-0.25\" y=\"-0.5\"/>"
         "</ztml:shadowInfo>",
         9, 0.25, 0.5, 2, 0x3F},
        {"y negative only: direction 3",
         "<ztml:shadowInfo id=\"S\"><ztml:offset x=\"0.25\" y=\"-0.5\"/></ztml:shadowInfo>",
         0, 0.25, 0.5, 3, 0x3F},
        {"one offset absent: +1/18",
         "<ztml:shadowInfo id=\"S\" style=\"raised\"><ztml:offset x=\"-2\"/></ztml:shadowInfo>",
         7, 2.0, eighteenth, 1, 0x3F},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const Read read = ReadLooks(StylesDocument(row.item, {}, {}));
        ASSERT_TRUE(read.context);
        const ZT4::CShd *shadow = read.context->Shadows().Find(QStringLiteral("S"), false);
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->m_style, row.style);
        EXPECT_DOUBLE_EQ(shadow->m_offsetX, row.x);
        EXPECT_DOUBLE_EQ(shadow->m_offsetY, row.y);
        EXPECT_EQ(shadow->m_direction, row.direction);
        EXPECT_EQ(shadow->m_members, row.members);
        // Colours the item leaves out come from the built-in default.
        EXPECT_EQ(shadow->m_highlight, 0xFFFFFFu);
    }
}

TEST(ReadContext, FontAndTextItems)
{
    const QString forty = QString(40, QLatin1Char('x'));
    const Read read = ReadLooks(StylesDocument(
        "<ztml:shadowInfo id=\"S\" style=\"drop\"/>",
        "<ztml:fontInfo id=\"Long\" faceName=\"" + forty.toLatin1() +
            "\">\n    <ztml:winCharset>greek</ztml:winCharset></ztml:fontInfo>"
            "<ztml:fontInfo id=\"Korean\" faceName=\"Batang\"><ztml:winCharset>hangul"
            "</ztml:winCharset></ztml:fontInfo>",
        "<ztml:textInfo id=\"ItalicBold\" style=\"italic bold\" fontInfoRef=\"Korean\"/>"
        "<ztml:textInfo id=\"Capital\" style=\"Bold\" shadowInfoRef=\"S\"/>"
        "<ztml:textInfo id=\"Minus\" size=\"-12\" fontInfoRef=\"Long\"/>"
        "<ztml:textInfo id=\"Plus\" size=\"12\" fontInfoRef=\"missing\"/>"
        "<ztml:textInfo id=\"Plain\" wordWrap=\"false\" showLabel=\"true\"/>"),
        false); // "Bold" is no word of the schema; a reader given it reads neither
    ASSERT_TRUE(read.context);
    const auto &texts = read.context->Texts();
    auto text = [&](const char *identifier) {
        const ZT4::CTxt *found = texts.Find(QString::fromLatin1(identifier), false);
        EXPECT_NE(found, nullptr) << identifier;
        return found;
    };
    ASSERT_TRUE(text("ItalicBold") && text("Capital") && text("Minus") && text("Plus") &&
                text("Plain"));
    EXPECT_EQ(text("ItalicBold")->m_font.lfWeight, 700);
    EXPECT_EQ(text("ItalicBold")->m_font.lfItalic, 1);
    EXPECT_EQ(text("ItalicBold")->FaceName(), QStringLiteral("Batang"));
    EXPECT_EQ(text("ItalicBold")->m_font.lfCharSet, 129);
    EXPECT_EQ(text("Capital")->m_font.lfWeight, 400);
    EXPECT_EQ(text("Capital")->m_font.lfItalic, 0);
    EXPECT_EQ(text("Capital")->Shadow(), read.context->Shadows().Find(QStringLiteral("S"), false));
    EXPECT_EQ(text("Minus")->m_font.lfHeight, -12);
    EXPECT_EQ(text("Plus")->m_font.lfHeight, -12);
    EXPECT_EQ(text("Minus")->FaceName(), forty.left(31));
    EXPECT_EQ(text("Minus")->m_font.lfCharSet, 161);
    // A font reference naming nothing, or none at all: the fonts' default through the texts'.
    EXPECT_EQ(text("Plus")->FaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(text("Plain")->FaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(text("Plain")->m_wordWrap, 0);
    EXPECT_TRUE(text("Plain")->ShowLabel());
    EXPECT_FALSE(text("Minus")->ShowLabel());
    // No shadow reference: the shadows' default, which has built-in values.
    ASSERT_NE(text("Plain")->Shadow(), nullptr);
    EXPECT_EQ(text("Plain")->Shadow(), read.context->Shadows().GetDefault());
    EXPECT_EQ(text("Plain")->Shadow()->m_style, 0);
    for (const char *identifier : {"ItalicBold", "Capital", "Minus", "Plus", "Plain"})
        EXPECT_EQ(text(identifier)->m_members, kvx::CTextStyle::AllMembers) << identifier;
    // The texts' default is the built-in look: centred, height -10, name format 0.
    const ZT4::CTxt *fallback = texts.GetDefault();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->m_alignment, 0x1E);
    EXPECT_EQ(fallback->m_font.lfHeight, -10);
    EXPECT_EQ(fallback->NameFormat(), 0);
}

TEST(ReadContext, ValuesOutsideTheSchemaNeverReachTheReader)
{
    // The schema holds the words and bounds the readers rely on.
    const QByteArray refused[] = {
        StylesDocument("<ztml:shadowInfo id=\"S\"><ztml:offset x=\"100.5\"/></ztml:shadowInfo>",
                       {}, {}),
        StylesDocument("<ztml:shadowInfo id=\"S\" style=\"Drop\"/>", {}, {}),
        StylesDocument({}, "<ztml:fontInfo id=\"F\"><ztml:winCharset>latin</ztml:winCharset>"
                           "</ztml:fontInfo>",
                       {}),
        StylesDocument({}, {}, "<ztml:textInfo id=\"T\" align=\"middle\"/>"),
        StylesDocument({}, {}, "<ztml:textInfo id=\"T\" valign=\"center\"/>"),
        StylesDocument({}, {}, "<ztml:textInfo id=\"T\" wordWrap=\"true\" wrapLines=\"1\"/>"),
        StylesDocument({}, {}, "<ztml:textInfo id=\"T\" wordWrap=\"true\" wrapLines=\"256\"/>"),
        StylesDocument({}, {}, "<ztml:textInfo id=\"T\" style=\"bold heavy\"/>"),
        StylesDocument({}, {}, "<ztml:textInfo id=\"T\" size=\"twelve\"/>"),
        StylesDocument({}, {}, "<ztml:textInfo id=\"T\" typeFormat=\"last\"/>"),
        StylesDocument({}, {}, "<ztml:textInfo id=\"T\"/><ztml:fontInfo id=\"F\"/>"),
    };
    for (const QByteArray &bytes : refused) {
        EXPECT_FALSE(PassesXmllint(bytes)) << bytes.constData();
        const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
        EXPECT_EQ(ReadInto(*project, bytes), 154) << bytes.constData();
    }
    const QByteArray accepted =
        StylesDocument("<ztml:shadowInfo id=\"S\"><ztml:offset x=\"-100\" y=\"100\"/>"
                       "</ztml:shadowInfo>",
                       {}, "<ztml:textInfo id=\"T\" style=\"strikethrough bold\"/>");
    EXPECT_TRUE(PassesXmllint(accepted));
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    EXPECT_EQ(ReadInto(*project, accepted), 0);
}

TEST(ReadContext, AStopRaisesFromTheQueries)
{
    const QByteArray bytes = StylesDocument({}, "<ztml:fontInfo id=\"F\" faceName=\"A\"/>", {});
    const auto document = zt::platform::XmlDocument::parse(bytes);
    ASSERT_TRUE(document);
    int asked = 0;
    ZT4::CReadContext context(*document, [&asked] { return ++asked > 1; });
    EXPECT_THROW(context.ReadTextLooks(), ZT4::CReadStopped);
    EXPECT_GT(asked, 1);
}

TEST(ReadContext, TextsComeAlikeHoweverTheTreeHoldsThem)
{
    // A text is one piece, several text and CDATA pieces, or an element with more inside; an
    // encoded text (in CDATA, as it is written) is in pieces or broken by white space or not,
    // ASCII or not, in a single-byte or another code page: each reads as its characters.
    const QByteArray anna = ZTML::CValueForms::EncodeA85("Anna");
    const QByteArray greek = ZTML::CValueForms::EncodeA85("\xC1\xE8\xDE\xED\xE1"); // cp 1253
    const QByteArray joined = ZTML::CValueForms::EncodeA85("]]>]]");
    const QByteArray broken = anna.left(2) + " \n\t" + anna.mid(2, 3) + "\r\n" + anna.mid(5);
    struct Row
    {
        const char *why;
        QByteArray element;
        unsigned codePage;
        QString text;
    };
    const Row rows[] = {
        {"one text", "<ztml:v>Anna</ztml:v>", 0, QStringLiteral("Anna")},
        {"text and CDATA pieces", "<ztml:v>An<![CDATA[n]]>a</ztml:v>", 0, QStringLiteral("Anna")},
        {"an entity", "<ztml:v>A&amp;B&#x3A9;</ztml:v>", 0, QString::fromUtf8("A&B\u03A9")},
        {"an element inside", "<ztml:v>A<ztml:b>n</ztml:b>na</ztml:v>", 0, QStringLiteral("Anna")},
        {"nothing", "<ztml:v/>", 0, QString()},
        {"encoded, empty", "<ztml:v filter=\"A85\"/>", 1252, QString()},
        {"non-ASCII text", "<ztml:v>\xCE\xA9</ztml:v>", 0, QString::fromUtf8("\u03A9")},
        {"encoded", "<ztml:v filter=\"A85\"><![CDATA[" + anna + "]]></ztml:v>", 1252,
         QStringLiteral("Anna")},
        {"encoded in pieces", "<ztml:v filter=\"A85\"><![CDATA[" + anna.left(3) + "]]>\n<![CDATA[" +
                                  anna.mid(3) + "]]></ztml:v>",
         1252, QStringLiteral("Anna")},
        {"encoded, broken by white space", "<ztml:v filter=\"A85\"><![CDATA[" + broken + "]]></ztml:v>",
         1250, QStringLiteral("Anna")},
        {"encoded section ends", "<ztml:v filter=\"A85\"><![CDATA[" + joined + "]]></ztml:v>", 0,
         QStringLiteral("]]>]]")},
        {"encoded Greek", "<ztml:v filter=\"A85\"><![CDATA[" + greek + "]]></ztml:v>", 1253,
         QString::fromUtf8("\u0391\u03B8\u03AE\u03BD\u03B1")},
        {"encoded ASCII in a double-byte code page", "<ztml:v filter=\"A85\"><![CDATA[" + anna + "]]></ztml:v>",
         932, QStringLiteral("Anna")},
        {"encoded nothing", "<ztml:v filter=\"A85\"> </ztml:v>", 1252, QStringLiteral(" ")},
        {"tab", "<ztml:v filter=\"tab\">a\\sb</ztml:v>", 0, QStringLiteral("a b")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                 "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\">" +
                                 row.element + "</ztml:chart>";
        const auto document = zt::platform::XmlDocument::parse(bytes);
        ASSERT_TRUE(document);
        const ZT4::CReadContext context(*document);
        xmlNodePtr element = document->selectFirst("/ztml:chart/ztml:v");
        ASSERT_NE(element, nullptr);
        QString text;
        context.ReadText(element, text, row.codePage);
        EXPECT_EQ(text, row.text);
    }
}

TEST(ReadContext, AttributesComeAsTheTreeGivesThem)
{
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                             "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\" xmlns:o=\"urn:o\">"
                             "<ztml:v o:id=\"other\" id=\"A&amp;B\" empty=\"\" o:only=\"x\"/>"
                             "</ztml:chart>";
    const auto document = zt::platform::XmlDocument::parse(bytes);
    ASSERT_TRUE(document);
    xmlNodePtr element = document->selectFirst("/ztml:chart/ztml:v");
    ASSERT_NE(element, nullptr);
    struct Row
    {
        const char *name;
        bool anyNamespace;
        const char *value; ///< null: none
    };
    const Row rows[] = {
        {"id", false, "A&B"},   {"id", true, "other"}, {"empty", false, ""},
        {"only", false, nullptr}, {"only", true, "x"}, {"missing", true, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.name) + (row.anyNamespace ? " in any namespace" : ""));
        QByteArray spare;
        const char *value = ZT4::CReadContext::AttributeOf(element, row.name, row.anyNamespace, spare);
        ASSERT_EQ(value == nullptr, row.value == nullptr);
        if (value) {
            EXPECT_STREQ(value, row.value);
        }
        // As the tree's own questions give it.
        xmlChar *asked = row.anyNamespace ? xmlGetProp(element, BAD_CAST row.name)
                                          : xmlGetNoNsProp(element, BAD_CAST row.name);
        EXPECT_EQ(asked == nullptr, value == nullptr);
        if (asked && value) {
            EXPECT_STREQ(reinterpret_cast<const char *>(asked), value);
        }
        xmlFree(asked);
    }
    QByteArray spare;
    EXPECT_EQ(ZT4::CReadContext::AttributeOf(nullptr, "id", true, spare), nullptr);
}

} // namespace ReadContextTest
