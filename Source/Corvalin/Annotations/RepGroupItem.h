#pragma once

// CRepGroupItem: one grouping level of a report, the field definition of its id (or -2 for
// the report-level group), with the group style's numbers, its text style and the summaries
// computed for the level, at most one per summary type.

#include "Corvalin/Annotations/RepTextRefs.h"
#include "Corvalin/Named/DataTNamed.h"

#include <cstdint>
#include <map>

namespace kvx {

template <class T> class TClassCreator;

class CRepSummary;
class XIterator;

class CRepGroupItem final : public CDataTNamed
{
public:
    friend class TClassCreator<CRepGroupItem>;
    friend struct CRepGroupItemFields;

    enum ETag : int {
        tagFlags = 20,
        tagType = 36,
        tagOptions = 52,
        tagFont = 74,
        tagTextFormat = 90,
        tagWidth = 100,
    };

    /// The summary of that type; null when the level has none.
    CRepSummary *GetSummary(int type) const;
    /// The summary of that type, made in one undo step when the level has none yet.
    CRepSummary *AddSummary(int type);
    /// Over the summaries in ascending type.
    void GetSummaries(XPtr<XIterator> *out);

    // XDataUnknown
    int GetClassId() override;
    /// Kind 4 (the text style) and kind 34 (flags, type, options, width).
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    /// Takes a summary under its type; a second summary of a type already held is refused.
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    /// A field definition that goes leaves every summary.
    void OnObjectDeleted(XDataUnknown *subject) override;
    int GetPropIds(const int **ids) override;

    // XObject
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    void RemapRefs(XRecache &mapper) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;

private:
    CRepGroupItem(CDataUnknown *holder, int id);
    ~CRepGroupItem() override;

    std::map<int, XPtr<CRepSummary>> m_summaries;
    std::int32_t m_flags = 0;
    std::int32_t m_type = 0;
    std::int32_t m_options = 0;
    CRepTextRefs m_text{tagFont, tagTextFormat};
    std::int32_t m_width = 0;
};

} // namespace kvx
