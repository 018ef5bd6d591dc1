#pragma once

// COffice: the link of a record to its person in chart files older than the format that keeps
// the link in the record. One office stands for one record (the office's id is the record's
// id) and holds the person's id. Offices live only while such a file is written or read: the
// writer makes one per record, the reader keeps one and sets it up again for every stored
// office.

#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Persons/FakeObject.h"
#include "Smorvale/Model/FileVersions.h"

#include <cstdint>

namespace kvx {

class COffice : public CDataTNamed, public CFakeObject
{
public:
    /// The stored field of the person's id.
    static constexpr int personTag = 26;
    /// The first file format that keeps the link in the record instead.
    static constexpr int recordLinkVersion = fileVersion8;

    /// Made directly, never through the registry.
    static XPtr<COffice> Make(CDataUnknown *holder, int id);

    // CFakeObject
    /// Sets the office up for another stored office; the person id is cleared.
    void Init(CDataUnknown *holder, int id) override;

    // Persistent base
    int GetClassId() override;
    int GetId() override { return m_officeId; }
    /// Only the person id is taken; nothing else is stored and no change is reported.
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void WriteOwnFields(XAction &action) override;

    /// The linked person's id; -1 for none.
    std::int32_t PersonId() const { return m_personId; }
    /// The holder the office was last set up with.
    CDataUnknown *OfficeHolder() const { return m_officeHolder; }

protected:
    COffice(CDataUnknown *holder, int id);
    ~COffice() override;

private:
    friend struct COfficeFields;

    std::int32_t m_personId = -1;
    std::int32_t m_officeId;
    CDataUnknown *m_officeHolder; ///< not counted
};

} // namespace kvx
