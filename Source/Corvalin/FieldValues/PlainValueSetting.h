#pragma once

// What setting a value of a kind that needs no parsing stores in a field: the one conversion a
// value object's SetValue (with the records it writes) and a holder that keeps its values in a
// table (CFieldVal::TableSettingFor) share, so that both keep the same value.

#include <QString>
#include <QStringView>

namespace kvx {

class XVariant;

namespace plain_value_setting {

/// What a field does with a value given to it.
enum class EPlainSetting {
    Store,        ///< `out` is the value to store (a text as a text record keeps it)
    Clear,        ///< the field becomes empty
    Keep,         ///< the stored value stays (a date given a kind it takes nothing from)
    NeedsParsing, ///< a text to parse into money, an amount or a date; a picture; other types
};

/// What a field of `fieldType` (a field definition's schema, low byte) does with `given`. With
/// `outIsGiven`, a text stored as it was given (no tabs) is not copied into `out`: `out` stays
/// empty and `*outIsGiven` says that `given` is the value to store.
EPlainSetting SettingFor(int fieldType, const XVariant &given, XVariant &out,
                         bool *outIsGiven = nullptr);
/// The text a text or name field keeps of `text` into `out`: its tabs widened (`widened`
/// holds the copy when there were any). False for blanks and tabs only: the field clears.
bool KeptText(QStringView text, QString &widened, QStringView &out);
/// The kind a number keeps on a field of `fieldType`: that of the number kept now
/// (`currentKind` an amount or a date), else the field's own (a date, or an amount).
int NumberKindFor(int currentKind, int fieldType);

} // namespace plain_value_setting
} // namespace kvx
