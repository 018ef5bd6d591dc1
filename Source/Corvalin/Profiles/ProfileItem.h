#pragma once

// CProfileItem: one row of a standard profile, showing one field of the selected box as a
// caption and a value. The item's id is the id of the field definition it shows (an item made
// with -1 gets a fresh id and shows none). It keeps its own look for both sides as references to
// shared formats: the caption's font, text format and shadow; the value's font, text format and
// shadow, or for a picture field its picture format, background, box format and shadow; two
// backgrounds, a caption text and a second text, and two icons, each with a source (a picture
// reference or a field definition whose value gives the picture) and a picture look.
//
// The item is a picture item exactly when its picture format is set; the three value slots then
// hold the picture background, box format and shadow. Every change is reported as a change of
// the owning profile.

#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/FileVersions.h"

#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>

namespace kvx {

class CDataFactory;
class CFieldDef;
class CProfile;
class CProfileItemStyle;
class XChFieldDef;
template <class T> class TClassCreator;

class CProfileItem final : public XChProfileItem, public CDataTNamed
{
public:
    enum ETag : int {
        tagFlag = 20,
        tagNumber = 36,
        tagCaptionFont = 58,
        tagCaptionTextFormat = 74,
        tagValueFont = 90,
        tagValueTextFormat = 106,
        tagPictureFormat = 122,
        tagSecondBackground = 138,
        tagFirstBackground = 154,
        tagCaptionText = 163,
        tagSecondIconPicture = 186, ///< second icon source as a picture reference
        tagFirstIconPicture = 202,  ///< first icon source as a picture reference
        tagSecondIconField = 218,   ///< second icon source as a field definition, or -1
        tagFirstIconField = 234,    ///< first icon source as a field definition, or -1
        tagCaptionShadow = 250,
        tagValueShadow = 266,
        tagPictureBackground = 282,
        tagPictureBoxFormat = 298,
        tagPictureShadow = 314,
        tagFirstIconImage = 330,
        tagFirstIconBackground = 346,
        tagFirstIconBox = 362,
        tagFirstIconShadow = 378,
        tagSecondIconImage = 394,
        tagSecondIconBackground = 410,
        tagSecondIconBox = 426,
        tagSecondIconShadow = 442,
        tagSecondText = 451,
    };

    /// The shared format references. The three value slots hold font, text format and shadow
    /// of a text item, or background, box format and shadow of a picture item.
    enum ESlot : int {
        slFirstBackground,
        slSecondBackground,
        slCaptionFont,
        slCaptionTextFormat,
        slCaptionShadow,
        slPictureFormat,
        slValue1,
        slValue2,
        slValue3,
        slFirstIconImage,
        slFirstIconBackground,
        slFirstIconBox,
        slFirstIconShadow,
        slSecondIconImage,
        slSecondIconBackground,
        slSecondIconBox,
        slSecondIconShadow,
        slCount
    };

    /// The version from which the shadows, picture slots and icon looks are written, and the
    /// one from which the second text is.
    static constexpr std::int32_t versionLooks = fileVersion7;
    static constexpr std::int32_t versionSecondText = fileVersion71;

    bool IsPicture() const { return static_cast<bool>(m_slots[slPictureFormat]); }
    CDataUnknown *Slot(ESlot which) const { return m_slots[which].Get(); }
    CDataUnknown *IconSource(bool second) const
    {
        return (second ? m_secondSource : m_firstSource).Get();
    }
    std::int32_t FlagValue() const { return m_flag; }
    std::int32_t Number() const { return m_number; }
    const QString &CaptionText() const { return m_captionText; }
    const QString &SecondText() const { return m_secondText; }
    /// The profile holding the item.
    CProfile *Profile() const;
    /// The project's field definition with the item's id; null when there is none.
    CDataUnknown *FieldDef();

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataTNamed::AddRef(); }
    unsigned long Release() override { return CDataTNamed::Release(); }

    // XChProfileItem
    int GetId() override { return CDataTNamed::GetId(); }
    void GetItemStyle(CProfileItemStyle &style, XChPosition *position) override;
    void GetPictureShadow(bool caption, CShadowStyle &style, XChPosition *position) override;
    void GetImageStyle(bool caption, CZtImageStyle &style, XChPosition *position) override;
    void GetShadow(bool caption, CShadowStyle &style, XChPosition *position) override;
    void GetTextStyle(bool caption, CTextStyle &style, XChPosition *position) override;

    // Persistent base
    int GetClassId() override;
    using CDataUnknown::GetProp;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    void RemapRefs(XRecache &mapper) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void Finalize() override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    int GetPropIds(const int **ids) override;
    bool HasName() override { return true; }
    void GetDisplayName(XVariant &out) override;

private:
    friend class TClassCreator<CProfileItem>;
    friend struct CProfileItemFields;
    CProfileItem(CDataUnknown *holder, int id);
    ~CProfileItem() override;

    CDataFactory *recorder();
    bool replaying();
    void changed();
    int setNumber(int tag, std::int32_t value);
    int setText(int tag, const char16_t *text, int count);
    int setSlot(int tag, std::int32_t id);
    int setIconSource(int tag, std::int32_t id);
    void takeDefaults();
    void takeFieldLooks(CDataUnknown *fieldDef);
    XPtr<CDataUnknown> pictureFormatOf(CFieldDef &fieldDef);
    void applyItemDefaults(XChFieldDef *fieldDef, std::initializer_list<int> kinds);

    // Looks (ProfileItemProps.cpp)
    bool fillItemStyle(XProperty *property);
    void applyItemStyle(XProperty *property);
    void applyIconSource(bool second, XObj *source);

    std::int32_t m_flag = 0;
    std::int32_t m_number = 0;
    QString m_captionText;
    QString m_secondText;
    XPtr<CDataUnknown> m_firstSource;
    XPtr<CDataUnknown> m_secondSource;
    std::array<XPtr<CDataUnknown>, slCount> m_slots;
};

} // namespace kvx
