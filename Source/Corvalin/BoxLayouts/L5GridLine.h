#pragma once

// CGridLine: a line between two body rows (key (n + 1, 0)) or two body columns (key
// (0, n + 1)) of a version 5 layout, with its line record and its on flag.

#include "Corvalin/BoxLayouts/L5Element.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CGridLine final : public kvxls::ILSLine, public CL5Element
{
    friend struct CGridLineFields;

public:
    class Creator;

    /// A new line for the place `key` of `layout`: the project's default line (kind 2) drawn
    /// with pattern 5, no colour, no ends, direction 5 for a vertical line and 3 for a
    /// horizontal one; on.
    static XPtr<CGridLine> Make(CDataUnknown *layout, int key);
    static CGridLine *Of(CDataUnknown *object);

    int GetClassId() override;

    // ILSInfo
    int GetInfoKind() override { return kvxls::lsiLine; }
    bool IsEqual(XObj *other) override;
    bool CopyFrom(XObj *other) override;
    // ILSLine
    bool GetLineStyle(CLineStyle &style) override;
    bool IsActive() override { return (m_on & 1) != 0; }

    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    bool GetValue(XVariant &out) override;
    void SetValue(const XVariant &value) override;
    int GetPropIds(const int **ids) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void Finalize() override;

    CDataUnknown *LineRecord() const { return m_line.Get(); }

private:
    CGridLine(CDataUnknown *holder, int id);
    ~CGridLine() override;

    XPtr<CDataUnknown> m_line;
    unsigned char m_on = 1;
};

} // namespace kvx
