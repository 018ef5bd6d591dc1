#include "Corvalin/FieldDefs/FormulaFunctionForm.h"

#include "Corvalin/Annotations/ProjectFieldDefHolder.h"
#include "Corvalin/FieldDefs/StoredBytesCursor.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace formula_function_form {

constexpr std::int32_t fieldMark = -18;
constexpr std::int32_t constantMark = -33;
constexpr std::int32_t valueMark = -1;

template <class T> void Put(QByteArray &out, const T &value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof(T));
}

/// The class of the model object a value holds (0 for none).
int HeldClass(const XVariant &value, std::int32_t &id)
{
    XObj *held = value.GetKind() == xvObject ? value.GetObject() : nullptr;
    CDataUnknown *data = held ? held->AsDataUnknown() : nullptr;
    if (!data)
        return 0;
    id = data->GetId();
    return data->GetClassId();
}

void PutValue(QByteArray &out, const XVariant &value)
{
    std::int32_t id = -1;
    switch (HeldClass(value, id)) {
    case ciFieldDef:
        Put(out, fieldMark);
        Put(out, id);
        return;
    case ciConstant:
        Put(out, constantMark);
        Put(out, id);
        return;
    default:
        break;
    }
    Put(out, valueMark);
    const std::int32_t kind = value.GetKind();
    Put(out, kind);
    switch (kind) {
    case xvText: {
        const std::uint32_t units = value.GetTextLength();
        Put(out, units);
        out.append(reinterpret_cast<const char *>(value.GetTextData()),
                   static_cast<qsizetype>(units) * 2);
        break;
    }
    case xvAmount:
    case xvDate:
        Put(out, value.GetDouble());
        break;
    case xvDateSpan: {
        // Kind word, selector with three bytes of padding, count, four bytes of padding and
        // the start date: 24 bytes in all.
        Put(out, kind);
        Put(out, static_cast<std::uint32_t>(value.GetDateSpanSelector()));
        Put(out, value.GetDateSpanCount());
        Put(out, std::int32_t{0});
        Put(out, value.GetDateSpanFrom());
        break;
    }
    default:
        break;
    }
}

enum class EValueRead { Read, Unknown, Truncated, Malformed };

EValueRead ReadValue(CStoredBytesCursor &cursor, CProjectFieldDefHolder &holder, XVariant &out)
{
    std::int32_t mark = 0;
    if (!cursor.Take(mark))
        return EValueRead::Truncated;
    if (mark == fieldMark || mark == constantMark) {
        std::int32_t id = -1;
        if (!cursor.Take(id))
            return EValueRead::Truncated;
        XObj *found = nullptr;
        const bool known = mark == fieldMark ? holder.LookupFieldDef(id, &found)
                                             : holder.LookupConstant(id, &found);
        if (!known || !found)
            return EValueRead::Unknown;
        XPtr<XObj> owned;
        owned.Attach(found);
        out.SetObject(owned.Get());
        return EValueRead::Read;
    }
    if (mark != valueMark)
        return EValueRead::Malformed;
    std::int32_t kind = 0;
    if (!cursor.Take(kind))
        return EValueRead::Truncated;
    out.Clear();
    switch (kind) {
    case xvText: {
        std::uint32_t units = 0;
        QString text;
        if (!cursor.Take(units) || !cursor.TakeText(units, text))
            return EValueRead::Truncated;
        out.SetText(text);
        return EValueRead::Read;
    }
    case xvAmount:
    case xvDate: {
        double number = 0;
        if (!cursor.Take(number))
            return EValueRead::Truncated;
        out.SetDouble(number, kind);
        return EValueRead::Read;
    }
    case xvDateSpan: {
        std::int32_t word = 0;
        std::uint32_t selector = 0;
        std::int32_t count = 0;
        std::int32_t padding = 0;
        double from = 0;
        if (!cursor.Take(word) || !cursor.Take(selector) || !cursor.Take(count) ||
            !cursor.Take(padding) || !cursor.Take(from))
            return EValueRead::Truncated;
        // A forged interval (wrong kind word, unknown selector, a count too wide for it)
        // reads back empty, as values of kinds without a payload do.
        if (word == xvDateSpan && selector <= 0xff)
            out.SetDateSpan(static_cast<std::uint8_t>(selector), count, from);
        return EValueRead::Read;
    }
    default:
        // Kinds without a payload in this form read back empty.
        return EValueRead::Read;
    }
}

bool SameArgumentLists(const std::vector<CFormulaArg> &a, const std::vector<CFormulaArg> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t at = 0; at < a.size(); ++at) {
        if (a[at].key != b[at].key || !(a[at].value == b[at].value))
            return false;
    }
    return true;
}

} // namespace formula_function_form

QByteArray CFormulaFunctionForm::Encode() const
{
    namespace ff = formula_function_form;
    QByteArray out;
    ff::Put(out, function);
    ff::Put(out, scope);
    ff::Put(out, static_cast<std::int32_t>(arguments.size()));
    for (const CFormulaArg &argument : arguments) {
        ff::Put(out, argument.key);
        ff::PutValue(out, argument.value);
    }
    return out;
}

CFormulaFunctionForm::EDecode CFormulaFunctionForm::Decode(const void *data, int length,
                                                           CDataUnknown *resolver,
                                                           CFormulaFunctionForm &out, CStop *stop)
{
    namespace ff = formula_function_form;
    if (!data || length <= 0)
        return EDecode::Truncated;
    CStoredBytesCursor cursor(static_cast<const char *>(data), length);
    CFormulaFunctionForm read;
    std::int32_t count = 0;
    if (!cursor.Take(read.function) || !cursor.Take(read.scope) || !cursor.Take(count))
        return EDecode::Truncated;
    if (count < 0)
        return EDecode::Malformed;
    CProjectFieldDefHolder holder(resolver);
    // Every argument takes at least 8 bytes, so a forged count cannot reserve much.
    read.arguments.reserve(static_cast<std::size_t>(std::min(count, length / 8)));
    for (std::int32_t at = 0; at < count; ++at) {
        CFormulaArg argument;
        if (!cursor.Take(argument.key))
            return EDecode::Truncated;
        switch (ff::ReadValue(cursor, holder, argument.value)) {
        case ff::EValueRead::Read:
            read.arguments.push_back(std::move(argument));
            continue;
        case ff::EValueRead::Unknown:
            if (stop) {
                stop->key = argument.key;
                stop->left = static_cast<int>(cursor.Left());
            }
            out = std::move(read);
            return EDecode::UnknownReferent;
        case ff::EValueRead::Truncated:
            return EDecode::Truncated;
        case ff::EValueRead::Malformed:
            return EDecode::Malformed;
        }
    }
    if (!cursor.AtEnd())
        return EDecode::Malformed;
    out = std::move(read);
    return EDecode::Read;
}

bool CFormulaFunctionForm::operator==(const CFormulaFunctionForm &other) const
{
    return function == other.function && scope == other.scope &&
           formula_function_form::SameArgumentLists(arguments, other.arguments);
}

} // namespace kvx
