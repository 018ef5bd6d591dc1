#pragma once

// CRepSortItem: one sort key of a report, the field definition of its id in ascending or
// descending order. Its value is the descending flag.

#include "Corvalin/Model/DataUnknown.h"

#include <cstdint>

namespace kvx {

template <class T> class TClassCreator;

class CRepSortItem final : public CDataHolded
{
public:
    friend class TClassCreator<CRepSortItem>;
    friend struct CRepSortItemFields;

    static constexpr int tagDescending = 16;
    /// The error code a value of a kind the item cannot take leaves in the factory.
    static constexpr int wrongValueError = -2;

    bool IsDescending();

    // XDataUnknown
    int GetClassId() override;
    /// The descending flag as a boolean value; always true.
    bool GetValue(XVariant &out) override;
    /// An integer (non-zero: descending), a boolean or an empty value; any other kind is an
    /// error and stores ascending.
    void SetValue(const XVariant &value) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;

    // XObject
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;

private:
    CRepSortItem(CDataUnknown *holder, int id);
    ~CRepSortItem() override;

    std::uint8_t m_descending = 0;
};

} // namespace kvx
