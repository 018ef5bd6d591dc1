#pragma once
// CProfileValueEntry: reads the text a user typed into a profile cell as a value of the
// cell's field, by the field's type: texts and names as they are, money and amounts in the
// field's own format, dates in the host's locale. A text that does not read as the type is
// refused, and the field keeps its value; an empty text clears a money, amount or date field.

#include <QtCore/QString>

namespace kvx {

class XChFieldDef;
class XIFHolder;
class XVariant;

class CProfileValueEntry
{
public:
    enum class EEntry : int {
        Read,       ///< the text is the value in `out`
        NotMoney,   ///< a money field's text is no sum of money
        NotAmount,  ///< an amount field's text is no number
        NotDate,    ///< a date field's text is no date
        NotWritten, ///< the type (a picture, none) takes no typed text
    };

    /// The value `text` stands for in a field of `fieldType` (1 text, 2 name, 3 money,
    /// 4 amount, 5 picture, 6 date); `definition` (may be null) gives the money and amount
    /// formats, `host` (may be null) the locale's date forms.
    static EEntry Read(const QString &text, int fieldType, XChFieldDef *definition,
                       XIFHolder *host, XVariant &out);
};

} // namespace kvx
