#pragma once

// CComparer: the one order of field values that every list sorting persons or boxes by a
// field takes, and the text of a field as a sort or table key. Values rank first by field
// type and by type word (the type and its format), so values of several kinds sort into one
// strict weak order; within one kind, empty values come first, then texts by the user
// locale's collation (digit-string formats padded to equal length first), money, amounts and
// dates by their value. Static operations only, no state.

#include <QtCore/QString>

#include <vector>

namespace kvx {

class ICompareCacher;
struct CCompareKey;
class XChField;
class XChFieldVal;
class XChPosition;

class CComparer
{
public:
    CComparer() = delete;

    /// Negative when `first` sorts before `second`, 0 when they are equal, positive after;
    /// 0 when either is missing. `cache` (may be null) gives values and texts worked out once.
    static int CompareFieldVals(XChFieldVal *first, XChFieldVal *second,
                                ICompareCacher *cache = nullptr);
    /// What a cache keeps of `value` for CompareFieldVals (see ICompareCacher::GetCachedKey);
    /// an empty key without a value.
    static void MakeCompareKey(XChFieldVal *value, CCompareKey &key);

    /// The fields' values compared without a cache; 0 when either field or value is missing.
    static int CompareFields(XChField *first, XChField *second);
    /// The fields named `name` of both boxes compared; 0 when a box, the name or a field is
    /// missing.
    static int CompareFields(XChPosition *first, XChPosition *second, const QString &name);
    /// The box's first field whose name is `name` (case-sensitive) into `out`, one reference
    /// held for the caller; false when there is none or an argument is missing.
    static bool GetFieldByName(XChField **out, XChPosition *box, const QString &name);
    /// The identifiers of the field definitions of the box's project named `name`
    /// (case-sensitive), in the project's order; none when there is none.
    static std::vector<long> FieldDefIdsByName(XChPosition *box, const QString &name);
    /// The box's field of the first of the definitions `defIds` it has into `out`, one
    /// reference held for the caller; false when it has none. With FieldDefIdsByName it finds
    /// what GetFieldByName finds, the names looked up once for many boxes.
    static bool GetFieldByIds(XChField **out, XChPosition *box, const std::vector<long> &defIds);
    /// The field's text as a sort or table key into `out`; true when it is not empty.
    static bool GetFieldText(QString &out, XChField *field);
    /// The same text of a field's value, the field's type given (the low byte of its
    /// definition's schema); false for no value.
    static bool GetValueText(QString &out, XChFieldVal *value, int type);

    /// Removes every "-", "+", "(", ")" and " " from `text`.
    static void PreparePhoneStringToCompare(QString &text);
    /// Prepares both texts, then pads the shorter with leading zeros to the longer's length.
    static void PreparePhoneStringsToCompare(QString &first, QString &second);
    /// Puts `count` zeros in front of `text`; nothing for a count of 0 or less.
    static void AddLeadingZeros(QString &text, int count);
};

} // namespace kvx
