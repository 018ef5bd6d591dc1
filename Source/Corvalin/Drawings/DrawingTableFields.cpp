// A drawing table's stored form, described once in its record table: reading, writing,
// checking a record from outside, listing the object it names and remapping it are one loop
// each; then its cells as its children. The apply steps (DrawingTable.cpp) record every change
// for undo and make or delete the cells a count calls for.

#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Drawings/DrawingTableItem.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XRecache.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace kvx {

// The records of a table, in the order they are written: the grid's line format (-1 for none),
// the column count and the columns' widths, the row count and the rows' heights, and the flags.
// A count or a flag record without data changes nothing, and a negative count is a damaged
// record; sizes are kept as given, also of another length than their count. The moves of cells
// are never stored.
struct CDrawingTableFields
{
    using Table = CDrawingTable;
    using Row = fieldtable::FieldRow<Table>;
    using V = fieldtable::EFieldValue;

    template <class T> static T valueOf(const void *data)
    {
        T value;
        std::memcpy(&value, data, sizeof value);
        return value;
    }

    static void writeLineFormat(const Table &table, int tag, XAction &action)
    {
        CDataUnknown *line = table.m_lineFormat.Get();
        const std::int32_t id = line ? line->GetId() : -1;
        action.OnField(tag, &id, 0);
    }
    static bool readLineFormat(Table &table, int, const void *data, int)
    {
        if (data)
            table.applyLineFormat(valueOf<std::int32_t>(data));
        return false;
    }
    static XObj *namedLineFormat(const Table &table)
    {
        CDataUnknown *line = table.m_lineFormat.Get();
        return line ? static_cast<XDataUnknown *>(line) : nullptr;
    }
    static void remapLineFormat(Table &table, XRecache &mapper)
    {
        RemapReference(mapper, table.m_lineFormat);
    }

    template <std::int16_t Table::*Count>
    static void writeCount(const Table &table, int tag, XAction &action)
    {
        action.OnField(tag, &(table.*Count), 0);
    }
    static bool readColumns(Table &table, int, const void *data, int)
    {
        if (data)
            table.applyColumns(valueOf<std::int16_t>(data));
        return false;
    }
    static bool readRows(Table &table, int, const void *data, int)
    {
        if (data)
            table.applyRows(valueOf<std::int16_t>(data));
        return false;
    }
    static ERecordFault checkCount(const void *data, int)
    {
        return valueOf<std::int16_t>(data) < 0 ? ERecordFault::OutOfRange : ERecordFault::None;
    }

    template <std::vector<double> Table::*Sizes>
    static void writeSizes(const Table &table, int tag, XAction &action)
    {
        const std::vector<double> &sizes = table.*Sizes;
        action.OnField(tag, sizes.data(), static_cast<int>(sizes.size()));
    }
    static bool readSizes(Table &table, int tag, const void *data, int count)
    {
        table.applySizes(tag, static_cast<const double *>(data), count);
        return false;
    }

    static void writeFlags(const Table &table, int tag, XAction &action)
    {
        action.OnField(tag, &table.m_flags, 0);
    }
    static bool readFlags(Table &table, int, const void *data, int)
    {
        if (data)
            table.applyFlags(valueOf<std::uint8_t>(data));
        return false;
    }

    static constexpr Row count(int tag, void (*write)(const Table &, int, XAction &),
                               bool (*read)(Table &, int, const void *, int), const char *xmlName)
    {
        Row row{tag, 0, nullptr, write, read, V::Scalar, 0, xmlName};
        row.check = &checkCount;
        return row;
    }

    static const Row rows[];
};

const CDrawingTableFields::Row CDrawingTableFields::rows[] = {
    {CDrawingTable::tagLineFormat, 0, nullptr, &writeLineFormat, &readLineFormat, V::ObjectId, 0,
     "line-format", &namedLineFormat, &remapLineFormat},
    count(CDrawingTable::tagColumns, &writeCount<&CDrawingTable::m_columns>, &readColumns,
          "columns"),
    {CDrawingTable::tagWidths, 0, nullptr, &writeSizes<&CDrawingTable::m_widths>, &readSizes,
     V::Array, 0, "widths"},
    count(CDrawingTable::tagRows, &writeCount<&CDrawingTable::m_rows>, &readRows, "rows"),
    {CDrawingTable::tagHeights, 0, nullptr, &writeSizes<&CDrawingTable::m_heights>, &readSizes,
     V::Array, 0, "heights"},
    {CDrawingTable::tagFlags, 0, nullptr, &writeFlags, &readFlags, V::Scalar, 0, "flags"},
};

int CDrawingTable::ExchAttr(int tag, const void *data, int count)
{
    switch (tag) {
    case tagBeginMoves:
        beginMoves();
        return 0;
    case tagEndMoves:
        endMoves();
        return 0;
    case tagPlaceAfter:
    case tagPlaceBefore:
        moveCell(tag, data, count);
        return 0;
    default:
        break;
    }
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CDrawingTable>(CDrawingTableFields::rows, *this, tag, data,
                                                       count, mask))
        return 0;
    mask = CDataHolded::ExchAttr(tag, data, count);
    if (CDataFactory *factory = recorder(); factory && mask)
        factory->RecordObjectChange(this, mask);
    return 0;
}

ERecordFault CDrawingTable::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CDrawingTable>(CDrawingTableFields::rows, tag))
        return fieldtable::CheckFieldRecord<CDrawingTable>(CDrawingTableFields::rows, tag, data,
                                                           count);
    return CDataHolded::CheckField(tag, data, count);
}

void CDrawingTable::WriteHeader(XAction &action)
{
    fieldtable::ListFieldReferences<CDrawingTable>(CDrawingTableFields::rows, *this, action);
    CDataHolded::WriteHeader(action);
}

void CDrawingTable::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CDrawingTable>(CDrawingTableFields::rows, *this, action,
                                                 fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

void CDrawingTable::RemapRefs(XRecache &mapper)
{
    // A copy into another project brings the line format and pairs it with the target's own: a
    // reference the mapper does not repoint would stay in the source project.
    fieldtable::RemapFieldReferences<CDrawingTable>(CDrawingTableFields::rows, *this, mapper);
}

} // namespace kvx
