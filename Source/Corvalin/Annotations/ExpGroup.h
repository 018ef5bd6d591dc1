#pragma once

// CExpGroup: an expression group of the project, the group view of the criterion of its id. It
// adds three display mode bits, the included flag that makes the criterion appear among the
// project's groups, and an ordered list of field definitions chosen for the group.

#include "Corvalin/Annotations/RefGroup.h"
#include "Smorvale/Model/FileVersions.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CExpGroup final : public CRefGroup
{
public:
    enum ETag : int {
        tagMode = 36,     ///< the mode bits (flags AND 0x7)
        tagFieldDef = 58, ///< one chosen field definition, by id
        tagFlags = 68,    ///< the other flag bits (written for files of version 7 and later)
        tagLink = -52,    ///< adds (count 0) or removes (count 1) a chosen field definition
        tagPlaceBefore = -20,
    };
    enum ELinkCount : int {
        tagLinkAdd = 0,
        tagLinkRemove = 1,
    };
    static constexpr std::int32_t modeBits = 0x7;
    static constexpr std::int32_t includedBit = 0x100;

    bool GetStyle(CExpGroupStyle &style) override;
    bool GetGroupFieldDefs(XPtr<XIterator> *out) override;
    bool IsVolatile() override;

    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void RemapRefs(XRecache &mapper) override;
    void Detach() override;

    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;

    std::int32_t Flags() const { return m_flags; }
    /// The chosen field definitions, in order.
    const std::vector<XPtr<CDataUnknown>> &FieldDefList() const { return m_fieldDefs; }

private:
    friend class CRefGroup::Creator;
    friend struct CExpGroupFields;

    CExpGroup(CDataUnknown *holder, int id);
    ~CExpGroup() override;

    int applyMode(std::int32_t value);
    void applyFieldDefId(const void *data);
    void applyFlags(std::int32_t value);
    void applyLink(CDataUnknown *fieldDef, bool remove);
    void recordLink(CDataUnknown *fieldDef, int count);
    bool hasFieldDef(const CDataUnknown *fieldDef) const;
    void reportListChanged();

    std::vector<XPtr<CDataUnknown>> m_fieldDefs;
    std::int32_t m_flags;
};

} // namespace kvx
