#include "Corvalin/ChartLegacy/LegacyFormula.h"

#include <array>

namespace ZTX {

namespace {

using kvx::ThreeLetterCode;

constexpr unsigned char formulaFieldMark = 1;
constexpr unsigned char formulaNoField = 0xFF;

constexpr std::array<std::int32_t, 11> legacyFunctionCodes = {
    ThreeLetterCode("sum"), ThreeLetterCode("amt"), ThreeLetterCode("avg"),
    ThreeLetterCode("cmp"), ThreeLetterCode("cnt"), ThreeLetterCode("fot"),
    ThreeLetterCode("max"), ThreeLetterCode("min"), ThreeLetterCode("prd"),
    ThreeLetterCode("std"), ThreeLetterCode("var"),
};

constexpr std::array<std::int32_t, 11> legacyRangeCodes = {
    ThreeLetterCode("all"), ThreeLetterCode("ame"), ThreeLetterCode("ami"),
    ThreeLetterCode("bre"), ThreeLetterCode("brn"), ThreeLetterCode("lvl"),
    ThreeLetterCode("mgr"), ThreeLetterCode("sib"), ThreeLetterCode("sub"),
    ThreeLetterCode("sui"), ThreeLetterCode("top"),
};

template <std::size_t N>
bool legacyCodeKnown(const std::array<std::int32_t, N> &codes, std::int32_t code)
{
    for (std::int32_t known : codes) {
        if (known == code)
            return true;
    }
    return false;
}

unsigned char legacyLower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

/// The three letters at `text`, lower-cased and packed.
std::int32_t legacyLetters(const unsigned char *text)
{
    return std::int32_t(legacyLower(text[0])) << 16 | std::int32_t(legacyLower(text[1])) << 8 |
           std::int32_t(legacyLower(text[2]));
}

/// A position in a formula text: the bytes not yet taken.
struct CFormulaCursor
{
    const unsigned char *text;
    int length;
    int at = 0;

    int left() const { return length - at; }
    bool next(unsigned char expected) const { return at < length && text[at] == expected; }
    void skipSpaces()
    {
        while (at < length && text[at] == ' ')
            ++at;
    }
};

} // namespace

CZtxForm::CZtxForm(const char *data, int length)
{
    m_members = 0;
    m_function = 0;
    m_scope = 0;
    m_argKind = 0;
    m_argValue = 0.0;
    m_lower = lowestValue;
    m_upper = highestValue;
    ParseLegacyFormula(data ? data + 5 : nullptr, data ? length - 5 : -1);
    if (m_function == 0 || m_function == ThreeLetterCode("cnt"))
        m_fieldIndex = -1;
}

void CZtxForm::ParseLegacyFormula(const char *text, int length)
{
    m_function = 0;
    if (length < 0 || !text)
        return;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    CFormulaCursor cursor{bytes, length};
    cursor.skipSpaces();
    if (!cursor.next(formulaFieldMark)) {
        parseAggregate(bytes + cursor.at, cursor.left());
        return;
    }
    // The fraction form: the field of the part, a slash, then the total. The total is an
    // aggregate, never another fraction: one level only, whatever the text nests.
    if (cursor.left() < 2 || bytes[cursor.at + 1] == formulaNoField)
        return;
    const int part = bytes[cursor.at + 1];
    cursor.at += 2;
    cursor.skipSpaces();
    if (!cursor.next('/'))
        return;
    ++cursor.at;
    CFormulaCursor total{bytes + cursor.at, cursor.left()};
    total.skipSpaces();
    if (total.next(formulaFieldMark))
        return;
    parseAggregate(bytes + cursor.at, cursor.left());
    if (part == m_fieldIndex && m_function == ThreeLetterCode("sum"))
        m_function = ThreeLetterCode("fot");
}

bool CZtxForm::parseAggregate(const unsigned char *text, int length)
{
    CFormulaCursor cursor{text, length};
    cursor.skipSpaces();
    if (!cursor.next('@'))
        return false;
    ++cursor.at;
    cursor.skipSpaces();
    std::int32_t function = 0;
    if (cursor.left() >= 3) {
        function = legacyLetters(text + cursor.at);
        if (!legacyCodeKnown(legacyFunctionCodes, function))
            return false;
        if (function == ThreeLetterCode("amt"))
            function = ThreeLetterCode("sum");
        cursor.at += 3;
    }
    cursor.skipSpaces();
    if (!cursor.next('('))
        return false;
    ++cursor.at;
    cursor.skipSpaces();
    std::int32_t range = 0;
    if (cursor.left() > 2) {
        range = legacyLetters(text + cursor.at);
        if (!legacyCodeKnown(legacyRangeCodes, range))
            return false;
        cursor.at += 3;
    }
    cursor.skipSpaces();
    if (cursor.left() <= 0)
        return false;
    if (!(function == ThreeLetterCode("cnt") && cursor.next(')'))) {
        if (!cursor.next(','))
            return false;
        ++cursor.at;
        cursor.skipSpaces();
        if (!cursor.next(formulaFieldMark) || cursor.left() < 2)
            return false;
        m_fieldIndex = text[cursor.at + 1];
        cursor.at += 2;
        if (m_fieldIndex == 0) {
            // A reference to field 0 ends the text as far as the older writers went.
            m_function = function;
            m_scope = range;
            return true;
        }
        cursor.skipSpaces();
    }
    if (!cursor.next(')'))
        return false;
    ++cursor.at;
    cursor.skipSpaces();
    if (cursor.left() > 0 && text[cursor.at] != 0)
        return false;
    m_function = function;
    m_scope = range;
    return true;
}

} // namespace ZTX
