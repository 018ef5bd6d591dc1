#include "Corvalin/Formulas/FormulaTexts.h"

#include "Platform/CodePage/CodePage.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>

namespace kvxutils::formula_texts {

namespace formula_texts_detail {

/// The number of a code page from its name ("windows-1254" is 1254; 0 when it has none).
unsigned CodePageNumber(const QString &name)
{
    const qsizetype dash = name.lastIndexOf(u'-');
    bool ok = false;
    const unsigned number = name.mid(dash + 1).toUInt(&ok);
    return ok ? number : 0;
}

QString MapCase(const QString &text, bool upper)
{
    if (text.isEmpty())
        return text;
    const char *locale = CaseLocaleOf(CodePageNumber(zt::platform::ansiCodePage()));
    const auto *source = reinterpret_cast<const UChar *>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    // Case mapping may lengthen a text (German sharp s becomes SS): ask for the size first.
    QString out;
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = upper ? u_strToUpper(nullptr, 0, source, length, locale, &status)
                           : u_strToLower(nullptr, 0, source, length, locale, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return text;
    out.resize(needed);
    status = U_ZERO_ERROR;
    auto *target = reinterpret_cast<UChar *>(out.data());
    needed = upper ? u_strToUpper(target, needed, source, length, locale, &status)
                   : u_strToLower(target, needed, source, length, locale, &status);
    if (U_FAILURE(status))
        return text;
    out.resize(needed);
    return out;
}

/// A count read as a number: rounded half up, then limited to 1 .. `length`.
qsizetype Limited(double count, qsizetype length)
{
    double rounded = std::floor(count + 0.5);
    if (!std::isfinite(rounded))
        rounded = rounded > 0 ? static_cast<double>(length) : 1.0;
    rounded = std::clamp(rounded, 1.0, static_cast<double>(std::max<qsizetype>(length, 1)));
    return static_cast<qsizetype>(rounded);
}

} // namespace formula_texts_detail

const char *CaseLocaleOf(unsigned codePage)
{
    switch (codePage) {
    case 1254:
    case 857:
        return "tr";
    case 1253:
    case 737:
        return "el";
    case 1257:
    case 775:
        return "lt";
    case 1251:
    case 866:
        return "ru";
    case 1250:
    case 852:
        return "pl";
    default:
        return "";
    }
}

QString UpperCase(const QString &text)
{
    return formula_texts_detail::MapCase(text, true);
}

QString LowerCase(const QString &text)
{
    return formula_texts_detail::MapCase(text, false);
}

QString Trimmed(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar each : text) {
        if (u_isUWhiteSpace(each.unicode())) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out.append(u' ');
        blank = false;
        out.append(each);
    }
    return out;
}

QString LeftPart(const QString &text, double count)
{
    return text.left(formula_texts_detail::Limited(count, text.size()));
}

QString TextFrom(const QString &text, double start)
{
    return text.mid(formula_texts_detail::Limited(start, text.size()) - 1);
}

QString RightPart(const QString &text, double count)
{
    return text.right(formula_texts_detail::Limited(count, text.size()));
}

} // namespace kvxutils::formula_texts
