// The reader's checker of the people section against the installed schema: every case is read
// by the first pass under the whole schema and under the checker (beside the schema that
// leaves the people to it), and the two verdicts must agree with each other and with the
// verdict the case states. Attributes of the schema instance namespace are left to the schema:
// the checker says so, and the pass then checks the document under the whole schema.
#include "PeopleCheckSupport.h"

#include <gtest/gtest.h>

namespace PeopleCheckerTest {

using namespace ZTML::test;
using zt::platform::XmlSectionChecker;
using zt::platform::XmlSectionReader;

const PeopleSchemas &Schemas()
{
    static const PeopleSchemas schemas(QStringLiteral(ZT_SCHEMA_FILE));
    return schemas;
}

QByteArray People(const QByteArray &content)
{
    return "<ztml:people>" + content + "</ztml:people>";
}

QByteArray Person(const QByteArray &content)
{
    return People("<ztml:person id=\"person_1\">" + content + "</ztml:person>");
}

QByteArray Values(const QByteArray &values)
{
    return Person("<ztml:fieldValues>" + values + "</ztml:fieldValues>");
}

QByteArray Amount(const QByteArray &amount)
{
    return Values("<ztml:fieldTextValue fieldDefRef=\"FldDef_1\" amount=\"" + amount + "\"/>");
}

struct Case
{
    QByteArray people;
    bool valid;
    /// An attribute of the schema instance namespace: the checker leaves it to the schema.
    bool leftToSchema = false;
};

void ExpectAgreement(const Case &test)
{
    const QByteArray document = DocumentWithPeople(test.people);
    const PeopleJudgement judgement = JudgePeople(document, Schemas());
    const auto expected =
        test.valid ? XmlSectionReader::Outcome::Valid : XmlSectionReader::Outcome::NotValid;
    EXPECT_EQ(judgement.bySchema, expected) << "schema: " << test.people.constData();
    EXPECT_EQ(judgement.byChecker, expected) << "checker: " << test.people.constData();
    const bool undecided = judgement.verdict == XmlSectionChecker::Verdict::Undecided;
    EXPECT_EQ(undecided, test.leftToSchema) << test.people.constData();
    if (!test.valid) {
        EXPECT_FALSE(judgement.error.isEmpty()) << test.people.constData();
    }
}

TEST(PeopleChecker, AcceptsWhatTheSchemaAccepts)
{
    ASSERT_TRUE(Schemas().loaded());
    const QByteArray text =
        "<ztml:fieldTextValue fieldDefRef=\"FldDef_1\" valueInfoRef=\"V_1\" "
        "blank=\"false\" amount=\"12.5\" filter=\"A85\">87cURD</ztml:fieldTextValue>";
    const QByteArray photo =
        "<ztml:fieldPhotoValue fieldDefRef=\"FldDef_2\" fileInfoRef=\"F_1\" valueInfoRef=\"V_2\"/>";
    QByteArray many;
    for (int i = 0; i < 30; ++i)
        many += i % 3 ? text : photo;
    const Case cases[] = {
        {"<ztml:people/>", true},
        {People(""), true},
        {People("\n \t\r\n"), true},
        {People("&#32;&#9;&#10;&#13;"), true},
        {People("<!-- none --><?mark it?>"), true},
        {People("<ztml:person/>"), true},
        {People("<ztml:person id=\"\"/>"), true},
        {People("<ztml:person id=\" any text &amp; more \"/><ztml:person id=\"person_1\"/>"), true},
        {People("<ztml:person xmlns:other=\"urn:other\" id=\"p\"/>"), true},
        {People("<p:person xmlns:p=\"urn:tarnwick:ztml\"><p:fieldValues/></p:person>"), true},
        {People("<person xmlns=\"urn:tarnwick:ztml\"><fieldValues><fieldTextValue/>"
                "</fieldValues></person>"),
         true},
        {Person("<ztml:fieldValues/>"), true},
        {Person("\n  <ztml:fieldValues>\n  </ztml:fieldValues>\n"), true},
        {Values(text), true},
        {Values(photo), true},
        {Values(many + "\n" + many), true},
        {Values("<ztml:fieldTextValue/>"), true},
        {Values("<ztml:fieldTextValue>  </ztml:fieldTextValue>"), true},
        {Values("<ztml:fieldTextValue><![CDATA[]]></ztml:fieldTextValue>"), true},
        {Values("<ztml:fieldTextValue><![CDATA[a<b]]>&amp;&#160;<!-- c --><?p q?>x"
                "</ztml:fieldTextValue>"),
         true},
        {Values("<ztml:fieldPhotoValue><!-- c --><?p q?></ztml:fieldPhotoValue>"), true},
        {Values("<ztml:fieldPhotoValue></ztml:fieldPhotoValue>"), true},
        {Values("<ztml:fieldTextValue blank=\"true\"/>"), true},
        // Numbers as the schema's double takes them.
        {Amount("1"), true},
        {Amount("-1.5"), true},
        {Amount("+.5"), true},
        {Amount("1."), true},
        {Amount("00012"), true},
        {Amount("1e"), true},
        {Amount("1E+"), true},
        {Amount(".5e-3"), true},
        {Amount("1e999999"), true},
        {Amount(" 2 "), true},
        {Amount("&#9;3&#10;&#13;"), true},
        {Amount("NaN"), true},
        {Amount(" INF"), true},
        {Amount("-INF"), true},
        // Attributes of the people, a person or a list that the schema does not name.
        {"<ztml:people id=\"x\"/>", false},
        {People("<ztml:person name=\"x\"/>"), false},
        {People("<ztml:person ztml:id=\"x\"/>"), false},
        {People("<ztml:person xml:lang=\"en\"/>"), false},
        {Person("<ztml:fieldValues id=\"x\"/>"), false},
        {Values("<ztml:fieldTextValue fileInfoRef=\"F_1\"/>"), false},
        {Values("<ztml:fieldTextValue id=\"x\"/>"), false},
        {Values("<ztml:fieldPhotoValue amount=\"1\"/>"), false},
        {Values("<ztml:fieldPhotoValue blank=\"true\"/>"), false},
        {Values("<ztml:fieldPhotoValue filter=\"A85\"/>"), false},
        {Values("<ztml:fieldPhotoValue ztml:fieldDefRef=\"FldDef_1\"/>"), false},
        // A switch takes any text (the reader sets it for exactly "true").
        {Values("<ztml:fieldTextValue blank=\"TRUE\"/>"), true},
        {Values("<ztml:fieldTextValue blank=\" true\"/>"), true},
        {Values("<ztml:fieldTextValue blank=\"1\"/>"), true},
        {Values("<ztml:fieldTextValue blank=\"\"/>"), true},
        // Enumerations compared exactly.
        {Values("<ztml:fieldTextValue filter=\"a85\"/>"), false},
        {Values("<ztml:fieldTextValue filter=\"A85 \"/>"), false},
        {Values("<ztml:fieldTextValue filter=\"\"/>"), false},
        // Numbers the schema's double refuses.
        {Amount(""), false},
        {Amount(" "), false},
        {Amount("."), false},
        {Amount("-."), false},
        {Amount(".e1"), false},
        {Amount("+"), false},
        {Amount("1,5"), false},
        {Amount("1 2"), false},
        {Amount("- 1"), false},
        {Amount("+-1"), false},
        {Amount("1e5.5"), false},
        {Amount("1.5e-3x"), false},
        {Amount("0x10"), false},
        {Amount("1d"), false},
        {Amount("INF "), false},
        {Amount("+INF"), false},
        {Amount("-NaN"), false},
        {Amount("inf"), false},
        {Amount("&#1633;"), false},
        // Text where only elements may stand, and where none may.
        {People("x"), false},
        {People("<![CDATA[]]>"), false},
        {People("&#160;"), false},
        {Person("x"), false},
        {Person("<![CDATA[ ]]><ztml:fieldValues/>"), false},
        {Values("x" + text), false},
        {Values(text + "&#160;" + photo), false},
        {Values("<ztml:fieldPhotoValue>x</ztml:fieldPhotoValue>"), false},
        {Values("<ztml:fieldPhotoValue> </ztml:fieldPhotoValue>"), false},
        {Values("<ztml:fieldPhotoValue>&#32;</ztml:fieldPhotoValue>"), false},
        {Values("<ztml:fieldPhotoValue><![CDATA[]]></ztml:fieldPhotoValue>"), false},
        // Elements out of place: unknown, of another or no namespace, nested, repeated.
        {People("<ztml:persons/>"), false},
        {People("<other:person xmlns:other=\"urn:other\"/>"), false},
        {People("<person/>"), false},
        {People("<ztml:fieldValues/>"), false},
        {People("<ztml:person><ztml:person/></ztml:person>"), false},
        {Person("<ztml:fieldTextValue/>"), false},
        {Person("<ztml:fieldValues/><ztml:fieldValues/>"), false},
        {Person("<ztml:fieldValues/><ztml:other/>"), false},
        {Values("<ztml:fieldValue/>"), false},
        {Values(many + "<ztml:fieldValues/>"), false},
        {Values("<ztml:fieldTextValue><ztml:b/></ztml:fieldTextValue>"), false},
        {Values("<ztml:fieldTextValue><ztml:fieldTextValue/></ztml:fieldTextValue>"), false},
        {Values("<ztml:fieldPhotoValue><ztml:fieldPhotoValue/></ztml:fieldPhotoValue>"), false},
        {Values(photo + "<ztml:person/>"), false},
        // A refusal before an attribute left to the schema still refuses.
        {People(
             "<ztml:person name=\"x\"/><ztml:person "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"ztml:person\"/>"),
         false},
        // Attributes of the schema instance namespace, decided by the schema.
        {People("<ztml:person xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xsi:type=\"ztml:person\"/>"),
         true, true},
        {People("<ztml:person xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xsi:type=\"ztml:fieldValues\"/>"),
         false, true},
        {Values("<ztml:fieldTextValue xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xsi:nil=\"true\"/>"),
         false, true},
        {"<ztml:people xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:type=\"ztml:peopleSection\"/>",
         true, true},
    };
    for (const Case &test : cases)
        ExpectAgreement(test);
}

TEST(PeopleChecker, NamesTheElementAndLineOfTheFirstRefusal)
{
    ASSERT_TRUE(Schemas().loaded());
    struct Refusal
    {
        QByteArray people;
        const char *message;
    };
    const Refusal refusals[] = {
        {Values("\n\n<ztml:fieldTextValue amount=\"1,5\"/>\n<ztml:fieldTextValue blank=\"no\"/>"),
         "Element '{urn:tarnwick:ztml}fieldTextValue': the attribute 'amount' may not be '1,5' "
         "(line 5)"},
        {People("\n<ztml:person>\n<ztml:fieldValues/><ztml:fieldValues/></ztml:person>"),
         "Element '{urn:tarnwick:ztml}fieldValues': this element is not expected here (line 5)"},
        {People("<ztml:person ztml:id=\"p\"/>"),
         "Element '{urn:tarnwick:ztml}person': the attribute '{urn:tarnwick:ztml}id' is not "
         "allowed (line 3)"},
        {Values("<ztml:fieldPhotoValue>\n</ztml:fieldPhotoValue>"),
         "Element '{urn:tarnwick:ztml}fieldPhotoValue': no text is allowed in it (line 4)"},
        {Person("\nx"),
         "Element '{urn:tarnwick:ztml}person': only elements and white space are allowed in it "
         "(line 4)"},
    };
    for (const Refusal &refusal : refusals) {
        const PeopleJudgement judgement =
            JudgePeople(DocumentWithPeople(refusal.people), Schemas());
        EXPECT_EQ(judgement.byChecker, XmlSectionReader::Outcome::NotValid);
        EXPECT_EQ(judgement.error, QString::fromUtf8(refusal.message))
            << refusal.people.constData();
    }
}

TEST(PeopleChecker, TheRestOfTheDocumentIsStillCheckedByTheSchema)
{
    ASSERT_TRUE(Schemas().loaded());
    QByteArray document = DocumentWithPeople(People("<ztml:person id=\"p\"/>"));
    struct Damage
    {
        const char *from;
        const char *to;
    };
    // A section missing, one out of order, an unknown attribute on a section beside the people.
    const Damage damages[] = {
        {"<ztml:layouts/>", ""},
        {"<ztml:hierarchy/>\n", "\n"},
        {"<ztml:titles/>", "<ztml:titles headerWidth=\"wide\"/>"},
        {"<ztml:titles/><ztml:layouts/>", "<ztml:layouts/><ztml:titles/>"},
    };
    EXPECT_EQ(JudgePeople(document, Schemas()).byChecker, XmlSectionReader::Outcome::Valid);
    for (const Damage &damage : damages) {
        QByteArray damaged = document;
        damaged.replace(damage.from, damage.to);
        ASSERT_NE(damaged, document);
        const PeopleJudgement judgement = JudgePeople(damaged, Schemas());
        EXPECT_EQ(judgement.bySchema, XmlSectionReader::Outcome::NotValid) << damage.to;
        EXPECT_EQ(judgement.byChecker, XmlSectionReader::Outcome::NotValid) << damage.to;
        EXPECT_EQ(judgement.verdict, XmlSectionChecker::Verdict::Valid) << damage.to;
    }
    // The people where another section belongs, and twice.
    QByteArray twice = document;
    twice.replace("<ztml:titles/>", "<ztml:people/><ztml:titles/>");
    EXPECT_EQ(JudgePeople(twice, Schemas()).byChecker, XmlSectionReader::Outcome::NotValid);
}

TEST(PeopleChecker, OnlyATypeOfOneElementThatNothingDerivesFromIsLeftUnchecked)
{
    using zt::platform::XmlSchema;
    const QString installed = QStringLiteral(ZT_SCHEMA_FILE);
    EXPECT_TRUE(XmlSchema::loadWithTypeUnchecked(installed, "peopleSection"));
    // Missing, a simple type, and types several elements have.
    EXPECT_FALSE(XmlSchema::loadWithTypeUnchecked(installed, "noSuchType"));
    EXPECT_FALSE(XmlSchema::loadWithTypeUnchecked(installed, "flag"));
    EXPECT_FALSE(XmlSchema::loadWithTypeUnchecked(installed, "chartTitle"));
}

} // namespace PeopleCheckerTest
