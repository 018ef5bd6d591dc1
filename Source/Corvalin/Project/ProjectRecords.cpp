// The project's own records, described once in its record table: reading, writing and checking
// a record from outside are one loop each. They are its header: the unique number, the file
// type, the product name, the first, creation and last dates and the dates' validity. The
// project names no object in them. Its messages (the blob, the designated field, the own
// sub-chart, moves inside its collections, the link attribute) are never stored: from outside
// they are refused.

#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/FileVersion.h"
#include "Corvalin/Model/RecordError.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Smorvale/Model/XAction.h"

#include <cstdint>
#include <cstring>

namespace kvx {

// The records of the project, in the order they are written. The file type is written as a
// chart's (29) unless the word holds a template type (remainder 2 when divided by 4), which is
// written above 30; the product name is always this program's and is never read. The creation
// date is taken only while reading; the other dates and the validity flags (two bytes) report
// the header changed whenever a value comes.
struct CProjectRecords
{
    using Row = fieldtable::FieldRow<CProject>;
    using V = fieldtable::EFieldValue;

    /// The change the project reports for its header.
    static constexpr int headerChange = 0x100000;
    /// The product name that files of the current version carry, without its terminator.
    static constexpr int productNameLength =
        sizeof currentProductName / sizeof currentProductName[0] - 1;

    static CProjectVersionInfo &versionOf(const CProject &project)
    {
        return project.m_impl->version;
    }
    static bool inBatch(const CProject &project) { return project.m_impl->steps.IsInBatch(); }

    template <class T> static void copyInto(T &target, const void *data)
    {
        std::memcpy(&target, data, sizeof(T));
    }

    static void writeUniqueNumber(const CProject &project, int tag, XAction &action)
    {
        action.OnField(tag, &versionOf(project).UniqueNumber(), 0);
    }
    static bool readUniqueNumber(CProject &project, int, const void *data, int)
    {
        if (data)
            copyInto(versionOf(project).UniqueNumber(), data);
        return false;
    }

    static std::int32_t writtenFileType(std::int32_t word)
    {
        const auto fileType = static_cast<std::int16_t>(word & 0xFFFF);
        if (fileType > 0 && fileType % 4 == 2)
            return static_cast<std::int32_t>((static_cast<std::uint32_t>(word) & 0xFFFF0000u) +
                                             30u);
        return 29;
    }
    static void writeFileType(const CProject &project, int tag, XAction &action)
    {
        const std::int32_t fileType = writtenFileType(versionOf(project).FileTypeWord());
        action.OnField(tag, &fileType, 0);
    }
    static bool readFileType(CProject &project, int, const void *data, int)
    {
        if (data)
            copyInto(versionOf(project).FileTypeWord(), data);
        return false;
    }

    static void writeProductName(const CProject &, int tag, XAction &action)
    {
        action.OnField(tag, currentProductName, productNameLength);
    }
    static bool readProductName(CProject &, int, const void *, int) { return false; }

    template <double &(CProjectVersionInfo::*Date)()>
    static void writeDate(const CProject &project, int tag, XAction &action)
    {
        action.OnField(tag, &(versionOf(project).*Date)(), 0);
    }
    template <double &(CProjectVersionInfo::*Date)()>
    static bool readDate(CProject &project, int, const void *data, int)
    {
        if (!data)
            return false;
        copyInto((versionOf(project).*Date)(), data);
        return true;
    }
    static bool readCreationDate(CProject &project, int tag, const void *data, int count)
    {
        // The creation date is part of what is read, never of what is edited.
        return inBatch(project) &&
               readDate<&CProjectVersionInfo::CreationDate>(project, tag, data, count);
    }

    static void writeDatesValid(const CProject &project, int tag, XAction &action)
    {
        action.OnField(tag, versionOf(project).DatesValid(), 2);
    }
    static bool readDatesValid(CProject &project, int, const void *data, int)
    {
        if (!data)
            return false;
        std::memcpy(versionOf(project).DatesValid(), data, 2);
        return true;
    }

    static constexpr Row row(int tag, void (*write)(const CProject &, int, XAction &),
                             bool (*read)(CProject &, int, const void *, int), V value,
                             int changeMask, const char *xmlName)
    {
        Row made{tag, 0, nullptr, write, read, value, changeMask, xmlName};
        if (value == V::Array)
            made.fewestElements = 2;
        return made;
    }

    static const Row rows[];
};

const CProjectRecords::Row CProjectRecords::rows[] = {
    row(20, &writeUniqueNumber, &readUniqueNumber, V::Scalar, 0, "unique-number"),
    row(36, &writeFileType, &readFileType, V::Scalar, 0, "file-type"),
    row(99, &writeProductName, &readProductName, V::Text, 0, "product-name"),
    row(56, &writeDate<&CProjectVersionInfo::Date1>, &readDate<&CProjectVersionInfo::Date1>,
        V::Scalar, headerChange, "first-date"),
    row(72, &writeDate<&CProjectVersionInfo::CreationDate>, &readCreationDate, V::Scalar,
        headerChange, "creation-date"),
    row(88, &writeDate<&CProjectVersionInfo::Date2>, &readDate<&CProjectVersionInfo::Date2>,
        V::Scalar, headerChange, "last-date"),
    row(97, &writeDatesValid, &readDatesValid, V::Array, headerChange, "dates-valid"),
};

bool CProject::readOwnRecord(int tag, const void *data, int count)
{
    int mask = 0;
    if (!fieldtable::ExchangeFieldRecord<CProject>(CProjectRecords::rows, *this, tag, data, count,
                                                   mask))
        return false;
    if (mask)
        RecordObjectChange(this, mask);
    return true;
}

void CProject::writeOwnRecords(XAction &action)
{
    fieldtable::WriteFieldRecords<CProject>(CProjectRecords::rows, *this, action,
                                            fieldtable::WrittenVersion(action));
}

ERecordFault CProject::CheckField(int tag, const void *data, int count)
{
    switch (tag) {
    case -111: // the blob
    case -86:  // the designated field
    case -68:  // the own sub-chart, by address
    case -52:  // the link attribute
    case lcCreated:
    case lcDeleted: // moves, by addresses
        return ERecordFault::OutOfRange;
    default:
        break;
    }
    if (fieldtable::FindFieldRow<CProject>(CProjectRecords::rows, tag))
        return fieldtable::CheckFieldRecord<CProject>(CProjectRecords::rows, tag, data, count);
    return CDataFactory::CheckField(tag, data, count);
}

} // namespace kvx
