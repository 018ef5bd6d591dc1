#pragma once

// ZTX::CDownLevelReports: the project's reports in a down-level save (the records inside
// group 0x4022). The version 4.1 layout keeps every report in one block of bytes that the
// host's backing services make from the project's reports (XBacking::ConvertReports with the
// writer as the field map, which names each field by its number in the written field list).
// A block with bytes is written as value record 0x00A8 with its length, then data records
// 0x00A7 of at most 65,280 bytes each. A project without reports, a host without backing
// services, or a conversion that gives no byte block writes nothing: the group stays empty.

namespace ZTX {

class CDownLevelWriter;

class CDownLevelReports
{
public:
    explicit CDownLevelReports(CDownLevelWriter &writer);

    /// The block of the writer's project, when there is one; false when a record did not
    /// reach the stream.
    bool WriteReports();

private:
    bool hasReports() const;

    CDownLevelWriter &m_writer;
};

} // namespace ZTX
