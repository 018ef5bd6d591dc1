#pragma once

// CItemField: an item of a version 5 layout that shows the value of a field definition,
// optionally with the definition's name as caption.

#include "Corvalin/BoxLayouts/L5Item.h"
#include "Corvalin/Model/ClassIds.h"

#include <string>

namespace kvx {

template <class Owner> struct CL5ItemRows;

class CLineStyle;
class CLSItemStyle;
class CShadowStyle;
class CTextStyle;
class XChFieldDef;

class CItemField final : public kvxls::ILSField, public CL5Item
{
    friend struct CItemFieldFields;
    friend struct CL5ItemRows<CItemField>;

public:
    class Creator;

    static XPtr<CItemField> Make(CDataUnknown *holder, int id);
    static CItemField *Of(CDataUnknown *object)
    {
        return object && object->GetClassId() == ciItemField ? static_cast<CItemField *>(object)
                                                             : nullptr;
    }
    int GetClassId() override;

    int GetInfoKind() override { return kvxls::lsiItem; }
    bool IsEqual(XObj *other) override;
    bool CopyFrom(XObj *other) override;
    int GetItemKind() override { return 0; }
    bool GetFirstLineStyle(CLineStyle &style) override;
    bool GetSecondLineStyle(CLineStyle &style) override;
    bool GetItemStyle(CLSItemStyle &style) override;
    void GetText(XVariant &out) override;
    bool GetOwnerRow(kvxls::ILSItemsRow **out) override;
    int GetFieldDef(XChFieldDef **out) override;
    bool GetCaption(XVariant &out) override;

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

    XObj *Def() const { return m_def.Get(); }
    /// The definition's object id, -1 without one.
    int DefId() const;
    /// Shows `def` (null for none).
    void SetDef(XObj *def) { m_def = XPtr<XObj>(def); }

private:
    const L5ItemTags &Tags() const override;
    CItemField(CDataUnknown *holder, int id);
    ~CItemField() override;

    XPtr<XObj> m_def;
};

} // namespace kvx
