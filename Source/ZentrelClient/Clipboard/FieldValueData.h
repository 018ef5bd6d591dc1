#pragma once
// CFieldValueData: one field's value of a box offered to other programs and to other parts of
// the system, for the field tools' clipboard commands: whether a field is empty, its value in
// every form it has (a text field's display text as plain and rich text in the field's text
// style; money formatted by the definition's money format with the user's monetary
// separators; an amount formatted; a date as the double in the date format beside its display
// text; a picture's picture), and the clearing of its value as one step.

#include <QtCore/QString>

class QByteArray;
class QMimeData;

namespace kvx {

class CZTField;
class CZTModel;

class CFieldValueData
{
public:
    /// The date format's name; its data is the 8-byte double of the date (days since
    /// 30 December 1899), little-endian.
    static constexpr const char *kDateTimeFormatName = "CF_Zentrel5.DateTime";
    /// Its MIME type (registered on the first request).
    static const QString &DateTimeFormat();
    /// The date `bytes` hold in the date format: exactly 8 bytes, a finite day number of the
    /// years 100 to 9999. False, with `out` untouched, for anything else.
    static bool DateFromBytes(const QByteArray &bytes, double &out);
    /// The date `data` offers in the date format; false without a readable one.
    static bool ReadDate(const QMimeData *data, double &out);

    /// No field, no model field, a picture without an image, or no display text.
    static bool IsFieldEmpty(CZTField *field);
    /// The field's value offered through `source` (see above); false, offering nothing
    /// usable, for a missing source or field, a value of another kind than the field's type
    /// asks, a type outside 1 to 6 or an empty text.
    static bool FillFieldData(QMimeData *source, CZTField *field);
    /// Money formatted by `field`'s definition's money format with its separators replaced by
    /// the user's monetary ones (each at most 3 characters); the display text without such a
    /// format. Empty for a value that is no money.
    static QString MoneyText(CZTField *field);
    /// Clears the field's value in one step "Delete field" of `model` (joining an open step);
    /// a definition that copies its value style's text with the value has that text emptied
    /// in the same step. False for a formula field, a field without a value, or a refusal.
    static bool RemoveFieldValue(CZTModel *model, CZTField *field, void *view);

private:
    static bool PutDate(QMimeData &source, double date);
};

} // namespace kvx
