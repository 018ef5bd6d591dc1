#pragma once

// CSeparator: a horizontal separator between the rows of a cell of a version 5 layout, with
// its line record.

#include "Corvalin/BoxLayouts/L5Element.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CSeparator final : public kvxls::ILSHSeparator, public CL5Element
{
    friend struct CSeparatorFields;

public:
    class Creator;

    /// A new separator: the project's default of kind 20 with pattern 0x12000 and no colour.
    static XPtr<CSeparator> Make(CDataUnknown *holder, int id);
    static CSeparator *Of(CDataUnknown *object);

    int GetClassId() override;

    int GetInfoKind() override { return kvxls::lsiRow; }
    bool IsEqual(XObj *other) override;
    bool CopyFrom(XObj *other) override;
    int GetRowKind() override { return 0; }
    bool GetLineStyle(CLineStyle &style) override;
    bool IsActive() override { return true; }

    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int GetPropIds(const int **ids) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void Finalize() override;

private:
    CSeparator(CDataUnknown *holder, int id);
    ~CSeparator() override;

    XPtr<CDataUnknown> m_line;
};

} // namespace kvx
