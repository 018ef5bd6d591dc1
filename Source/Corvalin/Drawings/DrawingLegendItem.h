#pragma once

// CDrawingLegendItem: one entry of a drawing legend, a sample box with a text. It usually
// stands for one chart rule: it can show the rule's name and take chosen parts of its sample
// box from the rule's format. Its own look is six references to shared format objects: font,
// text format, text shadow, background, box format and box shadow. Its id is its position in
// the legend, which the legend keeps up to date.

#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/XChDrawingLegend.h"

#include <array>
#include <cstdint>

namespace kvx {

class CDataFactory;
class CDrawing;
class CDrawingLegend;

class CDrawingLegendItem final : public XChDrawingLegendItem, public CDataTNamed
{
    friend struct CDrawingLegendItemFields;

public:
    static constexpr int classId = 4002;

    /// Stored records.
    enum ETag : int {
        tagRuleFlags = 84,
        tagRule = 106,
        tagFont = 26,
        tagTextFormat = 42,
        tagTextShadow = 58,
        tagBackground = 74,
        tagBoxFormat = 122,
        tagBoxShadow = 138,
    };
    /// Which parts of the look come from the rule.
    enum ERuleFlag : std::uint32_t {
        ruleBackground = 0x02,
        ruleBoxMembers = 0x3D,
        ruleName = 0x4000,
        ruleShadow = 0x8000,
    };
    /// The format references, in the order they are written.
    enum EFormat : int {
        fmFont,
        fmTextFormat,
        fmTextShadow,
        fmBackground,
        fmBoxFormat,
        fmBoxShadow,
        fmCount
    };

    /// A new item for `legend` (attach it through the factory).
    static XPtr<CDrawingLegendItem> Make(CDataUnknown *legend);

    std::uint32_t RuleFlags() const { return m_ruleFlags; }
    CDataUnknown *Rule() const { return m_rule.Get(); }
    CDataUnknown *Format(EFormat which) const { return m_formats[which].Get(); }
    /// For the legend: the item's position.
    void SetPosition(int position) { m_position = position; }
    /// Records, as undo items, the flags and rule cleared and the item moved last, so that
    /// undoing its deletion restores them; the legend calls it before it deletes the item.
    void RecordLeaving();
    /// The legend holding the item; null when its holder is none.
    CDrawingLegend *Legend() const;

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataTNamed::AddRef(); }
    unsigned long Release() override { return CDataTNamed::Release(); }

    // XChDrawingLegendItem
    int GetId() override { return m_position; }
    bool GetStyle(CDrawingLegendItemStyle &style) override;
    void GetDisplayText(XVariant &out) override;
    bool GetBoxStyle(CBoxStyle &style) override;
    bool GetBoxShadowStyle(CShadowStyle &style) override;
    bool GetTextStyle(CTextStyle &style) override;
    bool GetTextShadowStyle(CShadowStyle &style) override;

    // Persistent base
    int GetClassId() override { return classId; }
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    void SetValue(const XVariant &value) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    int GetPropIds(const int **ids) override;
    void GetDisplayName(XVariant &out) override;
    void RemapRefs(XRecache &mapper) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    using CDataUnknown::GetProp;

private:
    CDrawingLegendItem(CDataUnknown *holder, int id);
    ~CDrawingLegendItem() override;

    CDataFactory *recorder();
    bool replaying();
    CDrawing *owningDrawing() const;
    void notifyDrawing();
    CDataUnknown *ruleSet() const;
    int applyFormat(int tag, std::int32_t id);
    int applyRuleFlags(std::uint32_t flags);
    int applyRule(std::int32_t id);
    void takeDefaults();
    void applyDefaultLook();
    bool ruleFormat(int kind, XProperty *property);
    bool fillBox(XProperty *property, bool mode);
    bool fillBoxShadow(XProperty *property, bool mode);
    bool fillStyle(XProperty *property);
    void applyStyle(XProperty *property);

    std::uint32_t m_ruleFlags = 0;
    XPtr<CDataUnknown> m_rule;
    std::array<XPtr<CDataUnknown>, fmCount> m_formats;
    int m_position = -1;
};

} // namespace kvx
