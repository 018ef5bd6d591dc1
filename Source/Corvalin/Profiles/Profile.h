#pragma once

// CProfile: how the fields of the selected box are presented in the profile panel and in
// printed or exported profiles. A profile is empty, an HTML template, a standard profile (an
// ordered list of items, one per field) or a composite of other profiles (a primary list with a
// relative width per member, and a secondary list). Besides its content it carries its own box
// look, shadow and text look as references to shared formats, seven option bits, and two
// condition sets: the caption conditions and the value conditions, through which conditional
// formatting changes its look and hides composite members per box.
//
// The kind is never stored: reading the records back rebuilds it (a non-empty HTML text makes an
// HTML profile, a member makes a composite, an accepted item a standard profile). A change of
// kind neither deletes items nor clears member lists; they are only not listed or written.

#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/FileVersions.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace kvx {

class CDataFactory;
class CProfileItem;
class CProfileStyle;
template <class T> class TClassCreator;

class CProfile final : public XChProfile, public CDataTNamed
{
public:
    enum EKind : std::uint8_t {
        pkEmpty = 0,
        pkHtml = 1,
        pkStandard = 2,
        pkComposite = 3,
    };

    /// Records of ExchAttr; the kind, the member move replay and the structural operations are
    /// never written.
    enum ETag : int {
        tagBackground = 26,
        tagHtml = 35,
        tagLowFlags = 48, ///< option bits 0-1
        tagBoxFormat = 74,
        tagShadow = 90,
        tagHighFlags = 96, ///< option bits 2-7
        tagKind = 112,
        tagPrimaryMember = 138,   ///< toggles a member at the end of the primary list
        tagSecondaryMember = 154, ///< toggles a member at the end of the secondary list
        tagFont = 170,
        tagTextFormat = 186,
        tagTextShadow = 202,
        tagMemberWidth = 214, ///< low half the member's id, high half its width
        tagMemberMove = 229,  ///< member id, -20 or -36, neighbour id or -1
        tagDropMember = -52,  ///< a profile object: leaves both member lists
        tagPlaceBefore = -20, ///< (object, neighbour), count the object's class
        tagPlaceAfter = -36,
    };

    /// The shared format references, in the order of their records.
    enum EFormat : int {
        pfBackground,
        pfBoxFormat,
        pfShadow,
        pfFont,
        pfTextFormat,
        pfTextShadow,
        pfCount
    };

    /// File versions that changed what a profile writes.
    static constexpr std::int32_t versionBoxFormat = fileVersion6;
    static constexpr std::int32_t versionLooks = fileVersion7;
    static constexpr std::int32_t versionCurrent = currentFileVersion;

    EKind Kind() const { return m_kind; }
    std::uint8_t Flags() const { return m_flags; }
    const QString &HtmlText() const { return m_html; }
    const std::vector<XPtr<CProfileItem>> &ItemList() const { return m_items; }
    const std::vector<XPtr<CProfile>> &Members(bool second) const
    {
        return second ? m_secondary : m_primary;
    }
    /// A member's width record: its id in the low half, its width in the high half.
    static std::int64_t WidthRecord(std::int32_t profileId, std::int32_t width)
    {
        return static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(width)) << 32) |
            static_cast<std::uint32_t>(profileId));
    }
    /// The width of a primary member; 0 for a profile that has none.
    std::int32_t MemberWidth(int profileId) const;
    CDataUnknown *Format(EFormat which) const { return m_formats[which].Get(); }
    CDataUnknown *CaptionConditions() const { return m_captionConditions.Get(); }
    CDataUnknown *ValueConditions() const { return m_valueConditions.Get(); }
    /// True when `other` is this profile or lies in its member lists at any depth.
    bool Contains(const CProfile *other) const;

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataTNamed::AddRef(); }
    unsigned long Release() override { return CDataTNamed::Release(); }

    // XChProfile
    int GetProfileKind() override { return m_kind; }
    std::int64_t GetKey64() override;
    int GetId() override { return CDataTNamed::GetId(); }
    bool GetStyle(CProfileStyle &style) override;
    void GetItems(XPtr<XIterator> *out) override;
    bool AddItem(XPtr<XChProfileItem> *out, int fieldId, XObj *before) override;
    void GetCompositeProfiles(bool second, XPtr<XIterator> *out, XChPosition *position) override;
    bool AddCompositeProfile(bool second, XObj *profile) override;
    void MoveCompositeProfile(XObj *before, XObj *profile) override;
    bool NewConditionItem(XPtr<XObj> *item, XPtr<XChBoxDesign> *design, bool flag) override;
    int GetCaptionConditions(XPtr<XChClamping> *out) override;
    int GetValueConditions(XPtr<XChClamping> *out) override;
    void GetShadowStyle(CShadowStyle &out, XChPosition *position) override;
    void GetBoxStyle(CBoxStyle &out, XChPosition *position) override;

    // Persistent base
    int GetClassId() override;
    CProfile *AsProfile() override { return this; }
    /// The engine's profile that `object` stands for, asked of the object's class; null for
    /// null and for any other class.
    static CProfile *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsProfile() : nullptr;
    }
    using CDataUnknown::GetProp;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void RemapRefs(XRecache &mapper) override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void OnObjectCreated(XDataUnknown *subject) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void Finalize() override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;
    int GetPropIds(const int **ids) override;

private:
    friend class TClassCreator<CProfile>;
    friend struct CProfileFields;
    CProfile(CDataUnknown *holder, int id);
    ~CProfile() override;

    CDataFactory *recorder();
    bool replaying();
    void changed();
    CProfileItem *findItem(int id) const;
    CProfile *profileById(std::int32_t id);
    std::vector<XPtr<CProfile>> &memberList(bool second)
    {
        return second ? m_secondary : m_primary;
    }

    // Changes from records (ProfileChanges.cpp; the record table is in ProfileFields.cpp)
    int setKind(std::uint8_t kind);
    int setHtml(const char16_t *text, int count);
    int setFlags(int tag, std::uint8_t value);
    int setFormat(int tag, std::int32_t id);
    // Composite members and moves (ProfileMembers.cpp)
    int toggleMember(bool second, std::int32_t id);
    int setMemberWidth(const void *data);
    int replayMemberMove(const void *data, int count);
    int dropMember(CDataUnknown *profile);
    int moveChild(int tag, const void *data, int count);
    int moveItem(int tag, CDataUnknown *object, CDataUnknown *neighbour);
    int moveMember(int tag, CDataUnknown *object, CDataUnknown *neighbour);
    void unhideInConditions(int profileId);
    void tellConditions(bool created, XDataUnknown *subject);

    // Looks (ProfileProps.cpp)
    bool fillProfileStyle(XProperty *property);
    void applyProfileStyle(XProperty *property);
    void takeDefaults();
    /// A property of `kind` filled through GetProp with `members` asked, the value conditions
    /// applied for a box of a record; null when the kind cannot be made.
    XPtr<XProperty> lookFor(int kind, std::int32_t members, XChPosition *position);

    EKind m_kind = pkEmpty;
    std::vector<XPtr<CProfileItem>> m_items;
    QString m_html;
    std::vector<XPtr<CProfile>> m_primary;
    std::vector<XPtr<CProfile>> m_secondary;
    std::uint8_t m_flags = 0;
    std::array<XPtr<CDataUnknown>, pfCount> m_formats;
    std::map<std::int32_t, std::int32_t> m_widths; ///< primary member id -> width
    XPtr<CDataUnknown> m_conditionItem;
    XPtr<CDataUnknown> m_captionConditions; ///< condition set with id 0
    XPtr<CDataUnknown> m_valueConditions;   ///< condition set with id 1
};

} // namespace kvx
