#pragma once

// CRecordCompletion: links the records a reader filled to their persons once every person
// has arrived, and settles the persons of a whole scenario afterwards. A record whose id the
// project's record map holds shows the person filed for it. A scenario read from a template
// into a project whose host makes persons for boxes gives every record that shows boxes but
// nobody a new person; where the host makes no persons, the blank persons records were given
// go again. Either way the record map is empty afterwards.

namespace kvx {

class CDataUnknown;
class CProjectServices;
class CRecord;

class CRecordCompletion
{
public:
    explicit CRecordCompletion(CProjectServices &project);

    /// Links `record` to the person the record map files for it, and tells the record whether
    /// the map had an entry; nothing while the map is empty.
    void CompleteRecord(CRecord &record);
    /// Settles the persons of every record of every chart of `scenario` (see above), then
    /// empties the record map.
    void CompleteScenario(CDataUnknown &scenario);

    /// Whether the record shows a person made only for it: a person no other record and no
    /// staging-area item names, whose every value is empty. Such a person can go without
    /// taking anything with it.
    static bool ShowsDisposablePerson(const CRecord &record);

private:
    /// Whether persons are made for boxes: the host's backing services do not lock the
    /// factory (no backing services lock nothing).
    bool makesPersons() const;
    void givePerson(CRecord &record, CDataUnknown &scenario);
    void dropPerson(CRecord &record);

    CProjectServices &m_project;
};

} // namespace kvx
