// The people of a large document kept by the first pass in a compact form: texts and values
// that lie in the bytes as they are stay spans into them (also in a windows-1252 document
// after characters that decode to more than one byte), the others (decoded, joined from
// pieces, carrying references) are copied; elements and their children as the document nests
// them, the white space between children kept by none.
#include "Platform/Xml/XmlCompactCapture.h"
#include "Platform/Xml/XmlCompactSection.h"
#include "Platform/Xml/XmlSectionReader.h"

#include <QtCore/QByteArray>

#include <gtest/gtest.h>

namespace XmlCompactSectionTest {

using zt::platform::XmlCompactCapture;
using zt::platform::XmlCompactSection;
using zt::platform::XmlSectionReader;

QByteArray Chart(const char *declaration, const QByteArray &before, const QByteArray &people)
{
    return QByteArray("<?xml version=\"1.0\"") + declaration +
           "?>\n<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\">\n<ztml:styles>" + before +
           "</ztml:styles>\n<ztml:people>\n" + people + "\n</ztml:people>\n</ztml:chart>\n";
}

/// The first pass's form of the people of `bytes` (no schema: the form is kept all the same).
XmlCompactSection Captured(const QByteArray &bytes)
{
    XmlCompactCapture capture(bytes);
    XmlSectionReader::Outcome outcome = XmlSectionReader::Outcome::Valid;
    const auto tree = XmlSectionReader::parseWithoutSection(bytes, nullptr, "people", outcome,
                                                            nullptr, nullptr, nullptr, &capture);
    EXPECT_TRUE(tree);
    EXPECT_FALSE(capture.overflowed());
    return capture.take();
}

bool LiesIn(const QByteArray &bytes, QByteArrayView view)
{
    return view.data() >= bytes.constData() && view.data() + view.size() <= bytes.constEnd();
}

struct TextCase
{
    const char *name;
    const char *declaration;
    QByteArray before; ///< what lies in the document before the people
    QByteArray value;  ///< the text of the person's value element as written
    QByteArray read;   ///< the text the form gives
    bool inBytes;      ///< whether it is a span into the bytes
};

TEST(XmlCompactSection, TextsAreSpansIntoTheBytesWhereTheyLieThereAsTheyAre)
{
    const TextCase cases[] = {
        {"ascii", "", "", "Ann Smith", "Ann Smith", true},
        {"utf-8 text (the parser copies it)", "", "", "\xc3\x85ngstr\xc3\xb6m",
         "\xc3\x85ngstr\xc3\xb6m", false},
        {"windows-1252 ascii after shifts", " encoding=\"windows-1252\"", "Caf\xe9 \x80 \xff",
         "Ann Smith", "Ann Smith", true},
        {"windows-1252 decoded", " encoding=\"windows-1252\"", "Caf\xe9", "\xc5ngstr\xf6m",
         "\xc3\x85ngstr\xc3\xb6m", false},
        {"a reference", "", "", "Bo &amp; Co", "Bo & Co", false},
        {"a CDATA section (the parser copies it)", "", "", "<![CDATA[ <two> ]]>", " <two> ", true},
        {"a CDATA section after text", "", "", "one<![CDATA[ <two> ]]>", "one <two> ", false},
        {"pieces around a comment", "", "", "one<!-- x -->two", "onetwo", false},
    };
    for (const TextCase &row : cases) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = Chart(row.declaration, row.before,
                                       "<ztml:person id=\"p1\"><ztml:value>" + row.value +
                                           "</ztml:value></ztml:person>");
        const XmlCompactSection form = Captured(bytes);
        const XmlCompactSection::Index person = form.firstChild();
        ASSERT_NE(person, form.none);
        const XmlCompactSection::Index value = form.firstChild(person);
        ASSERT_NE(value, form.none);
        EXPECT_EQ(form.text(value), QByteArrayView(row.read));
        EXPECT_EQ(LiesIn(bytes, form.text(value)), row.inBytes);
        const QByteArrayView id = form.attribute(person, form.nameOf("id"), false);
        EXPECT_EQ(id, "p1");
        EXPECT_TRUE(LiesIn(bytes, id));
    }
}

TEST(XmlCompactSection, ElementsNestAsWrittenAndValuesReadAsTheTreeHoldsThem)
{
    const QByteArray bytes = Chart("", "",
                                   "  <ztml:person id=\"p1\" note=\"a &amp; b &lt;c&gt;\">\n"
                                   "    <ztml:value>one</ztml:value>\n"
                                   "    <ztml:value kind=\"x\"/>\n  </ztml:person>\n"
                                   "  <ztml:person id=\"p2\"/>");
    const XmlCompactSection form = Captured(bytes);
    const int value = form.nameOf("value");
    ASSERT_GE(value, 0);
    EXPECT_EQ(form.nameOf("nothing"), -1);
    const XmlCompactSection::Index first = form.firstChild();
    ASSERT_NE(first, form.none);
    EXPECT_EQ(form.nameText(form.name(first)), "person");
    EXPECT_EQ(form.uri(first), "urn:tarnwick:ztml");
    EXPECT_EQ(form.attribute(first, form.nameOf("note")), "a & b <c>");
    // The white space between a person's values is kept by none.
    EXPECT_TRUE(form.text(first).isEmpty());
    const XmlCompactSection::Index one = form.firstChild(first);
    ASSERT_NE(one, form.none);
    EXPECT_EQ(form.name(one), value);
    EXPECT_EQ(form.text(one), "one");
    const XmlCompactSection::Index two = form.nextSibling(one, first);
    ASSERT_NE(two, form.none);
    EXPECT_EQ(form.attribute(two, form.nameOf("kind")), "x");
    EXPECT_TRUE(form.attribute(two, form.nameOf("id")).isNull());
    EXPECT_EQ(form.nextSibling(two, first), form.none);
    const XmlCompactSection::Index second = form.nextSibling(first);
    ASSERT_NE(second, form.none);
    EXPECT_EQ(form.attribute(second, form.nameOf("id")), "p2");
    EXPECT_EQ(form.firstChild(second), form.none);
    EXPECT_EQ(form.nextSibling(second), form.none);
    EXPECT_EQ(form.elementCount(), 4u);
}

TEST(XmlCompactSection, WhatIsReadIsFreedAsTheReadGoes)
{
    // Enough people for many blocks of elements and attributes.
    QByteArray people;
    constexpr int count = 20000;
    for (int at = 0; at < count; ++at)
        people += "<ztml:person id=\"p" + QByteArray::number(at) + "\"><ztml:value kind=\"k\">v" +
                  QByteArray::number(at) + "</ztml:value></ztml:person>\n";
    XmlCompactSection form = Captured(Chart("", "", people));
    const std::size_t whole = form.bytesUsed();
    const int id = form.nameOf("id");
    int read = 0;
    for (XmlCompactSection::Index person = form.firstChild(); person != form.none;
         person = form.nextSibling(person)) {
        form.releaseBefore(person);
        const XmlCompactSection::Index value = form.firstChild(person);
        ASSERT_NE(value, form.none);
        EXPECT_EQ(form.attribute(person, id), "p" + QByteArray::number(read));
        EXPECT_EQ(form.text(value), "v" + QByteArray::number(read));
        ++read;
    }
    EXPECT_EQ(read, count);
    // The blocks of the last person are left.
    EXPECT_LT(form.bytesUsed(), whole / 4);
}

} // namespace XmlCompactSectionTest
