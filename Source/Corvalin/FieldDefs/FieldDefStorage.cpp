// The stored form of a field definition: the objects its records name, written first, and its
// records, in the order a reader needs them (schema and owner first, the function before the
// value map it owns), for the target file version, described once in a record table.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIterator.h"

#include <cstring>

namespace kvx {

namespace field_def_storage {
template <class T> T valueAt(const void *data)
{
    T value{};
    std::memcpy(&value, data, sizeof(T));
    return value;
}
} // namespace field_def_storage

// The records of a field definition, in the order they are written. A formula writes its
// members in the version 5 form into files before version 6 (one codec) and as options,
// expression, function, extra pair, range and value map from then on; a picture field's frame
// references are first carried by version 7 files, as are the high flags. The format value's
// record follows the field's kind (a format object's id, a date format text or a name format
// code). A record without data changes nothing (the expression's stands for an empty one).
// Every codec records and raises its own changes; no row reports a mask.
struct CFieldDefFields
{
    using Fd = CFieldDef;

    /// A record of one value handed to the member that takes it.
    template <class T, void (Fd::*Apply)(T)>
    static bool readValue(Fd &field, int, const void *data, int)
    {
        if (data)
            (field.*Apply)(field_def_storage::valueAt<T>(data));
        return false;
    }
    /// A record of one value handed with its tag to the member that takes it.
    template <class T, void (Fd::*Apply)(int, T)>
    static bool readTagged(Fd &field, int tag, const void *data, int)
    {
        if (data)
            (field.*Apply)(tag, field_def_storage::valueAt<T>(data));
        return false;
    }
    /// A counted record handed to the member that takes it.
    template <void (Fd::*Apply)(const void *, int)>
    static bool readBlock(Fd &field, int, const void *data, int count)
    {
        if (data)
            (field.*Apply)(data, count);
        return false;
    }

    static void writeSchema(const Fd &field, int tag, XAction &action)
    {
        const std::int32_t schema =
            Fd::WrittenSchema(field.m_schema, fieldtable::WrittenVersion(action));
        action.OnField(tag, &schema, 0);
    }
    static void writeOwner(const Fd &field, int tag, XAction &action)
    {
        action.OnField(tag, &field.m_owner, 0);
    }
    static void writeVersion5(const Fd &field, int, XAction &action)
    {
        const std::int32_t version = fieldtable::WrittenVersion(action);
        if (field.IsFormulaField() && version < Fd::versionFormula6)
            const_cast<Fd &>(field).writeVersion5Formula(action, version);
    }
    static bool readVersion5(Fd &field, int tag, const void *data, int count)
    {
        field.applyVersion5(tag, data, count);
        return false;
    }
    template <int Which> static void writeOption(const Fd &field, int tag, XAction &action)
    {
        if (field.IsFormulaField())
            action.OnField(tag, &field.m_options[Which], 0);
    }
    static void writeExpression(const Fd &field, int tag, XAction &action)
    {
        if (!field.IsFormulaField())
            return;
        const QByteArray record = field.expressionRecord();
        action.OnField(tag, record.constData(), static_cast<int>(record.size()));
    }
    static bool readExpression(Fd &field, int, const void *data, int count)
    {
        field.applyExpression(static_cast<const char *>(data), count);
        return false;
    }
    static void writeFunction(const Fd &field, int tag, XAction &action)
    {
        if (!field.IsFormulaField())
            return;
        const QByteArray function = field.m_function.Encode();
        action.OnField(tag, function.constData(), static_cast<int>(function.size()));
    }
    static void writeExtra(const Fd &field, int tag, XAction &action)
    {
        if (!field.IsFormulaField())
            return;
        const std::int32_t extra = field.packedExtra();
        action.OnField(tag, &extra, 0);
    }
    static void writeRange(const Fd &field, int tag, XAction &action)
    {
        if (!field.IsFormulaField())
            return;
        const double bounds[] = {field.m_lower, field.m_upper};
        action.OnField(tag, bounds, 2);
    }
    static void writeMatchCase(const Fd &field, int tag, XAction &action)
    {
        if (!field.IsFormulaField() || !field.m_valueMap)
            return;
        const std::uint8_t matchCase = field.m_valueMap->IsMatchCase() ? 1 : 0;
        action.OnField(tag, &matchCase, 0);
    }
    static void writeMapEntries(const Fd &field, int tag, XAction &action)
    {
        if (!field.IsFormulaField() || !field.m_valueMap)
            return;
        for (const CValueMapEntry &entry : field.valueMapEntries()) {
            const QByteArray bytes = entry.Encode();
            action.OnField(tag, bytes.constData(), static_cast<int>(bytes.size()));
        }
    }
    static void writeLowFlags(const Fd &field, int tag, XAction &action)
    {
        const std::int16_t low = static_cast<std::int16_t>(field.m_flags & 0x3F);
        action.OnField(tag, &low, 0);
    }
    static void writeHighFlags(const Fd &field, int tag, XAction &action)
    {
        const std::int16_t whole = static_cast<std::int16_t>(field.m_flags);
        action.OnField(tag, &whole, 0);
    }
    static void writeDesignated(const Fd &field, int tag, XAction &action)
    {
        if (!field.isDesignated())
            return;
        const std::uint8_t on = 1;
        action.OnField(tag, &on, 0);
    }
    static bool readDesignated(Fd &field, int, const void *data, int)
    {
        if (data)
            field.applyDesignated(*static_cast<const std::uint8_t *>(data) != 0);
        return false;
    }
    static void writeFormatValue(const Fd &field, int tag, XAction &action)
    {
        if (field.m_formatObject) {
            const std::int32_t id = field.m_formatObject->GetId();
            action.OnField(tag, &id, 0);
        } else if (field.FieldType() == 6 && !field.m_dateFormat.isEmpty()) {
            action.OnField(Fd::tagDateFormat, field.m_dateFormat.utf16(),
                           static_cast<int>(field.m_dateFormat.size()));
        } else if (field.FieldType() == 2) {
            action.OnField(tag, &field.m_nameFormat, 0);
        }
    }
    static bool readFormatValue(Fd &field, int, const void *data, int)
    {
        if (data)
            field.applyFormatValue(data);
        return false;
    }
    static XObj *namedFormatObject(const Fd &field) { return field.m_formatObject.Get(); }
    static void remapFormatObject(Fd &field, XRecache &mapper)
    {
        RemapReference(mapper, field.m_formatObject);
    }
    static bool readDateFormat(Fd &field, int tag, const void *data, int count)
    {
        if (!data || field.FieldType() != 6)
            return false;
        const auto *text = static_cast<const char16_t *>(data);
        qsizetype length = count;
        if (length <= 0) {
            length = 0;
            while (text[length] != u'\0')
                ++length;
        }
        const QString given(reinterpret_cast<const QChar *>(text), length);
        if (given == field.m_dateFormat)
            return false;
        if (CDataFactory *own = field.factory())
            own->RecordChange(&field, tag, field.m_dateFormat.utf16(), given.utf16(),
                              static_cast<int>(field.m_dateFormat.size()),
                              static_cast<int>(given.size()));
        field.m_dateFormat = given;
        field.raise(Fd::chFormatValue);
        return false;
    }
    /// The format of slot `Slot` while the field is of the kind `Picture` says; null otherwise.
    template <int Slot, bool Picture> static CDataUnknown *kindFormat(const Fd &field)
    {
        return (field.FieldType() == 5) == Picture ? field.m_formats[Slot].Get() : nullptr;
    }
    template <int Slot, bool Picture>
    static void writeReference(const Fd &field, int tag, XAction &action)
    {
        if ((field.FieldType() == 5) != Picture)
            return;
        const CDataUnknown *format = field.m_formats[Slot].Get();
        const std::int32_t id = format ? const_cast<CDataUnknown *>(format)->GetId() : -1;
        action.OnField(tag, &id, 0);
    }
    static bool readReference(Fd &field, int tag, const void *data, int)
    {
        if (data)
            field.applyReference(tag, data);
        return false;
    }
    template <int Slot, bool Picture> static XObj *namedReference(const Fd &field)
    {
        return kindFormat<Slot, Picture>(field);
    }
    /// A slot follows a copy whatever the field's kind.
    template <int Slot> static void remapReference(Fd &field, XRecache &mapper)
    {
        RemapReference(mapper, field.m_formats[Slot]);
    }
    static void writeIncrementFlags(const Fd &field, int tag, XAction &action)
    {
        if (field.m_incrementFlags != 0)
            action.OnField(tag, &field.m_incrementFlags, 0);
    }
    template <int Which> static void writeIncrement(const Fd &field, int tag, XAction &action)
    {
        if (field.m_increments[Which] != 0)
            action.OnField(tag, &field.m_increments[Which], 0);
    }
    static bool readIncrement(Fd &field, int tag, const void *data, int)
    {
        if (data)
            field.applyIncrement(tag, data);
        return false;
    }
    static bool readName(Fd &field, int, const void *data, int count)
    {
        if (data)
            field.applyName(static_cast<const char16_t *>(data), count);
        return false;
    }
    static bool readValueMap(Fd &field, int, const void *data, int count)
    {
        field.applyValueMap(data, count);
        return false;
    }

    // The readers of the members that take one record each.
    static constexpr auto readFunction = &readBlock<&Fd::applyFunction>;
    static constexpr auto readMapEntry = &readBlock<&Fd::applyMapEntry>;
    static constexpr auto readRange = &readBlock<&Fd::applyRange>;
    static constexpr auto readOption = &readTagged<std::uint8_t, &Fd::applyOption>;
    static constexpr auto readOwner = &readValue<std::int16_t, &Fd::applyOwner>;
    static constexpr auto readExtra = &readValue<std::int32_t, &Fd::applyExtra>;
    static constexpr auto readSchema = &readValue<std::int32_t, &Fd::applySchema>;
    static constexpr auto readHighFlags = &readValue<std::uint16_t, &Fd::applyHighFlags>;
    static constexpr auto readLowFlags = &readValue<std::uint16_t, &Fd::applyLowFlags>;
    static constexpr auto readMatchCase = &readValue<std::uint8_t, &Fd::applyMatchCase>;
};

namespace field_def_storage {
using Fd = CFieldDef;
using Fields = CFieldDefFields;
using Row = fieldtable::FieldRow<CFieldDef>;
using fieldtable::EFieldValue;

constexpr int formula6 = fieldtable::carriedFrom(Fd::versionFormula6);
constexpr int highFlags = fieldtable::carriedFrom(Fd::versionHighFlags);

constexpr Row option(int tag, const char *xmlName, void (*write)(const Fd &, int, XAction &))
{
    return {tag, formula6, nullptr, write, Fields::readOption, EFieldValue::Scalar, 0, xmlName};
}
template <int Slot, bool Picture> constexpr Row reference(int tag, const char *xmlName)
{
    Row row{tag,
            Picture ? highFlags : 0,
            nullptr,
            &Fields::writeReference<Slot, Picture>,
            &Fields::readReference,
            EFieldValue::ObjectId,
            0,
            xmlName,
            &Fields::namedReference<Slot, Picture>};
    // The text rows remap the three slots, which the picture rows share.
    if (!Picture)
        row.remap = &Fields::remapReference<Slot>;
    return row;
}
constexpr Row withCount(Row row, int fewest)
{
    row.fewestElements = fewest;
    return row;
}

constexpr Row fieldDefRows[] = {
    {Fd::tagSchema, 0, nullptr, &Fields::writeSchema, Fields::readSchema, EFieldValue::Scalar, 0,
     "schema"},
    {Fd::tagOwner, 0, nullptr, &Fields::writeOwner, Fields::readOwner, EFieldValue::Scalar, 0,
     "owner"},
    withCount({Fd::tagVersion5Function, 0, nullptr, &Fields::writeVersion5, &Fields::readVersion5,
               EFieldValue::Codec, 0, "version5-function"},
              4),
    withCount({Fd::tagVersion5Equals, 0, nullptr, nullptr, &Fields::readVersion5,
               EFieldValue::Array, 0, "version5-equals"},
              4),
    withCount({Fd::tagVersion5Argument, 0, nullptr, nullptr, &Fields::readVersion5,
               EFieldValue::Array, 0, "version5-argument"},
              4),
    {Fd::tagVersion5Expression, 0, nullptr, nullptr, &Fields::readVersion5, EFieldValue::Bytes, 0,
     "version5-expression"},
    option(Fd::tagOption1, "option-1", &Fields::writeOption<0>),
    option(Fd::tagOption2, "option-2", &Fields::writeOption<1>),
    option(Fd::tagOption3, "option-3", &Fields::writeOption<2>),
    option(Fd::tagOption4, "option-4", &Fields::writeOption<3>),
    option(Fd::tagOption5, "option-5", &Fields::writeOption<4>),
    {Fd::tagExpression, formula6, nullptr, &Fields::writeExpression, &Fields::readExpression,
     EFieldValue::Bytes, 0, "expression"},
    {Fd::tagFunction, formula6, nullptr, &Fields::writeFunction, Fields::readFunction,
     EFieldValue::Bytes, 0, "function"},
    {Fd::tagExtra, formula6, nullptr, &Fields::writeExtra, Fields::readExtra, EFieldValue::Scalar,
     0, "extra"},
    withCount({Fd::tagRange, formula6, nullptr, &Fields::writeRange, Fields::readRange,
               EFieldValue::Array, 0, "range"},
              2),
    {Fd::tagMatchCase, formula6, nullptr, &Fields::writeMatchCase, Fields::readMatchCase,
     EFieldValue::Scalar, 0, "match-case"},
    {Fd::tagMapEntry, formula6, nullptr, &Fields::writeMapEntries, Fields::readMapEntry,
     EFieldValue::Codec, 0, "map-entry"},
    {Fd::tagLowFlags, 0, nullptr, &Fields::writeLowFlags, Fields::readLowFlags, EFieldValue::Scalar,
     0, "low-flags"},
    {Fd::tagHighFlags, highFlags, nullptr, &Fields::writeHighFlags, Fields::readHighFlags,
     EFieldValue::Scalar, 0, "high-flags"},
    {Fd::tagDesignated, 0, nullptr, &Fields::writeDesignated, &Fields::readDesignated,
     EFieldValue::Scalar, 0, "designated"},
    {Fd::tagFormatValue, 0, nullptr, &Fields::writeFormatValue, &Fields::readFormatValue,
     EFieldValue::Codec, 0, "format-value", &Fields::namedFormatObject, &Fields::remapFormatObject},
    {Fd::tagDateFormat, 0, nullptr, nullptr, &Fields::readDateFormat, EFieldValue::Text, 0,
     "date-format"},
    reference<0, false>(Fd::tagFont, "font"),
    reference<1, false>(Fd::tagTextFormat, "text-format"),
    reference<2, false>(Fd::tagTextShadow, "text-shadow"),
    reference<0, true>(Fd::tagFrameBack, "frame-background"),
    reference<1, true>(Fd::tagFrameBox, "frame-box-format"),
    reference<2, true>(Fd::tagPictureShadow, "picture-shadow"),
    {Fd::tagIncrementFlags, 0, nullptr, &Fields::writeIncrementFlags, &Fields::readIncrement,
     EFieldValue::Scalar, 0, "increment-flags"},
    {Fd::tagIncrement1, 0, nullptr, &Fields::writeIncrement<0>, &Fields::readIncrement,
     EFieldValue::Scalar, 0, "increment-1"},
    {Fd::tagIncrement2, 0, nullptr, &Fields::writeIncrement<1>, &Fields::readIncrement,
     EFieldValue::Scalar, 0, "increment-2"},
    {Fd::tagIncrement3, 0, nullptr, &Fields::writeIncrement<2>, &Fields::readIncrement,
     EFieldValue::Scalar, 0, "increment-3"},
    // Written by the named base, read here: a name given with a length loses its control
    // characters.
    {Fd::nameTag, 0, nullptr, nullptr, &Fields::readName, EFieldValue::Text, 0, "name"},
    // A value map handed over in memory, never written.
    {Fd::tagValueMap, 0, nullptr, nullptr, &Fields::readValueMap, EFieldValue::Codec, 0,
     "value-map"},
};
} // namespace field_def_storage

int CFieldDef::ExchAttr(int tag, const void *data, int count)
{
    // Every record but the expression's holds a value; a record without data changes nothing.
    if (!data && tag != tagExpression)
        return 0;
    int changed = 0;
    if (fieldtable::ExchangeFieldRecord<CFieldDef>(field_def_storage::fieldDefRows, *this, tag,
                                                   data, count, changed))
        return 0;
    if (const int mask = CDataTNamed::ExchAttr(tag, data, count))
        raise(mask);
    return 0;
}

ERecordFault CFieldDef::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CFieldDef>(field_def_storage::fieldDefRows, tag))
        return fieldtable::CheckFieldRecord<CFieldDef>(field_def_storage::fieldDefRows, tag, data,
                                                       count);
    return CDataTNamed::CheckField(tag, data, count);
}

void CFieldDef::WriteHeader(XAction &action)
{
    // Whatever a record names by id is written before it: the objects the formula reads and
    // its value map holds, then the formats.
    listFormulaReferences(action);
    fieldtable::ListFieldReferences<CFieldDef>(field_def_storage::fieldDefRows, *this, action,
                                               fieldtable::WrittenVersion(action));
}

void CFieldDef::listFormulaReferences(XAction &action)
{
    if (!IsFormulaField())
        return;
    const auto name = [&action](const XVariant &value) {
        XObj *held = value.GetKind() == xvObject ? value.GetObject() : nullptr;
        if (CDataUnknown *data = held ? held->AsDataUnknown() : nullptr)
            action.OnReference(data);
    };
    for (const CFormulaArg &argument : m_function.arguments)
        name(argument.value);
    if (m_expression) {
        XPtr<XIterator> fields;
        m_expression->GetFieldDefs(&fields);
        XPtr<XIterator> constants;
        m_expression->GetConstants(&constants);
        for (XIterator *iterator : {fields.Get(), constants.Get()}) {
            XPtr<XObj> next;
            while (iterator && iterator->Next(next)) {
                if (CDataUnknown *data = next ? next->AsDataUnknown() : nullptr)
                    action.OnReference(data);
            }
        }
    }
    for (const CValueMapEntry &entry : valueMapEntries()) {
        name(entry.key);
        name(entry.value);
    }
}

QByteArray CFieldDef::expressionRecord() const
{
    QByteArray record(1, static_cast<char>(m_expressionFlag ? 1 : 0));
    if (m_expression)
        record.append(m_expression->ToBytes());
    return record;
}

void CFieldDef::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CFieldDef>(field_def_storage::fieldDefRows, *this, action,
                                             fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

void CFieldDef::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CFieldDef>(field_def_storage::fieldDefRows, *this, mapper);
    remapValueMap(mapper);
    remapFormula(mapper);
}

} // namespace kvx
