#pragma once

// CSummaryItem: one row of a summary: the label and value of the field definition of its id,
// or a free text row when the id names none. It keeps the fonts, text formats and fills of
// its label and value cells, whether the two cells are merged, and the row's text.

#include "Corvalin/Annotations/RepTextRefs.h"
#include "Corvalin/Named/DataTNamed.h"

#include <QString>

#include <cstdint>

namespace kvx {

template <class T> class TClassCreator;

class CSummaryItem final : public CDataTNamed
{
public:
    friend class TClassCreator<CSummaryItem>;
    friend struct CSummaryItemFields;

    enum ETag : int {
        tagLabelFill = 26,
        tagValueFill = 42,
        tagLabelFont = 58,
        tagLabelTextFormat = 74,
        tagValueFont = 90,
        tagValueTextFormat = 106,
        tagMerge = 112,
        tagText = 131,
    };

    bool IsMerged() const { return m_merge != 0; }
    const QString &Text() const { return m_text; }

    // XDataUnknown
    int GetClassId() override;
    /// Kinds 4 (the value's text style), 28 (the label's) and 58 (fills, merge, text).
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    int GetPropIds(const int **ids) override;

    // XObject
    bool HasName() override { return true; }
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    void RemapRefs(XRecache &mapper) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;

private:
    CSummaryItem(CDataUnknown *holder, int id);
    ~CSummaryItem() override;

    void changed();

    std::uint8_t m_merge = 0;
    XPtr<CDataUnknown> m_labelFill;
    CRepTextRefs m_label{tagLabelFont, tagLabelTextFormat};
    XPtr<CDataUnknown> m_valueFill;
    QString m_text;
    CRepTextRefs m_value{tagValueFont, tagValueTextFormat};
};

} // namespace kvx
