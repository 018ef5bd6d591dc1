#pragma once

// CIndexItem: one column of a directory. Its id is the id of the field definition it shows. A
// column of a picture field (a picture column) frames pictures; any other column writes text.
// The look is kept as references to the project's shared formats, each stored as the format's
// id, plus an integer (the width the grid gives the column) and a flag byte. Every change is
// reported to the directory that holds the column.

#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChIndex.h"

#include <cstdint>
#include <initializer_list>

namespace kvx {

template <class T> class TClassCreator;

class CFieldDef;
class CIndexItemStyle;

class CIndexItem : public XChIndexItem, public CDataTNamed
{
public:
    friend class TClassCreator<CIndexItem>;

    /// Stored fields.
    enum EIndexItemTag : int {
        tagInteger = 20,
        tagHeadingFont = 42,
        tagHeadingText = 58,
        tagValueFont = 74,
        tagValueText = 90,
        tagPicture = 106,
        tagSecondBackground = 122,
        tagFirstBackground = 138,
        tagColumnShadow = 154,
        tagTextValueShadow = 170,
        tagPictureBackground = 186,
        tagPictureFrame = 202,
        tagPictureValueShadow = 218,
        tagFlags = 224,
    };
    /// The last file format without the flag byte, and the last without the shadows.
    static constexpr int lastVersionWithoutFlags = fileVersion8Beta;
    static constexpr int lastVersionWithoutShadows = fileVersion7Beta;
    /// The data type of a picture field, whose column frames pictures.
    static constexpr int pictureFieldType = 5;
    /// The format written when the writer names none.
    static constexpr int defaultWriteVersion = currentFileVersion;
    /// Change masks reported to the directory.
    static constexpr int integerChangedMask = 0x8000;
    static constexpr int lookChangedMask = 4;

    // XChIndexItem
    int GetId() override { return CDataUnknown::GetId(); }

    /// Fills `style` with the column's own members, limited to those it asks for (all for
    /// none). False, and the style emptied, when nothing was given.
    bool GetStyle(CIndexItemStyle *style);

    // Persistent base
    int GetClassId() override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    using CDataUnknown::GetProp;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    /// A new column takes the project's default column look and its field's formats.
    bool Attach() override;
    void Detach() override;
    /// The column of a field that becomes, or stops being, a picture field changes form.
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void Finalize() override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    int GetPropIds(const int **ids) override;
    bool HasName() override { return true; }

    bool IsPictureColumn() const { return m_picture.Get() != nullptr; }
    std::int32_t Integer() const { return m_integer; }
    std::uint8_t Flags() const { return m_flags; }
    /// The format the field `tag` refers to; null when none (or for an unknown tag).
    CDataUnknown *FormatAt(int tag) const;

protected:
    CIndexItem(CDataUnknown *holder, int id);
    ~CIndexItem() override;

private:
    friend struct CIndexItemFields;
    /// The member a format field sets and the class of its formats; null for other tags.
    XPtr<CDataUnknown> *formatSlot(int tag, int *classId);
    void reportToDirectory(int mask);
    /// Whether the field this column shows is a picture field.
    bool showsPictureField();
    /// The look a new column starts with (IndexItemLook.cpp).
    void takeDefaultLook();
    /// Applies the field's item defaults to the column's kinds (those `wanted` accepts; all
    /// without a filter).
    void applyItemDefaults(CFieldDef *fieldDef, bool (*wanted)(int kind));
    /// Sets the format fields `tags` to `formats` (null clears), each with an undo record.
    void setFormats(std::initializer_list<int> tags, std::initializer_list<CDataUnknown *> formats);

    std::uint8_t m_flags = 0;
    std::int32_t m_integer = 0;
    XPtr<CDataUnknown> m_firstBackground;
    XPtr<CDataUnknown> m_secondBackground;
    XPtr<CDataUnknown> m_headingFont;
    XPtr<CDataUnknown> m_headingText;
    XPtr<CDataUnknown> m_columnShadow;
    XPtr<CDataUnknown> m_picture;
    XPtr<CDataUnknown> m_valueA; ///< value font, or picture background
    XPtr<CDataUnknown> m_valueB; ///< value text format, or picture frame
    XPtr<CDataUnknown> m_valueShadow;
};

} // namespace kvx
