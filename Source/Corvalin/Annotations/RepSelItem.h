#pragma once

// CRepSelItem: one column of a report, the field definition of its id (or a special negative
// id for a column without one), with its text style and width. Its name, when set, is the
// column's heading.

#include "Corvalin/Annotations/RepTextRefs.h"
#include "Corvalin/Named/DataTNamed.h"

#include <cstdint>

namespace kvx {

template <class T> class TClassCreator;

class CRepSelItem final : public CDataTNamed
{
public:
    friend class TClassCreator<CRepSelItem>;
    friend struct CRepSelItemFields;

    enum ETag : int {
        tagFont = 26,
        tagTextFormat = 42,
        tagWidth = 52,
    };

    // XDataUnknown
    int GetClassId() override;
    /// Kind 4 (the text style) and kind 34, of which a column has only the width.
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    int GetPropIds(const int **ids) override;

    // XObject
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    void RemapRefs(XRecache &mapper) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;

    std::int32_t Width() const { return m_width; }

private:
    CRepSelItem(CDataUnknown *holder, int id);
    ~CRepSelItem() override;

    CRepTextRefs m_text{tagFont, tagTextFormat};
    std::int32_t m_width = 0;
};

} // namespace kvx
