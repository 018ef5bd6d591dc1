#include "Corvalin/FieldDefs/ValueMapEntry.h"

#include "Corvalin/FieldDefs/StoredBytesCursor.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Named/DataTNamed.h"

#include <cstring>

namespace kvx {

namespace value_map_entry {

bool ReadEntryValue(CStoredBytesCursor &cursor, CDataTNamed *resolver, XVariant &out)
{
    std::int32_t kind = 0;
    if (!cursor.Take(kind))
        return false;
    out.Clear();
    switch (kind) {
    case xvObject: {
        std::int32_t id = -1;
        if (!cursor.Take(id))
            return false;
        XPtr<XObj> picture;
        if (resolver && id != -1 && resolver->FindCachedObject(fciPictureUrl, id, &picture))
            out.SetObject(picture.Get());
        return true;
    }
    case xvText: {
        std::uint32_t units = 0;
        QString text;
        if (!cursor.Take(units) || !cursor.TakeText(units, text))
            return false;
        out.SetText(text);
        return true;
    }
    case xvMoney: {
        std::uint32_t low = 0;
        std::int32_t high = 0;
        if (!cursor.Take(low) || !cursor.Take(high))
            return false;
        out.SetMoney((static_cast<std::int64_t>(high) << 32) | low);
        return true;
    }
    case xvAmount:
    case xvDate: {
        double number = 0;
        if (!cursor.Take(number))
            return false;
        out.SetDouble(number, kind);
        return true;
    }
    default:
        return true;
    }
}

template <class T> void AppendRaw(QByteArray &out, const T &value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof(T));
}

void WriteEntryValue(QByteArray &out, const XVariant &value)
{
    const std::int32_t kind = value.GetKind();
    AppendRaw(out, kind);
    switch (kind) {
    case xvObject: {
        std::int32_t id = -1;
        if (auto *object = value.GetObject()) {
            if (auto *data = object->AsDataUnknown())
                id = data->GetId();
        }
        AppendRaw(out, id);
        break;
    }
    case xvText: {
        const std::uint32_t units = value.GetTextLength();
        AppendRaw(out, units);
        out.append(reinterpret_cast<const char *>(value.GetTextData()),
                   static_cast<qsizetype>(units) * 2);
        break;
    }
    case xvMoney: {
        const std::int64_t amount = value.GetMoney();
        AppendRaw(out, static_cast<std::uint32_t>(amount & 0xffffffff));
        AppendRaw(out, static_cast<std::int32_t>(amount >> 32));
        break;
    }
    case xvAmount:
    case xvDate:
        AppendRaw(out, value.GetDouble());
        break;
    default:
        break;
    }
}

} // namespace value_map_entry

CValueMapEntry::EDecode CValueMapEntry::Decode(const void *data, int length, CDataTNamed *resolver,
                                               CValueMapEntry &out)
{
    if (!data || length <= 0)
        return EDecode::Truncated;
    CStoredBytesCursor cursor(static_cast<const char *>(data), length);
    std::uint8_t flag = 0;
    CValueMapEntry entry;
    if (!cursor.Take(flag) || !value_map_entry::ReadEntryValue(cursor, resolver, entry.key) ||
        !value_map_entry::ReadEntryValue(cursor, resolver, entry.value))
        return EDecode::Truncated;
    if (!cursor.AtEnd())
        return EDecode::TrailingData;
    entry.isDefault = flag != 0;
    out = std::move(entry);
    return EDecode::Read;
}

QByteArray CValueMapEntry::Encode() const
{
    QByteArray out;
    out.append(static_cast<char>(isDefault ? 1 : 0));
    value_map_entry::WriteEntryValue(out, key);
    value_map_entry::WriteEntryValue(out, value);
    return out;
}

} // namespace kvx
