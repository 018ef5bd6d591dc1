#pragma once

// CSubTitle: one of the seven titles of a sub-chart, held by it under its title type (the id,
// 0 to 6, never changes). It keeps a width, a font, a text format, a shadow and its text; the
// text may be rich text, whose formatting the stored font and text format follow. In design
// mode every read and write goes to the chart's design entry of the title type instead.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Smorvale/Model/FileVersions.h"

#include <QString>

#include <cstdint>

namespace kvx {

template <class T> class TClassCreator;

class XRichText;

class CSubTitle final : public CDataHolded, public XChSubTitle
{
public:
    friend class TClassCreator<CSubTitle>;

    /// Stored records.
    enum ETag : int {
        tagWidth = 24,
        shadowTag = 42,
        fontTag = 58,
        textFormatTag = 74,
        textTag = 83,
    };
    /// The change mask the holding sub-chart is told of a changed title.
    static constexpr int changedMask = 0x80;
    /// File versions below which auto-text tags 15 and 16, or only 16, are written as values.
    static constexpr int pageTagsVersion = fileVersion6;
    static constexpr int dateTagVersion = 393714;

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataHolded::AddRef(); }
    unsigned long Release() override { return CDataHolded::Release(); }

    double Width() const { return m_value; }
    CDataUnknown *Font() const { return m_font.Get(); }
    CDataUnknown *TextFormat() const { return m_textFmt.Get(); }
    CDataUnknown *Shadow() const { return m_shadow.Get(); }
    const QString &Text() const { return m_text; }

    // XChSubTitle
    int GetId() override { return CDataHolded::GetId(); }
    bool GetSubTitleStyle(CSubTitleStyle &style) override;
    bool GetBaseTextStyle(CTextStyle &style) override;
    bool GetShadowStyle(CShadowStyle &style) override;
    bool GetTextStyle(CTextStyle &style) override;
    void GetRichText(XVariant &out, bool forSubChart) override;
    void GetPlainText(XVariant &out, bool forSubChart) override;
    void GetSaveText(XVariant &out, std::span<const int> kept, bool forSubChart) override;

    // Persistent base
    int GetClassId() override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    bool GetValue(XVariant &out) override;
    void SetValue(const XVariant &value) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    int GetPropIds(const int **ids) override;
    bool HasName() override { return false; }
    void GetDisplayName(XVariant &out) override;
    void Finalize() override;
    using CDataHolded::GetProp;

    // CDataHolded
    void RemapRefs(XRecache &mapper) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;

private:
    friend struct CSubTitleFields;

    CSubTitle(CDataUnknown *holder, int id);
    ~CSubTitle() override;

    int titleType() const;
    CDataUnknown *chart() const;
    XRichText *richText() const;
    XPtr<CDataUnknown> designItem(int kind) const;
    int changeFormat(int tag, const void *data);
    int changeWidth(const void *data);
    int changeText(const void *data, int count);
    void alignFormatsWithText();
    void applyTextStyle(XProperty *property);
    QString textForVersion(int version);
    /// The builder holding the title's text over its base style, its tags expanded for
    /// `subChart` when one is given; null without a text or a builder.
    XRichText *loadedText(XObj *subChart);
    /// The title's text through the rich-text builder, rich or plain; empty without either.
    QString builtText(bool forSubChart, bool rich);

    double m_value = 0.0;
    XPtr<CDataUnknown> m_font;
    XPtr<CDataUnknown> m_textFmt;
    XPtr<CDataUnknown> m_shadow;
    QString m_text;
};

} // namespace kvx
