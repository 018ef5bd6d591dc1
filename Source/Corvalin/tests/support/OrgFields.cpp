#include "OrgFields.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvx::test {

namespace org_fields {

enum class EDraw {
    FirstName,
    Surname,
    Title,
    Department,
    Place,
    Mail,
    Phone,
    Number,
    Grade,
    Money,
    Date,
    FullName,    ///< the designed form's first name and surname in one
    VariedTitle, ///< the designed form's titles, from three letters to a long line
    Picture,     ///< given by the generator to a few persons, never drawn here
};

struct FieldSpec
{
    const char16_t *name;
    int type; ///< the value type of the schema's low byte
    int category;
    EDraw draw;
};

// Every field a person of a generated organisation may hold, the first ten on every person.
constexpr std::array<FieldSpec, COrgFields::fieldCount> fieldSpecs{{
    {u"First name", CFieldValueText::ftText, 1, EDraw::FirstName},
    {u"Surname", CFieldValueText::ftText, 1, EDraw::Surname},
    {u"Title", CFieldValueText::ftText, 1, EDraw::Title},
    {u"Department", CFieldValueText::ftText, 1, EDraw::Department},
    {u"Location", CFieldValueText::ftText, 1, EDraw::Place},
    {u"E-mail", CFieldValueText::ftText, 1, EDraw::Mail},
    {u"Phone", CFieldValueText::ftText, 1, EDraw::Phone},
    {u"Employee number", CFieldValueText::ftAmount, 9, EDraw::Number},
    {u"Start date", CFieldValueText::ftDate, 8, EDraw::Date},
    {u"Grade", CFieldValueText::ftAmount, 9, EDraw::Grade},
    {u"Salary", CFieldValueText::ftMoney, 2, EDraw::Money},
    {u"Bonus", CFieldValueText::ftMoney, 2, EDraw::Money},
    {u"Budget", CFieldValueText::ftMoney, 2, EDraw::Money},
    {u"Birth date", CFieldValueText::ftDate, 8, EDraw::Date},
    {u"Review date", CFieldValueText::ftDate, 8, EDraw::Date},
    {u"Cost centre", CFieldValueText::ftAmount, 9, EDraw::Number},
    {u"Building", CFieldValueText::ftText, 1, EDraw::Place},
    {u"Mobile", CFieldValueText::ftText, 1, EDraw::Phone},
    {u"Head count", CFieldValueText::ftAmount, 9, EDraw::Grade},
    {u"Team", CFieldValueText::ftText, 1, EDraw::Department},
}};

// The designed form's fields after its "Name" and "Title": the plain form's from "Department"
// on, then the picture field.
constexpr std::size_t designedFirstPlain = 3;
constexpr FieldSpec designedPicture{u"Photo", CFieldValueText::ftPicture, 1, EDraw::Picture};
constexpr std::size_t designedSpecCount = COrgFields::fieldCount - 2;

constexpr const FieldSpec &designedSpec(std::size_t at)
{
    return at + designedFirstPlain < fieldSpecs.size() ? fieldSpecs[at + designedFirstPlain]
                                                        : designedPicture;
}
static_assert(designedSpecCount == fieldSpecs.size() - designedFirstPlain + 1,
              "the designed form has the plain form's fields from Department, and a picture");

/// How the designed form draws field `index`: its full name and title, then its own table.
EDraw designedDraw(int index)
{
    if (index == COrgFields::designedNameField)
        return EDraw::FullName;
    if (index == COrgFields::designedTitleField)
        return EDraw::VariedTitle;
    return designedSpec(static_cast<std::size_t>(index - 2)).draw;
}

// Names and titles of the designed form, short and long: some fit a box on one line, some
// wrap, and the longest are cut in a box of a fixed size.
constexpr std::array<const char16_t *, 16> variedFirstNames{
    u"Al",           u"Eva",         u"Ida",  u"Anna",        u"Ben",
    u"Jonas",        u"Karin",       u"Mira", u"Felix",       u"Greta",
    u"Olga",         u"Maximiliane", u"Paul", u"Bartholomew", u"Anna-Katharina",
    u"Jean-Baptiste"};
constexpr std::array<const char16_t *, 16> variedSurnames{u"Li",
                                                          u"Ng",
                                                          u"Berg",
                                                          u"Falk",
                                                          u"Adler",
                                                          u"Keller",
                                                          u"Sandberg",
                                                          u"Iversen",
                                                          u"Nagel",
                                                          u"Moser",
                                                          u"Vandenberghe",
                                                          u"Papadopoulos",
                                                          u"Eckert",
                                                          u"Wojciechowski",
                                                          u"Oberhauser-Lindqvist",
                                                          u"Castellanos-Rivera"};
constexpr std::array<const char16_t *, 16> variedTitles{
    u"CEO",
    u"Analyst",
    u"Engineer",
    u"Designer",
    u"Team lead",
    u"Accountant",
    u"Manager",
    u"Assistant",
    u"Legal counsel",
    u"Director of Finance",
    u"Production planner",
    u"Senior software engineer",
    u"Head of customer relations",
    u"Regional sales and marketing coordinator",
    u"Vice president of international business development",
    u"Chief operating officer and deputy director"};

constexpr std::array<const char16_t *, 16> firstNames{
    u"Anna", u"Ben",   u"Clara", u"David", u"Eva",  u"Felix", u"Greta", u"Hugo",
    u"Ida",  u"Jonas", u"Karin", u"Lukas", u"Mira", u"Nils",  u"Olga",  u"Paul"};
constexpr std::array<const char16_t *, 16> surnames{
    u"Adler",   u"Berg",   u"Claes",  u"Dorn", u"Eckert", u"Falk",  u"Graf",  u"Haas",
    u"Iversen", u"Jansen", u"Keller", u"Lund", u"Moser",  u"Nagel", u"Ostby", u"Sandberg"};
constexpr std::array<const char16_t *, 8> titles{u"Director",   u"Manager",  u"Team lead",
                                                 u"Engineer",   u"Analyst",  u"Designer",
                                                 u"Accountant", u"Assistant"};
constexpr std::array<const char16_t *, 8> departments{u"Finance",    u"Sales",     u"Research",
                                                      u"Production", u"Logistics", u"Legal",
                                                      u"Marketing",  u"Services"};
constexpr std::array<const char16_t *, 6> places{u"North", u"South",   u"East",
                                                 u"West",  u"Harbour", u"Central"};

template <std::size_t N>
const char16_t *pick(const std::array<const char16_t *, N> &list, std::mt19937 &random)
{
    return list[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

/// `lead`, the decimal digits of `number` (not negative) and `tail` as one text into `out`: the
/// texts QString::arg made, without its parsing of the pattern at every value.
void setNumberedText(std::u16string_view lead, int number, std::u16string_view tail, XVariant &out)
{
    char16_t digits[12];
    std::size_t count = 0;
    auto rest = static_cast<unsigned>(number < 0 ? 0 : number);
    do {
        digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest);
    char16_t text[64];
    std::size_t at = lead.copy(text, lead.size());
    while (count)
        text[at++] = digits[--count];
    at += tail.copy(text + at, tail.size());
    out.SetText(text, static_cast<std::uint32_t>(at));
}

CFieldDef *newField(CProject &project, const FieldSpec &spec);
void drawAs(EDraw draw, int person, std::mt19937 &random, XVariant &out);

} // namespace org_fields

bool COrgFields::Make(CProject &project)
{
    m_fields.clear();
    m_designed = false;
    for (const org_fields::FieldSpec &spec : org_fields::fieldSpecs) {
        CFieldDef *field = org_fields::newField(project, spec);
        if (!field)
            return false;
        m_fields.push_back(field);
    }
    return true;
}

bool COrgFields::MakeDesigned(CProject &project, CFieldDef *name, CFieldDef *title)
{
    m_fields.clear();
    m_designed = true;
    if (!name || !title)
        return false;
    m_fields.push_back(name);
    m_fields.push_back(title);
    for (std::size_t at = 0; at < org_fields::designedSpecCount; ++at) {
        CFieldDef *field = org_fields::newField(project, org_fields::designedSpec(at));
        if (!field)
            return false;
        m_fields.push_back(field);
    }
    return true;
}

void COrgFields::DrawDesignedValue(int index, int person, std::mt19937 &random, XVariant &out)
{
    org_fields::drawAs(org_fields::designedDraw(index), person, random, out);
}

void COrgFields::DrawValue(int index, int person, std::mt19937 &random, XVariant &out)
{
    org_fields::drawAs(org_fields::fieldSpecs[static_cast<std::size_t>(index)].draw, person, random,
                       out);
}

namespace org_fields {

CFieldDef *newField(CProject &project, const FieldSpec &spec)
{
    XPtr<XChFieldDef> made;
    project.NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    if (!field)
        return nullptr;
    const std::int32_t schema = (spec.category << 8) | spec.type;
    field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    XVariant name;
    name.SetText(spec.name);
    field->SetValue(name);
    return field;
}

void drawAs(EDraw draw, int person, std::mt19937 &random, XVariant &out)
{
    namespace of = org_fields;
    switch (draw) {
    case of::EDraw::FirstName:
        out.SetText(of::pick(of::firstNames, random));
        return;
    case of::EDraw::Surname:
        out.SetText(of::pick(of::surnames, random));
        return;
    case of::EDraw::Title:
        out.SetText(of::pick(of::titles, random));
        return;
    case of::EDraw::Department:
        out.SetText(of::pick(of::departments, random));
        return;
    case of::EDraw::Place:
        out.SetText(of::pick(of::places, random));
        return;
    case of::EDraw::Mail:
        of::setNumberedText(u"person", person, u"@example.org", out);
        return;
    case of::EDraw::Phone:
        of::setNumberedText(u"+1 555 ", std::uniform_int_distribution<int>(1000, 9999)(random), u"",
                            out);
        return;
    case of::EDraw::Number:
        out.SetDouble(person, xvAmount);
        return;
    case of::EDraw::Grade:
        out.SetDouble(std::uniform_int_distribution<int>(1, 12)(random), xvAmount);
        return;
    case of::EDraw::Money:
        // Ten-thousandths of a unit: 20,000 to 200,000.
        out.SetMoney(std::int64_t{10000} *
                     std::uniform_int_distribution<std::int64_t>(20000, 200000)(random));
        return;
    case of::EDraw::Date:
        // 1970 to 2025.
        out.SetDate(std::uniform_int_distribution<int>(25569, 45658)(random));
        return;
    case of::EDraw::FullName: {
        const std::u16string first = of::pick(of::variedFirstNames, random);
        out.SetText(QString::fromStdU16String(first + u' ' + of::pick(of::variedSurnames, random)));
        return;
    }
    case of::EDraw::VariedTitle:
        out.SetText(of::pick(of::variedTitles, random));
        return;
    case of::EDraw::Picture:
        out.Clear();
        return;
    }
}

} // namespace org_fields

} // namespace kvx::test
