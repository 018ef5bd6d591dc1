// Authors and parameters: their attributes through ExchAttr, what they write, and how a
// parameter takes values of each kind.

#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/Parameter.h"
#include "Smorvale/Model/XAction.h"
#include "TestModel.h"

#include <QDate>

namespace kvx::test::AuthorParameterTest {

namespace {

// Collects the attributes an object writes, with copies of their data.
class FieldLog final : public XAction
{
public:
    struct Field
    {
        int tag;
        int count;
        std::vector<unsigned char> bytes;
    };

    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        Field field{tag, count, {}};
        const int type = AttrTypeOf(tag);
        std::size_t size = static_cast<std::size_t>(AttrElementSize(type));
        if (AttrIsCounted(type))
            size *= static_cast<std::size_t>(count);
        if (data && size)
            field.bytes.assign(static_cast<const unsigned char *>(data),
                               static_cast<const unsigned char *>(data) + size);
        fields.push_back(field);
    }
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

    std::vector<int> Tags() const
    {
        std::vector<int> tags;
        for (const auto &field : fields)
            tags.push_back(field.tag);
        return tags;
    }

    std::vector<Field> fields;
};

// A project whose locale date is fixed.
class DatedProject final : public CDataHolder
{
public:
    static XPtr<DatedProject> Make()
    {
        XPtr<DatedProject> project;
        project.Assign(new DatedProject);
        return project;
    }
    int GetClassId() override { return ciProject; }
    void WriteFields(XAction &action) override { action.OnField(-1, nullptr, 0); }
    double CurrentDate() override { return today; }
    double today = 45000;

private:
    DatedProject() = default;
};

XPtr<CAuthor> MakeAuthor(CDataUnknown *holder)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(holder, ciAuthor, 1, std::addressof(made));
    return XPtr<CAuthor>(made.Get() ? dynamic_cast<CAuthor *>(made.Get()) : nullptr);
}

QString Text(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

TEST(Author, TakesItsDateFromTheProjectAndKeepsAStoredDateWhenReadBack)
{
    HeapBalance balance;
    auto project = DatedProject::Make();
    auto author = MakeAuthor(project.Get());
    ASSERT_TRUE(author);
    EXPECT_EQ(author->GetDate(), 45000);
    EXPECT_EQ(Text(author->GetName()), "");
    EXPECT_EQ(author->ExchAttr(CAuthor::tagName, u"Ada", 0), 4);
    EXPECT_EQ(author->ExchAttr(CAuthor::tagEmail, u"ada@example.org", 0), 4);
    EXPECT_EQ(author->ExchAttr(CAuthor::tagThirdText, u"x", 0), 4);

    FieldLog written;
    author->WriteFields(written);
    const std::vector<int> tags = {19, 35, 51, 72, -1};
    EXPECT_EQ(written.Tags(), tags);
    EXPECT_EQ(written.fields[0].count, 3);

    // Read back a day later: the stored date wins over the date of reading.
    project->today = 45001;
    auto copy = MakeAuthor(project.Get());
    EXPECT_EQ(copy->GetDate(), 45001);
    for (const auto &field : written.fields) {
        if (field.tag >= 0)
            copy->ExchAttr(field.tag, field.bytes.data(), field.count);
    }
    EXPECT_EQ(Text(copy->GetName()), "Ada");
    EXPECT_EQ(Text(copy->GetEmail()), "ada@example.org");
    EXPECT_EQ(Text(copy->GetThirdText()), "x");
    EXPECT_EQ(copy->GetDate(), 45000);
}

TEST(Author, TextAttributesHonourTheCountAndIgnoreMissingData)
{
    HeapBalance balance;
    auto project = DatedProject::Make();
    auto author = MakeAuthor(project.Get());
    struct Case
    {
        const char16_t *data;
        int count;
        const char *expected;
    } cases[] = {
        {u"Johnson", 3, "Joh"}, // exactly three units, though more follow
        {u"Smith", 0, "Smith"}, // up to the terminating zero
        {u"Lee", -1, "Lee"},
        {nullptr, 5, "Lee"}, // no data keeps the text
    };
    for (const Case &c : cases) {
        EXPECT_EQ(author->ExchAttr(CAuthor::tagName, c.data, c.count), 4);
        EXPECT_EQ(Text(author->GetName()), c.expected) << c.count;
    }
    EXPECT_EQ(author->ExchAttr(0x14, u"", 0), 0) << "unknown tag";
    EXPECT_EQ(author->ExchAttr(CAuthor::tagDate, nullptr, 0), 4);
    EXPECT_EQ(author->GetDate(), 45000) << "no data keeps the date";
}

TEST(Author, WithoutAFactoryTheDateIsTheSystemDate)
{
    HeapBalance balance;
    auto author = MakeAuthor(nullptr);
    ASSERT_TRUE(author);
    EXPECT_EQ(author->GetDate(), double(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
}

TEST(Parameter, SetValueByKind)
{
    HeapBalance balance;
    auto project = DatedProject::Make();
    const unsigned char block[] = {1, 2, 3};
    struct Case
    {
        const char *what;
        XVariant value;
        int kind;
    };
    std::vector<Case> cases(5);
    cases[0] = {"text", {}, xvText};
    cases[0].value.SetText(u"hello");
    cases[1] = {"switch", {}, xvInt};
    cases[1].value.SetBool(true);
    cases[2] = {"integer", {}, xvInt};
    cases[2].value.SetInt(-7);
    cases[3] = {"amount", {}, xvAmount};
    cases[3].value.SetAmount(2.5);
    cases[4] = {"bytes", {}, xvBytes};
    cases[4].value.SetBytes(3, block);

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto parameter = CParameter::Make(project.Get(), 1, 17);
        parameter->SetValue(c.value);
        XVariant out;
        EXPECT_TRUE(parameter->GetValue(out));
        EXPECT_EQ(out.GetKind(), c.kind);
        if (c.value.GetKind() == xvBool)
            EXPECT_EQ(out.GetInt(), 1) << "a switch is kept as the integer 1";
        else
            EXPECT_TRUE(out == c.value);

        // What it writes reads back into an equal value.
        FieldLog written;
        parameter->WriteFields(written);
        auto copy = CParameter::Make(project.Get(), 2, 0);
        for (const auto &field : written.fields) {
            if (field.tag >= 0) {
                EXPECT_EQ(copy->ExchAttr(field.tag, field.bytes.data(), field.count), 0);
            }
        }
        EXPECT_EQ(copy->GetClassId(), 17);
        EXPECT_TRUE(copy->Value() == parameter->Value());
    }
    EXPECT_EQ(project->GetResult(), 0);
}

TEST(Parameter, RefusedKindsChangeNothingAndRecordAResultOnce)
{
    HeapBalance balance;
    auto project = DatedProject::Make();
    auto parameter = CParameter::Make(project.Get(), 1, 17);
    XVariant start;
    start.SetInt(4);
    parameter->SetValue(start);

    XVariant date;
    date.SetDate(40000);
    parameter->SetValue(date);
    EXPECT_EQ(parameter->Value().GetInt(), 4);
    EXPECT_EQ(project->GetResult(), -2);

    project->SetResult(7, true);
    XVariant object;
    object.SetObject(nullptr);
    parameter->SetValue(object);
    EXPECT_EQ(project->GetResult(), 7) << "an earlier code of the step is kept";
    EXPECT_EQ(parameter->Value().GetInt(), 4);
}

TEST(Parameter, AnEmptyValueWritesOnlyTheIdAndTheParameterHasNoName)
{
    HeapBalance balance;
    auto project = DatedProject::Make();
    auto parameter = CParameter::Make(project.Get(), 1, 10005);
    FieldLog written;
    parameter->WriteFields(written);
    const std::vector<int> tags = {CParameter::tagParameterId, -1};
    EXPECT_EQ(written.Tags(), tags);

    EXPECT_EQ(parameter->GetClassId(), 10005);
    EXPECT_FALSE(parameter->HasName());
    XVariant name;
    parameter->GetDisplayName(name);
    EXPECT_EQ(name.GetText(), "--PID--");

    // A text attribute without data is the empty text; a date stays a date for an amount.
    parameter->ExchAttr(CParameter::tagText, nullptr, 0);
    EXPECT_EQ(parameter->Value().GetKind(), xvText);
    EXPECT_EQ(parameter->Value().GetTextLength(), 0u);
    const double amount = 3.25;
    parameter->ExchAttr(CParameter::tagAmount, &amount, 0);
    EXPECT_EQ(parameter->Value().GetKind(), xvAmount);
}

} // namespace kvx::test::AuthorParameterTest
