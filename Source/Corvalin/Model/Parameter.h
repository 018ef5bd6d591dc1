#pragma once

// CParameter: a numbered setting kept inside the project: a parameter id and one value (empty,
// text, integer, amount or byte block). Parameters have no class of their own: the parameter id
// is their class id, and the project makes them directly rather than through the class
// registry.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

class XChParameter : public virtual XObj
{};

class CParameter final : public XChParameter, public CDataHolded
{
public:
    enum ETag : int {
        tagParameterId = 20, ///< four bytes
        tagInteger = 36,     ///< four bytes
        tagAmount = 56,      ///< eight bytes
        tagBytes = 65,       ///< counted bytes
        tagText = 83,        ///< text
    };

    /// A parameter with an empty value (not attached).
    static XPtr<CParameter> Make(CDataUnknown *holder, int id, int parameterId);

    /// The parameter id.
    int GetClassId() override;
    bool GetValue(XVariant &out) override;
    /// Text, switch (stored as the integer 0 or 1), integer, amount and byte block are taken,
    /// recorded for undo; any other kind changes nothing and records result code -2 (not
    /// forced).
    void SetValue(const XVariant &value) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void WriteOwnFields(XAction &action) override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;

    const XVariant &Value() const { return m_value; }

private:
    friend struct CParameterFields;
    CParameter(CDataUnknown *holder, int id, int parameterId);
    void applyValue(const XVariant &value);
    void recordValue(const XVariant &value, bool asOld);
    /// The undo record of a first value: empties the parameter when it is played back.
    static std::intptr_t emptyOnUndo(int code, CDataUnknown *object, std::int32_t context,
                                     std::intptr_t data);
    ~CParameter() override;

    int m_parameterId;
    XVariant m_value;
};

} // namespace kvx
