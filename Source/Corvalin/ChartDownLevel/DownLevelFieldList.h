#pragma once

// ZTX::CDownLevelFieldList: the field list of one down-level save. Its entries are the
// project's field definitions in the order of the project's list, each linked picture field
// followed by an empty entry that stands for its companion link field ("<name>.lnk"); a
// definition's field number is its position. Write gives the field definitions group 0x4005.
//
// The 4.1 layout counts and addresses 30 fields: the count record says at most 30, and the
// entries from the 31st on stand in groups 0x4017, whose field number record is 32 bits wide
// (the reader takes 32 bits there; 16 bits would break every record after it).
//
// The entries are the engine's field definitions; a definition of another class (none is
// made by this engine) is left out of the list.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <vector>

namespace kvx {
class CFieldDef;
class CProject;
class XObj;
} // namespace kvx

namespace ZTX {

class CRecordStream;

class CDownLevelFieldList
{
public:
    /// The fields the count record and the layouts address.
    static constexpr int addressedFields = 30;

    CDownLevelFieldList();
    ~CDownLevelFieldList();
    CDownLevelFieldList(const CDownLevelFieldList &) = delete;
    CDownLevelFieldList &operator=(const CDownLevelFieldList &) = delete;

    /// Fills the list from `project`'s field definitions (replacing what it held).
    void Collect(kvx::CProject &project);

    int Count() const { return int(m_entries.size()); }
    /// Entry `i`: a definition, or null for a link entry.
    kvx::CFieldDef *At(int i) const { return m_entries[std::size_t(i)].Get(); }
    /// The position of `fieldDef` (found by its id); -1 when it has none (null included).
    int IndexOf(kvx::XObj *fieldDef) const;
    /// The old field type code of entry `i`: 6 a link entry or a linked field that is not a
    /// picture, 1 person name, 3 money or amount, 4 picture, 2 any other.
    int OldTypeCode(int i) const;
    /// The name entry `i` is written with: the definition's name, or the name of the field
    /// before a link entry with ".lnk" appended.
    QString NameOf(int i) const;
    /// The down-level field type of a definition in the list: 1 linked; 2 person name, 4
    /// money or amount, 0 picture, 1 any other. 0 for one not in the list.
    int DownLevelType(kvx::XObj *fieldDef) const;

    /// Group 0x4005: the count, one group per entry (type, name, number format), the field
    /// settings record 0x0FFD from `project`'s options.
    void Write(CRecordStream &stream, kvx::CProject &project) const;

    /// Whether `fieldDef` has its link flag set.
    static bool IsLinked(const kvx::CFieldDef &fieldDef);

private:
    void writeNumberFormat(CRecordStream &stream, kvx::CFieldDef &fieldDef) const;
    static void writeFieldSettings(CRecordStream &stream, kvx::CProject &project);

    std::vector<kvx::XPtr<kvx::CFieldDef>> m_entries;
    std::map<long, int> m_index;
};

} // namespace ZTX
