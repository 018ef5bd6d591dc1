#pragma once

// CRepSummary: one summary function (totals, average, minimum or maximum; its id) computed for
// a grouping level of a report over a list of field definitions, with the text style of its
// row. Group items own their summaries by type.

#include "Corvalin/Annotations/RepTextRefs.h"
#include "Corvalin/Model/DataUnknown.h"

#include <cstdint>
#include <vector>

namespace kvx {

template <class T> class TClassCreator;

class CRepSummary final : public CDataHolded
{
public:
    friend class TClassCreator<CRepSummary>;
    friend struct CRepSummaryFields;

    enum ETag : int {
        tagFont = 26,
        tagTextFormat = 42,
        tagFieldDef = 58, ///< one stored record per field, the field definition's id
        tagLink = -52,    ///< never stored: a field definition joins (count 0) or leaves (1)
    };
    enum ELink : int { linkAdd = 0, linkRemove = 1 };

    // XDataUnknown
    int GetClassId() override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    /// A field definition that goes leaves the list.
    void OnObjectDeleted(XDataUnknown *subject) override;
    int GetPropIds(const int **ids) override;

    // XObject
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    void RemapRefs(XRecache &mapper) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;

    /// The summary type, its id.
    int GetType() { return GetId(); }
    const std::vector<XPtr<CDataUnknown>> &FieldDefs() const { return m_fieldDefs; }
    const CRepTextRefs &TextRefs() const { return m_text; }

private:
    CRepSummary(CDataUnknown *holder, int id);
    ~CRepSummary() override;

    bool hasFieldDef(CDataUnknown *fieldDef) const;
    void readFieldDef(const void *data);
    void applyLink(CDataUnknown *fieldDef, int count);
    void reportChange();

    std::vector<XPtr<CDataUnknown>> m_fieldDefs; ///< each field definition at most once
    CRepTextRefs m_text{tagFont, tagTextFormat};
};

} // namespace kvx
