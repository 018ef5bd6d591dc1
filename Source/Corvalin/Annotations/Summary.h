#pragma once

// CSummary: a named, ordered list of rows that the summary panel shows for a whole chart, each
// row a summary item (the label and value of a field definition, or a free text), with one
// option: whether the grid is shown.

#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChSummary.h"

#include <cstdint>
#include <vector>

namespace kvx {

template <class T> class TClassCreator;

class XIterator;

class CSummary final : public XChSummary, public CDataTNamed
{
public:
    friend class TClassCreator<CSummary>;

    static constexpr int tagFlags = 16;
    static constexpr std::uint8_t flagShowGrid = 0x1;
    /// The first file version that holds the records of summaries and their rows.
    static constexpr std::int32_t versionSummaryRecords = fileVersion8;

    // XChSummary
    int GetId() override;
    /// The row of that field definition id (-1: a new id), made when there is none, placed
    /// directly before `before` (last when null or not listed); null when it could not be made.
    CDataUnknown *AddItem(int id, CDataUnknown *before);
    void GetItems(XPtr<XIterator> *out);
    const std::vector<XPtr<CDataUnknown>> &Items() const { return m_items; }
    bool IsShowGrid() const { return (m_flags & flagShowGrid) != 0; }

    // XDataUnknown
    int GetClassId() override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    /// A field definition that stops being a field of positions takes its row with it.
    void OnFieldKindChanged(XObj *fieldDef, int oldKind) override;

    // XObject
    std::int64_t GetKey64() override;

    // CDataHolded
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;

private:
    friend struct CSummaryFields;
    void moveItem(int tag, CDataUnknown *item, CDataUnknown *neighbour);
    CSummary(CDataUnknown *holder, int id);
    ~CSummary() override;

    CDataUnknown *findItem(int id) const;
    void changed();
    void deleteItemOf(int id);

    std::uint8_t m_flags = 0;
    std::vector<XPtr<CDataUnknown>> m_items; ///< no two with the same id
    /// A move that an undo replayed while its item was out of the list (the item's deletion
    /// is undone after its move to the end): applied when the item comes back.
    struct PendingItemMove
    {
        XPtr<CDataUnknown> item;
        int tag;
        XPtr<CDataUnknown> neighbour;
    };
    std::vector<PendingItemMove> m_pendingMoves;
};

} // namespace kvx
