// The working copies of field values over a generated organisation in the new chart's design:
// a typed text read by each field type (refusals leave the value as it was), the dirty marks
// of a new copy and of each change, the display text in the field's format, links, and the
// vectors made of a project's and a person's fields.

#include "ProfilePanelTestSupport.h"

#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Profile/XFieldVal.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <gtest/gtest.h>

namespace kvx::test::FieldValueTest {

using namespace profile_support;

/// A definition of a type the chart's fields do not have (no type, the further type 7, one
/// past the known ones).
class CTypeOnlyDef final : public CObj, public XChFieldDef
{
public:
    explicit CTypeOnlyDef(int type)
        : m_type(type)
    {}
    long GetId() const override { return 900 + m_type; }
    int FieldType() const override { return m_type; }
    int TypeWord() const override { return m_type; }

private:
    int m_type;
};

TEST(FieldValue, ATypedTextIsReadByTheFieldsTypeOrRefusedLeavingTheValue)
{
    CProfileChart chart;
    ASSERT_TRUE(chart.Ready());
    struct Case
    {
        const char *why;
        int type;
        const char *text;
        bool valid;
        int kind; ///< the value's kind afterwards
    };
    const Case cases[] = {
        {"no type: any text, the value kept", 0, "whatever", true, xvText},
        {"a text as typed", 1, "Ada Quist", true, xvText},
        {"an empty text is a text", 1, "", true, xvText},
        {"a name as typed", 2, "Quist, Ada", true, xvText},
        {"money", 3, "1250", true, xvMoney},
        {"letters are no money", 3, "lots", false, xvEmpty},
        {"an amount", 4, "12.5", true, xvAmount},
        {"letters are no amount", 4, "twelve", false, xvEmpty},
        {"a picture takes no text", 5, "face.png", false, -1},
        {"an empty date", 6, "", false, xvDate},
        {"no date", 6, "soon-ish", false, xvDate},
        {"the further type takes no text", 7, "7", false, xvText},
        {"an unknown type: the value kept", 9, "nine", true, xvText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        XPtr<XChFieldDef> definition;
        if (c.type == 0 || c.type >= 7) {
            definition = XPtr<XChFieldDef>(static_cast<XChFieldDef *>(new CTypeOnlyDef(c.type)));
        } else {
            definition = static_cast<XChFieldDef *>(chart.FieldOfType(c.type));
        }
        ASSERT_NE(definition, nullptr) << "the chart has a field of every known type";
        CXFieldVal value(definition.Get());
        // A value the refusal must leave as it was.
        XVariant seeded;
        seeded.SetText(QStringLiteral("kept"));
        if (c.type == 0 || c.type >= 7)
            value.setValue(seeded);
        const XVariant before = value.getValue();
        EXPECT_EQ(value.getDirty(), CXFieldVal::dirtyText) << "a new copy is changed in nothing";
        const bool valid =
            CXFieldVal::IsValid(&chart.app, definition.Get(), value, QString::fromUtf8(c.text));
        EXPECT_EQ(valid, c.valid);
        if (c.kind >= 0) {
            EXPECT_EQ(value.getValue().GetKind(), c.kind);
        }
        const bool changed = valid && c.type >= 1 && c.type <= 6;
        EXPECT_EQ((value.getDirty() & CXFieldVal::dirtyValue) != 0, changed);
        if (!changed) {
            EXPECT_TRUE(value.getValue() == before) << "the value as it was";
        }
        if (changed && c.kind == xvText) {
            EXPECT_EQ(value.getValue().GetText(), QString::fromUtf8(c.text));
        }
        if (changed && c.type == 3) {
            EXPECT_EQ(value.getValue().GetMoney(), 1250 * 10000);
        }
        if (changed && c.type == 4) {
            EXPECT_DOUBLE_EQ(value.getValue().GetDouble(), 12.5);
        }
    }
}

TEST(FieldValue, ADateReadsBackAsItIsShownAndStaysADate)
{
    CProfileChart chart;
    ASSERT_TRUE(chart.Ready());
    auto *definition = static_cast<XChFieldDef *>(chart.FieldOfType(6));
    CXFieldVal shown(definition);
    EXPECT_EQ(shown.getValue().GetKind(), xvDate) << "a new date value is a date";
    shown.setDateTime(46000.0);
    EXPECT_EQ(shown.getValue().GetKind(), xvDate);
    const QString text = shown.getFormatedValue();
    ASSERT_FALSE(text.isEmpty());
    CXFieldVal typed(definition);
    ASSERT_TRUE(CXFieldVal::IsValid(&chart.app, definition, typed, text)) << text.toStdString();
    EXPECT_EQ(typed.getValue().GetKind(), xvDate);
    EXPECT_DOUBLE_EQ(typed.getValue().GetDouble(), 46000.0);

    // An amount takes the number as a double.
    CXFieldVal amount(static_cast<XChFieldDef *>(chart.FieldOfType(4)));
    EXPECT_EQ(amount.getValue().GetKind(), xvEmpty) << "an amount starts with nothing";
    amount.setDouble(2.5);
    EXPECT_EQ(amount.getValue().GetKind(), xvAmount);
    // Money in the wrong kind shows nothing.
    CXFieldVal money(static_cast<XChFieldDef *>(chart.FieldOfType(3)));
    money.setStr(QStringLiteral("not money"));
    EXPECT_TRUE(money.getFormatedValue().isEmpty());
}

TEST(FieldValue, TheShownTextIsWorkedOutOnceAfterEachChange)
{
    CProfileChart chart;
    ASSERT_TRUE(chart.Ready());
    CXFieldVal value(static_cast<XChFieldDef *>(chart.FieldOfType(1)));
    value.setStr(QStringLiteral("Ada Quist"));
    ASSERT_NE(value.getDirty() & CXFieldVal::dirtyText, 0);
    EXPECT_EQ(value.getFormatedValue(), QStringLiteral("Ada Quist"));
    EXPECT_EQ(value.getDirty() & CXFieldVal::dirtyText, 0) << "worked out, the mark goes";
    EXPECT_NE(value.getDirty() & CXFieldVal::dirtyValue, 0) << "the value is still changed";
    // The next change is shown.
    value.setStr(QStringLiteral("Bo Quist"));
    EXPECT_NE(value.getDirty() & CXFieldVal::dirtyText, 0);
    EXPECT_EQ(value.getFormatedValue(), QStringLiteral("Bo Quist"));
    EXPECT_EQ(value.getFormatedValue(), QStringLiteral("Bo Quist"));
}

TEST(FieldValue, LinksMarksAndUniqueness)
{
    CProfileChart chart;
    ASSERT_TRUE(chart.Ready());
    CFieldDef *field = chart.FieldOfType(1);
    CXFieldVal value(static_cast<XChFieldDef *>(field));
    EXPECT_FALSE(value.isLink());
    XPropAuto<CFieldDefStyleProp> link(CFieldDefStyle::mLink);
    link.m_flags = 0x8;
    ASSERT_EQ(chart.project->ExecuteCommand(XCommand(static_cast<XObj *>(field), &link)), 0);
    EXPECT_TRUE(value.isLink());
    value.setLink(QStringLiteral("https://example.org"));
    EXPECT_TRUE(value.hasLink());
    value.setLink(QString());
    EXPECT_FALSE(value.hasLink()) << "an empty link is none";
    EXPECT_EQ(value.getDirty(), CXFieldVal::dirtyLink | CXFieldVal::dirtyText);

    EXPECT_TRUE(value.checkUnique()) << "no check lets every value through";
    value.setUniqueCheck([](const XVariant &held) { return held.GetKind() != xvText; });
    value.setStr(QStringLiteral("taken"));
    EXPECT_FALSE(value.checkUnique());
}

TEST(FieldValue, VectorsOfAProjectAndOfAPerson)
{
    CProfileChart chart;
    ASSERT_TRUE(chart.Ready());
    XProject *project = chart.project.Get();
    XPtr<CXFieldValVector> persons(new CXFieldValVector(project, CXFieldValVector::kPersonOwner));
    ASSERT_GT(persons->getCount(), 0u);
    EXPECT_EQ(persons->getXProject(), project);
    for (std::size_t i = 0; i < persons->getCount(); ++i)
        EXPECT_EQ(persons->getAt(i)->getFieldDef()->GetKind(), CXFieldValVector::kPersonOwner);
    XPtr<CXFieldValVector> formulas(new CXFieldValVector(project, 3));
    EXPECT_EQ(formulas->getCount(), 0u) << "only the person's own fields are served";
    EXPECT_EQ(formulas->getXProject(), nullptr);
    EXPECT_FALSE(formulas->isSameXChart(*formulas)) << "two empty vectors are no chart";

    // A person's vector holds the person's values: the title as written.
    CPosition *box = chart.BoxWithPerson();
    const int title = int(chart.Field(COrgFields::designedTitleField)->GetId());
    XVariant text;
    text.SetText(QStringLiteral("Head of Tests"));
    ASSERT_TRUE(chart.SetValue(box, title, text));
    XPtr<CXFieldValVector> held(new CXFieldValVector(PersonOf(box)));
    ASSERT_GT(held->getCount(), 0u);
    bool found = false;
    for (std::size_t i = 0; i < held->getCount(); ++i)
        if (held->getAt(i)->getFieldDef()->GetId() == title) {
            found = true;
            EXPECT_EQ(held->getAt(i)->getValue().GetText(), QStringLiteral("Head of Tests"));
            EXPECT_EQ(held->getAt(i)->getDirty(), CXFieldVal::dirtyText);
        }
    EXPECT_TRUE(found);
    // The person holds values of fewer fields than the project defines for persons: not the
    // same chart's vector; another copy of the person's values is.
    ASSERT_LT(held->getCount(), persons->getCount());
    EXPECT_FALSE(held->isSameXChart(*persons));
    XPtr<CXFieldValVector> again(new CXFieldValVector(PersonOf(box)));
    EXPECT_TRUE(held->isSameXChart(*again));
    held->setReadOnly();
    EXPECT_TRUE(held->getAt(0)->getReadOnly());
}

} // namespace kvx::test::FieldValueTest
