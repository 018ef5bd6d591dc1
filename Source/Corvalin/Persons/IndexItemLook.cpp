// The look a directory column starts with and the change of form when its field becomes, or
// stops being, a picture field.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ItemDefaultStyle.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Persons/IndexItem.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {

namespace index_item_look {

CFieldDef *fieldDefOf(CDataUnknown &column)
{
    CDataHolder *factory = column.GetFactory();
    CDataUnknown *project = factory;
    XPtr<XObj> found;
    if (!project || !project->FindChild(ciFieldDef, column.GetId(), &found))
        return nullptr;
    return CFieldDef::Of(found.Get());
}

XPtr<XProperty> makeProperty(int kind)
{
    XPtr<XProperty> property;
    if (!XCreateProp(&property, static_cast<EXProperty>(kind)))
        return {};
    return property;
}

/// The project's default of one kind (its own properties), or null when it keeps none.
XPtr<XProperty> projectDefault(CDataUnknown &column, int kind)
{
    CDataUnknown *project = column.GetFactory();
    XPtr<XProperty> property = makeProperty(kind);
    if (!project || !property || !project->GetProp(property.Get(), false) ||
        property->GetMembers() == 0)
        return {};
    return property;
}

} // namespace index_item_look

void CIndexItem::applyItemDefaults(CFieldDef *fieldDef, bool (*wanted)(int kind))
{
    if (!fieldDef)
        return;
    const int *kinds = nullptr;
    const int count = GetPropIds(&kinds);
    // From the last kind to the first, as the column lists them.
    for (int at = count - 1; kinds && at >= 0; --at) {
        const int kind = kinds[at];
        if (wanted && !wanted(kind))
            continue;
        XPtr<XProperty> look = index_item_look::makeProperty(kind);
        if (look && XGetItemDefaultStyle(look.Get(), kind, fieldDef))
            SetProp(look.Get());
    }
}

void CIndexItem::setFormats(std::initializer_list<int> tags,
                            std::initializer_list<CDataUnknown *> formats)
{
    auto format = formats.begin();
    for (const int tag : tags) {
        CDataUnknown *wanted = format != formats.end() ? *format++ : nullptr;
        const std::int32_t id = wanted ? wanted->GetId() : -1;
        SetFieldValue(tag, &id, 0);
    }
}

void CIndexItem::takeDefaultLook()
{
    using namespace index_item_look;
    // The project's default column: width, flag and backgrounds; heading; column shadow.
    for (const int kind : {int(xpIndexItemStyle), 28, 56}) {
        if (XPtr<XProperty> look = projectDefault(*this, kind))
            SetProp(look.Get());
    }
    // The field's own formats: its picture format, then its three value formats.
    CFieldDef *fieldDef = fieldDefOf(*this);
    if (fieldDef) {
        if (fieldDef->FieldType() == pictureFieldType)
            m_picture = XPtr<CDataUnknown>(fieldDef->FormatObject());
        m_valueA = XPtr<CDataUnknown>(fieldDef->FormatReference(0));
        m_valueB = XPtr<CDataUnknown>(fieldDef->FormatReference(1));
        m_valueShadow = XPtr<CDataUnknown>(fieldDef->FormatReference(2));
    }
    applyItemDefaults(fieldDef, nullptr);
    // The built-in persons list writes its headings and values smaller.
    CDataUnknown *directory = GetHolder();
    if (directory && directory->GetId() == CIndex::treeIndexId) {
        for (const int kind : {28, 4}) {
            // Face and height over the look the column has; a column without one starts
            // from the plain text look, since a shared format is never made from half a look.
            XPtr<XProperty> text = makeProperty(kind);
            auto *style = ExactCast<CTextStyle>(text.Get());
            if (!style)
                continue;
            style->m_members = CTextStyle::AllMembers;
            if (!GetProp(text.Get(), false) || style->m_members != CTextStyle::AllMembers) {
                text = makeProperty(kind);
                style = ExactCast<CTextStyle>(text.Get());
            }
            style->m_members = CTextStyle::AllMembers;
            style->SetFaceName(QStringLiteral("Verdana"));
            style->m_font.lfHeight = -9;
            SetProp(text.Get());
        }
    }
}

bool CIndexItem::Attach()
{
    CDataUseGuard pin(this);
    // The look goes through the column's own fields, which take values only once it belongs
    // to its directory.
    const bool attached = CDataTNamed::Attach();
    if (attached && !model_services::IsReplayingHistory(this))
        takeDefaultLook();
    pin.UnpinNoted();
    return attached;
}

void CIndexItem::OnFieldTypeChanged(XObj *fieldDefObject, int oldType)
{
    CFieldDef *fieldDef = CFieldDef::Of(fieldDefObject);
    if (!fieldDef || fieldDef->GetId() != GetId())
        return;
    const bool nowPicture = fieldDef->FieldType() == pictureFieldType;
    const bool wasPicture = (oldType & 0xff) == pictureFieldType; // the old type word
    if (nowPicture == wasPicture)
        return;
    CDataUnknown *formatA = fieldDef->FormatReference(0);
    CDataUnknown *formatB = fieldDef->FormatReference(1);
    CDataUnknown *shadow = fieldDef->FormatReference(2);
    if (nowPicture) {
        setFormats({tagValueFont, tagValueText, tagTextValueShadow}, {});
        setFormats({tagPicture, tagPictureBackground, tagPictureFrame, tagPictureValueShadow},
                   {fieldDef->FormatObject(), formatA, formatB, shadow});
        applyItemDefaults(fieldDef, [](int kind) { return kind == 6 || kind == 55; });
    } else {
        setFormats({tagPicture, tagPictureBackground, tagPictureFrame, tagPictureValueShadow}, {});
        setFormats({tagValueFont, tagValueText, tagTextValueShadow}, {formatA, formatB, shadow});
        applyItemDefaults(fieldDef, [](int kind) { return kind == 4 || kind == 5; });
    }
}

} // namespace kvx
