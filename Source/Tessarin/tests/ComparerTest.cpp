#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Model/IPictureSources.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PUPicture.h"
#include "OrgFields.h"
#include "OrgGenerator.h"
#include "Platform/Locale/Locale.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Outputs/ZTHostHolder.h"
#include "Tessarin/Services/Comparer.h"
#include "Tessarin/Services/ICompareCacher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <unordered_map>
#include <vector>

namespace kvx::test::ComparerTest {

/// The cache a sorting list keeps: every value, name text and value text worked out once.
class CountingCache final : public ICompareCacher
{
public:
    explicit CountingCache(XLocaleInfo *locale)
        : m_locale(locale)
    {}
    bool GetCachedNameText(XChFieldVal *value, QString &out) override
    {
        XVariant stored;
        if (!GetCachedValue(value, stored) || stored.GetKind() != xvText || !m_locale)
            return false;
        auto [at, made] = m_names.try_emplace(value);
        if (made)
            m_locale->FormatName(at->second, stored.GetText(), 15);
        out = at->second;
        return true;
    }
    bool GetCachedValue(XChFieldVal *value, XVariant &out) override
    {
        auto [at, made] = m_values.try_emplace(value);
        if (made) {
            ++reads;
            value->AsDataUnknown()->GetValue(at->second);
        }
        out = at->second;
        return true;
    }
    bool GetCachedValueText(XChFieldVal *value, QString &out) override
    {
        auto [at, made] = m_texts.try_emplace(value);
        if (made) {
            XVariant shown;
            GetCachedValue(value, shown);
            XPtr<XChFieldDef> definition;
            if (value->GetFieldDef(&definition) && CFieldDef::Of(definition.Get()))
                CFieldDef::Of(definition.Get())->FormatValue(shown);
            at->second = shown.GetKind() == xvText ? shown.GetText() : QStringLiteral("\x1f");
        }
        out = at->second;
        return out != QStringLiteral("\x1f");
    }
    int reads = 0;

private:
    XLocaleInfo *m_locale;
    std::unordered_map<XChFieldVal *, XVariant> m_values;
    std::unordered_map<XChFieldVal *, QString> m_names;
    std::unordered_map<XChFieldVal *, QString> m_texts;
};

/// A cache that keeps the comparer's key of each value beside the counting cache's values and
/// texts (names are asked of those).
class KeyCache final : public ICompareCacher
{
public:
    explicit KeyCache(XLocaleInfo *locale)
        : m_texts(locale)
    {}
    bool GetCachedNameText(XChFieldVal *value, QString &out) override
    {
        return m_texts.GetCachedNameText(value, out);
    }
    bool GetCachedValue(XChFieldVal *value, XVariant &out) override
    {
        return m_texts.GetCachedValue(value, out);
    }
    bool GetCachedValueText(XChFieldVal *value, QString &out) override
    {
        return m_texts.GetCachedValueText(value, out);
    }
    const CCompareKey *GetCachedKey(XChFieldVal *value) override
    {
        auto [at, made] = m_keys.try_emplace(value);
        if (made)
            CComparer::MakeCompareKey(value, at->second);
        return &at->second;
    }
    std::size_t Keys() const { return m_keys.size(); }

private:
    CountingCache m_texts;
    std::unordered_map<XChFieldVal *, CCompareKey> m_keys;
};

/// A generated organisation in a project with the host's services, and beside its own fields
/// one field of every further type and digit format.
class ComparerTest : public ::testing::Test
{
protected:
    enum Extra { Name, Phone, Zip, Picture, OldDate, ExtraCount };

    void SetUp() override
    {
        m_project = CProject::MakeProject(&m_host);
        m_project->Attach();
        m_generator = std::make_unique<COrgGenerator>(*m_project, 700);
        ASSERT_EQ(m_generator->Build(), COrgGenerator::EBuild::Built);
        const std::array<std::int32_t, ExtraCount> schemas{0x102, 0x401, 0x201, 0x105, 0x806};
        CDoingScope step(m_project.Get());
        for (std::int32_t schema : schemas) {
            XPtr<XChFieldDef> made;
            m_project->NewFieldDef(&made, -1);
            CFieldDef *field = CFieldDef::Of(made.Get());
            ASSERT_NE(field, nullptr);
            field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
            m_extra.push_back(field);
        }
    }
    void TearDown() override
    {
        m_generator.reset();
        m_project->ClearHistory(true, true);
        m_project->Detach();
    }

    /// Sets `value` of `field` on `box` in one step, as an editor does.
    void Set(CPosition *box, CFieldDef *field, const XVariant &value)
    {
        CDoingScope step(m_project.Get());
        CFieldVal *held = box_field_value::ValueOf(box, field);
        ASSERT_NE(held, nullptr);
        held->SetValue(value);
    }
    XPtr<XChFieldVal> ValueOf(CPosition *box, CFieldDef *field)
    {
        return XPtr<XChFieldVal>(box_field_value::ValueOf(box, field));
    }
    CPosition *Box(int index) const { return m_generator->Boxes()[std::size_t(index)]; }
    static XVariant Text(const QString &text)
    {
        XVariant value;
        value.SetText(text);
        return value;
    }

    CZTHostHolder m_host;
    XPtr<CProject> m_project;
    std::unique_ptr<COrgGenerator> m_generator;
    std::vector<CFieldDef *> m_extra;
};

int sortedSign(XChFieldVal *a, XChFieldVal *b, ICompareCacher *cache = nullptr)
{
    const int r = CComparer::CompareFieldVals(a, b, cache);
    return (r > 0) - (r < 0);
}

TEST_F(ComparerTest, ValuesOfOneFieldCompareAsThePartsOfTheirTypeSay)
{
    CFieldDef *phone = m_extra[Phone];
    CFieldDef *zip = m_extra[Zip];
    CFieldDef *date = m_extra[OldDate];
    CFieldDef *salary = m_generator->Fields().Fields()[COrgFields::salaryField];
    CFieldDef *grade = m_generator->Fields().Fields()[9];
    Set(Box(0), phone, Text(QStringLiteral("+1 (555) 123-45")));
    Set(Box(1), phone, Text(QStringLiteral("155512345")));
    Set(Box(0), zip, Text(QStringLiteral("12345")));
    Set(Box(1), zip, Text(QStringLiteral("2345")));
    XVariant value;
    value.SetMoney(-1);
    Set(Box(2), salary, value);
    value.SetMoney(0);
    Set(Box(3), salary, value);
    value.SetDouble(1.5, xvAmount);
    Set(Box(2), grade, value);
    value.SetDouble(1.50, xvAmount);
    Set(Box(3), grade, value);
    value.SetDate(-700.25); // 1898
    Set(Box(2), date, value);
    value.SetDate(-0.5);
    Set(Box(3), date, value);
    value.SetDate(20000);
    Set(Box(4), date, value);

    struct Case
    {
        const char *what;
        XPtr<XChFieldVal> a, b;
        int expected;
    };
    const std::vector<Case> cases{
        {"phones differing in removed characters", ValueOf(Box(0), phone), ValueOf(Box(1), phone),
         0},
        {"zip 12345 after 2345", ValueOf(Box(0), zip), ValueOf(Box(1), zip), 1},
        {"empty before a value", ValueOf(Box(5), zip), ValueOf(Box(1), zip), -1},
        {"two empty values", ValueOf(Box(5), zip), ValueOf(Box(6), zip), 0},
        {"money -1 before 0", ValueOf(Box(2), salary), ValueOf(Box(3), salary), -1},
        {"amounts 1.5 and 1.50", ValueOf(Box(2), grade), ValueOf(Box(3), grade), 0},
        {"1898 before 1899-12-29 12:00", ValueOf(Box(2), date), ValueOf(Box(3), date), -1},
        {"1899 before 1954", ValueOf(Box(3), date), ValueOf(Box(4), date), -1},
        {"a missing value", XPtr<XChFieldVal>(), ValueOf(Box(4), date), 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sortedSign(c.a.Get(), c.b.Get()), c.expected) << c.what;
        EXPECT_EQ(sortedSign(c.b.Get(), c.a.Get()), -c.expected) << c.what;
    }
}

// Values of different field types or type words do not compare equal, as a plain reading of
// one value per kind would have them: they rank by type and type word, else a sort meeting
// several kinds has no strict weak order.
TEST_F(ComparerTest, ValuesOfDifferentKindsRankByTypeAndTypeWord)
{
    Set(Box(0), m_extra[Phone], Text(QStringLiteral("555")));
    Set(Box(0), m_extra[Zip], Text(QStringLiteral("555")));
    const auto &fields = m_generator->Fields().Fields();
    XPtr<XChFieldVal> text = ValueOf(Box(0), fields[1]);
    XPtr<XChFieldVal> money = ValueOf(Box(0), fields[COrgFields::salaryField]);
    XPtr<XChFieldVal> phone = ValueOf(Box(0), m_extra[Phone]);
    XPtr<XChFieldVal> zip = ValueOf(Box(0), m_extra[Zip]);
    EXPECT_EQ(sortedSign(text.Get(), money.Get()), -1);
    EXPECT_EQ(sortedSign(money.Get(), text.Get()), 1);
    EXPECT_EQ(sortedSign(zip.Get(), phone.Get()), -1);
    EXPECT_EQ(sortedSign(phone.Get(), zip.Get()), 1);
    EXPECT_EQ(sortedSign(text.Get(), zip.Get()), -1);
}

TEST_F(ComparerTest, PhoneTextsArePreparedAndPadded)
{
    QString a = QStringLiteral("+49 (89) 12-34");
    CComparer::PreparePhoneStringToCompare(a);
    EXPECT_EQ(a, QStringLiteral("49891234"));
    QString b = QStringLiteral("(1) 2");
    QString c = QStringLiteral("345");
    CComparer::PreparePhoneStringsToCompare(b, c);
    EXPECT_EQ(b, QStringLiteral("012"));
    EXPECT_EQ(c, QStringLiteral("345"));
    for (int count : {0, -3}) {
        QString kept = QStringLiteral("7");
        CComparer::AddLeadingZeros(kept, count);
        EXPECT_EQ(kept, QStringLiteral("7"));
    }
    CComparer::AddLeadingZeros(c, 2);
    EXPECT_EQ(c, QStringLiteral("00345"));
}

TEST_F(ComparerTest, FieldsAreFoundByTheirExactNameAndGiveTheirKeyText)
{
    zt::platform::setUserDefaultLCID(1033);
    CPosition *box = Box(0);
    XChField *surname = nullptr;
    ASSERT_TRUE(CComparer::GetFieldByName(&surname, box, QStringLiteral("Surname")));
    XChField *wrongCase = nullptr;
    EXPECT_FALSE(CComparer::GetFieldByName(&wrongCase, box, QStringLiteral("surname")));
    EXPECT_EQ(wrongCase, nullptr);
    EXPECT_FALSE(CComparer::GetFieldByName(&wrongCase, box, QString()));
    QString text;
    EXPECT_TRUE(CComparer::GetFieldText(text, surname));
    XVariant stored;
    box_field_value::ValueOf(box, m_generator->Fields().Fields()[1])->GetValue(stored);
    EXPECT_EQ(text, stored.GetText());
    surname->Release();

    XVariant big;
    big.SetDouble(1234567.0, xvAmount);
    Set(box, m_generator->Fields().Fields()[9], big);
    XChField *grade = nullptr;
    ASSERT_TRUE(CComparer::GetFieldByName(&grade, box, QStringLiteral("Grade")));
    EXPECT_TRUE(CComparer::GetFieldText(text, grade));
    XVariant shown(big);
    m_generator->Fields().Fields()[9]->FormatValue(shown);
    ASSERT_TRUE(shown.GetText().contains(u',')) << shown.GetText().toStdString();
    EXPECT_EQ(text, QString(shown.GetText()).remove(u','));
    grade->Release();

    // A name's lines joined by one space; the field reached by its definition, as the box
    // lists it.
    Set(box, m_extra[Name], Text(QStringLiteral("Ann\r\nLee\nHill")));
    XPtr<XObj> found;
    ASSERT_TRUE(box->FindField(m_extra[Name]->CDataTNamed::GetId(), &found));
    XChField *name = CFieldFmt::Of(found.Get());
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(CComparer::GetFieldText(text, name));
    EXPECT_EQ(text, QStringLiteral("Ann Lee Hill"));

    EXPECT_EQ(CComparer::CompareFields(Box(0), Box(1), QStringLiteral("employee number")), 0);
    EXPECT_EQ(CComparer::CompareFields(Box(0), Box(1), QStringLiteral("Employee number")),
              -CComparer::CompareFields(Box(1), Box(0), QStringLiteral("Employee number")));
    EXPECT_LT(CComparer::CompareFields(Box(0), Box(1), QStringLiteral("Employee number")), 0);
    zt::platform::setUserDefaultLCID(0);
}

TEST_F(ComparerTest, APicturesKeyTextIsWhereItIsOrThatTheChartKeepsIt)
{
    QByteArray bytes(64, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + 1);
    bytes[0] = char(0xFF); // a raw picture
    XPtr<kvxpu::IPUPicture> kept;
    ASSERT_TRUE(m_project->Services().Pictures().GetPictureForData(
        &kept, 4, std::uint32_t(bytes.size()), bytes.constData(), QString()));
    XPtr<kvxpu::IPUPicture> file;
    ASSERT_TRUE(m_project->Services().Pictures().GetPictureForFile(
        &file, QStringLiteral("/srv/photos/ann.png"), 1));
    XPtr<kvxpu::IPUPicture> address;
    ASSERT_TRUE(m_project->Services().Pictures().GetPictureForFile(
        &address, QStringLiteral("https://example.org/ann.png"), 2));
    struct Case
    {
        kvxpu::IPUPicture *picture;
        const char *text;
    };
    const Case cases[] = {{kept.Get(), "EMBEDDED"},
                          {file.Get(), "/srv/photos/ann.png"},
                          {address.Get(), "https://example.org/ann.png"},
                          {nullptr, ""}};
    CPosition *box = Box(2);
    for (const Case &c : cases) {
        XVariant value;
        if (c.picture)
            value.SetObject(static_cast<XObj *>(c.picture));
        Set(box, m_extra[Picture], value);
        XPtr<XObj> found;
        ASSERT_TRUE(box->FindField(m_extra[Picture]->CDataTNamed::GetId(), &found));
        XChField *field = CFieldFmt::Of(found.Get());
        ASSERT_NE(field, nullptr);
        QString text = QStringLiteral("stale");
        EXPECT_EQ(CComparer::GetFieldText(text, field), *c.text != 0) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
}

TEST_F(ComparerTest, TenThousandMixedValuesSortIntoOneStrictWeakOrderWithAndWithoutCache)
{
    std::mt19937 random(121);
    std::vector<CFieldDef *> fields = m_generator->Fields().Fields();
    fields.insert(fields.end(), m_extra.begin(), m_extra.end());
    const std::array<const char *, 6> phones{"+1 555 12", "(0)555-12",        "55512",
                                             "12",        "+44 20 7946 0000", ""};
    const int boxes = static_cast<int>(m_generator->Boxes().size());
    {
        CDoingScope step(m_project.Get());
        for (int i = 0; i < boxes; ++i) {
            CPosition *box = Box(i);
            XVariant value;
            if (i % 3) {
                value.SetText(QStringLiteral("Name %1\r\nLine").arg(i % 97));
                box_field_value::ValueOf(box, m_extra[Name])->SetValue(value);
            }
            value.SetText(QString::fromLatin1(phones[std::size_t(i) % phones.size()]));
            box_field_value::ValueOf(box, m_extra[Phone])->SetValue(value);
            value.SetText(QString::number(i * 37 % 100000));
            box_field_value::ValueOf(box, m_extra[Zip])->SetValue(value);
            if (i % 4) {
                value.SetDate(std::uniform_real_distribution<double>(-3000, 3000)(random));
                box_field_value::ValueOf(box, m_extra[OldDate])->SetValue(value);
            }
        }
    }
    std::vector<XPtr<XChFieldVal>> held;
    std::vector<XChFieldVal *> values;
    for (int i = 0; values.size() < 10000; ++i) {
        CPosition *box = Box(i % boxes);
        CFieldDef *field = fields[std::size_t(i / boxes + i) % fields.size()];
        held.emplace_back(box_field_value::ValueOf(box, field));
        if (held.back())
            values.push_back(held.back().Get());
    }
    std::vector<XChFieldVal *> plain = values;
    std::vector<XChFieldVal *> cached = values;
    std::sort(plain.begin(), plain.end(),
              [](XChFieldVal *a, XChFieldVal *b) { return CComparer::CompareFieldVals(a, b) < 0; });
    CountingCache cache(m_host.getLocaleInfo());
    std::sort(cached.begin(), cached.end(), [&](XChFieldVal *a, XChFieldVal *b) {
        return CComparer::CompareFieldVals(a, b, &cache) < 0;
    });
    EXPECT_LE(cache.reads, 10000);
    std::vector<XChFieldVal *> keyed = values;
    KeyCache keys(m_host.getLocaleInfo());
    std::sort(keyed.begin(), keyed.end(), [&](XChFieldVal *a, XChFieldVal *b) {
        return CComparer::CompareFieldVals(a, b, &keys) < 0;
    });
    EXPECT_EQ(keys.Keys(), values.size());
    std::set<int> types;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(sortedSign(plain[i], cached[i]), 0) << i;
        ASSERT_EQ(sortedSign(plain[i], keyed[i]), 0) << i;
        ASSERT_EQ(sortedSign(plain[i], keyed[i], &keys), 0) << i;
        types.insert(plain[i]->GetType());
        if (i) {
            ASSERT_LE(sortedSign(plain[i - 1], plain[i]), 0) << i;
        }
    }
    EXPECT_EQ(types.size(), 6u);
    // A strict weak order on a sorted list: every earlier value sorts before or equal to every
    // later one, equal exactly within one run of equal neighbours. Checked on every 25th.
    std::vector<XChFieldVal *> sample;
    std::vector<int> run;
    for (std::size_t i = 0; i < plain.size(); i += 25) {
        const bool same = !sample.empty() && sortedSign(sample.back(), plain[i]) == 0;
        run.push_back(sample.empty() ? 0 : run.back() + (same ? 0 : 1));
        sample.push_back(plain[i]);
    }
    for (std::size_t i = 0; i < sample.size(); ++i)
        for (std::size_t j = i; j < sample.size(); ++j) {
            const int expected = run[i] == run[j] ? 0 : -1;
            ASSERT_EQ(sortedSign(sample[i], sample[j]), expected) << i << ' ' << j;
            ASSERT_EQ(sortedSign(sample[j], sample[i]), -expected) << i << ' ' << j;
            ASSERT_EQ(sortedSign(sample[i], sample[j], &keys), expected) << i << ' ' << j;
            ASSERT_EQ(sortedSign(sample[j], sample[i], &keys), -expected) << i << ' ' << j;
        }
}

} // namespace kvx::test::ComparerTest
