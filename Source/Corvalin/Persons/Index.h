#pragma once

// CIndex: a directory of persons laid out as a table. It holds no persons, only its columns
// (one CIndexItem per shown field, in display order, never two for one field) and the look of
// the table as a whole: two backgrounds and a flag. A project has three built-in directories,
// one per panel: -1 the Search panel's (empty while no search is defined), -2 the tree's and
// -3 the staging area's. The tree's and the staging area's follow extra rules: the tree's may
// show any field, and both are refilled when they lose their last column.

#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/XChIndex.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CIndexItem;
class CIndexStyle;

class CIndex : public XChIndex, public CDataTNamed
{
public:
    class Creator;

    /// Stored fields.
    static constexpr int firstBackgroundTag = 26;
    static constexpr int secondBackgroundTag = 42;
    static constexpr int flagsTag = 48;
    /// Column moves: the data is a pair (column, target or null), the count the column class.
    static constexpr int moveAfterTag = -36;
    static constexpr int moveBeforeTag = -20;
    /// The Search panel's directory: its columns are the search definition.
    static constexpr int searchIndexId = -1;
    /// The tree panel's directory; it may show fields of every kind.
    static constexpr int treeIndexId = -2;
    /// The staging area's directory; like the tree's it is refilled when it loses its last
    /// column.
    static constexpr int stagingIndexId = -3;
    /// The name a directory made with the project's defaults gets.
    static constexpr const char16_t *defaultName = u"Directory1";

    // XChIndex
    int GetId() override { return CDataUnknown::GetId(); }
    int GetItemCount() override { return static_cast<int>(m_columns.size()); }
    void GetItems(XPtr<XIterator> *out) override;
    bool AddField(XPtr<XChIndexItem> *out, int fieldId, XChIndexItem *before) override;

    /// Fills `style` with the directory's look, limited to the members it asks for (all for
    /// none). False, and the style emptied, when nothing was given.
    bool GetStyle(CIndexStyle *style);

    // Persistent base
    int GetClassId() override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    using CDataUnknown::GetProp;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    void Finalize() override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void OnFieldKindChanged(XObj *fieldDef, int oldKind) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;
    int GetPropIds(const int **ids) override;
    std::int64_t GetKey64() override;

    /// The column showing that field; null when none.
    CIndexItem *ColumnOf(int fieldId) const;
    std::uint8_t Flags() const { return m_flags; }
    CDataUnknown *FirstBackground() const { return m_firstBackground.Get(); }
    CDataUnknown *SecondBackground() const { return m_secondBackground.Get(); }

protected:
    CIndex(CDataUnknown *holder, int id);
    ~CIndex() override;

private:
    friend struct CIndexFields;
    /// What a move request asked for.
    enum class EColumnMove { After, Before };

    int moveColumn(EColumnMove move, const void *data);
    void deleteColumn(CIndexItem *column);
    /// Shows a replacement field after a built-in directory lost its last column.
    void refillBuiltIn(int deletedFieldId);

    std::uint8_t m_flags = 0;
    XPtr<CDataUnknown> m_firstBackground;
    XPtr<CDataUnknown> m_secondBackground;
    std::vector<XPtr<CIndexItem>> m_columns;
};

} // namespace kvx
