#pragma once

// CItemLabel: a fixed text in an items row of a version 5 layout, with its text style
// (font and text-format records) and shadow record.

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

class CItemLabel final : public kvxls::ILSLabel, public CL5Item
{
    friend struct CItemLabelFields;
    friend struct CL5ItemRows<CItemLabel>;

public:
    class Creator;

    static XPtr<CItemLabel> Make(CDataUnknown *holder, int id);
    static CItemLabel *Of(CDataUnknown *object)
    {
        return object && object->GetClassId() == ciItemLabel ? static_cast<CItemLabel *>(object)
                                                             : nullptr;
    }
    int GetClassId() override;

    int GetInfoKind() override { return kvxls::lsiItem; }
    bool IsEqual(XObj *other) override;
    bool CopyFrom(XObj *other) override;
    int GetItemKind() override { return 1; }
    bool GetFirstLineStyle(CLineStyle &style) override;
    bool GetSecondLineStyle(CLineStyle &style) override;
    bool GetItemStyle(CLSItemStyle &style) override;
    void GetText(XVariant &out) override;
    bool GetOwnerRow(kvxls::ILSItemsRow **out) override;
    bool GetShadowStyle(CShadowStyle &style) override;
    bool GetTextStyle(CTextStyle &style) override;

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

    const std::u16string &Text() const { return m_text; }
    void SetText(std::u16string text) { m_text = std::move(text); }

private:
    const L5ItemTags &Tags() const override;
    CItemLabel(CDataUnknown *holder, int id);
    ~CItemLabel() override;

    XPtr<CDataUnknown> m_shadow;
    XPtr<CDataUnknown> m_font;
    XPtr<CDataUnknown> m_textFormat;
    std::u16string m_text;
};

} // namespace kvx
