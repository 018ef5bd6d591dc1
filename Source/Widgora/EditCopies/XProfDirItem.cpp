#include "Widgora/EditCopies/XProfDirItem.h"

#include "Corvalin/Boundary/PropIdLists.h"
#include "Corvalin/FieldDefs/ItemDefaultStyle.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XProped.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/Texts/EditCopyTexts.h"

namespace kvx {

namespace {

/// The kinds a new entry's properties are looked up by, beside the style kinds.
constexpr int kEntryText = xpTextStyle2;
constexpr int kEntryTextStyle = xpTextStyle;
/// The type word and data type an entry without field asks the kinds for.
constexpr int kTextEntryTypeWord = 257;
constexpr int kTextEntryDataType = 1;
/// The link look: blue as a stored colour (0x00BBGGRR) in the face below.
constexpr std::uint32_t kLinkColor = 0xFF0000u;
constexpr const char *kEntryFace = "Verdana";
constexpr std::int32_t kLinkMembers =
    CTextStyle::mItalic | CTextStyle::mUnderline | CTextStyle::mColor | CTextStyle::mFaceName;

bool entryCommandDone(int code)
{
    return code >= 0 && code <= 9;
}

QString entryFieldName(XChFieldDef *field)
{
    auto *object = field ? dynamic_cast<XObject *>(static_cast<XObj *>(field)) : nullptr;
    if (!object)
        return {};
    XVariant name;
    object->GetDisplayName(name);
    return name.GetText();
}

QString entryItemName(XObj *item)
{
    auto *data = item ? dynamic_cast<XDataUnknown *>(item) : nullptr;
    XVariant name;
    if (!data || !data->GetValue(name))
        return {};
    return name.GetText();
}

XProject *entryProjectOf(XObj *item)
{
    auto *object = item ? dynamic_cast<XObject *>(item) : nullptr;
    return object ? object->GetProject() : nullptr;
}

XPtr<XChFieldDef> entryFieldOf(XProject *project, long id)
{
    XChFieldDef *found = nullptr;
    XPtr<XChFieldDef> held;
    if (project && id >= 0 && project->GetFieldDef(id, &found) && found)
        held.Attach(found);
    return held;
}

bool entryIsLinkField(XChFieldDef *field)
{
    if (!field)
        return false;
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mLink);
    return CStdPropList::ReadFrom(static_cast<XObj *>(field), style) &&
           (style.m_members & CFieldDefStyle::mLink) &&
           (style.m_flags & CFieldDefStyle::flagOf(CFieldDefStyle::mLink)) != 0;
}

void entryGiveLinkLook(CTextStyle &text, bool on)
{
    text.m_font.lfItalic = on ? 1 : 0;
    text.m_font.lfUnderline = on ? 1 : 0;
    text.m_color = on ? kLinkColor : 0;
    if (on)
        text.SetFaceName(QString::fromLatin1(kEntryFace));
    text.m_members |= on ? kLinkMembers : (kLinkMembers & ~CTextStyle::mFaceName);
}

} // namespace

XProfDirItem::XProfDirItem(const XProfDirItem &other)
    : XObj(other)
    , CObj(other)
    , IXPropSelector(other)
    , m_bModified(other.m_bModified)
    , m_props(other.m_props.GetEvent())
    , m_strLabel(other.m_strLabel)
    , m_strText2(other.m_strText2)
    , m_strText1(other.m_strText1)
    , m_strFieldName(other.m_strFieldName)
    , m_nFieldId(other.m_nFieldId)
{
    m_props.StoreDuplicatesOf(other.m_props);
}

XProfDirItem::XProfDirItem(XChProfileItem *item)
{
    if (!item)
        return;
    XObj *object = static_cast<XObj *>(item);
    m_nFieldId = item->GetId();
    m_strLabel = entryItemName(object);
    walkProperties(object);
    const XPtr<XChFieldDef> field = entryFieldOf(entryProjectOf(object), m_nFieldId);
    if (field) {
        m_strFieldName = entryFieldName(field.Get());
        return;
    }
    m_strFieldName = m_strLabel;
    if (auto *style = dynamic_cast<CProfileItemStyle *>(m_props.Find(xpProfileItemStyle))) {
        m_strText1 = style->m_firstText.GetText();
        m_strText2 = style->m_secondText.GetText();
    }
}

XProfDirItem::XProfDirItem(XChIndexItem *item)
{
    if (!item)
        return;
    XObj *object = static_cast<XObj *>(item);
    if (const XPtr<XChFieldDef> field = entryFieldOf(entryProjectOf(object), item->GetId())) {
        m_nFieldId = int(field->GetId());
        m_strFieldName = entryFieldName(field.Get());
    }
    m_strLabel = entryItemName(object);
    walkProperties(object);
}

XProfDirItem::XProfDirItem(XChFieldDef *field, XProject *project, bool directory,
                           const ProfDirVector &existing)
    : m_bModified(true)
{
    if (!project)
        return;
    if (field) {
        m_strLabel = entryFieldName(field);
        m_nFieldId = int(field->GetId());
    } else {
        m_strLabel = nmEditCopyText::editCopyString(nmEditCopyText::kTextEntry);
        m_strText1 = m_strLabel;
    }
    m_strFieldName = m_strLabel;
    const int *ids = nullptr;
    const int count = directory
                          ? XGetIndexItemPropIds(&ids, field ? field->FieldType() : kTextEntryDataType)
                          : XGetProfilePropIds(&ids, field ? field->TypeWord() : kTextEntryTypeWord);
    const bool linkField = entryIsLinkField(field);
    for (int i = 0; ids && i < count; ++i)
        if (XPtr<XProperty> made = newEntryProperty(ids[i], field, project, existing, linkField))
            m_props.StoreProperty(made.Get());
}

XProfDirItem::~XProfDirItem() = default;

XProfDirItem &XProfDirItem::operator=(const XProfDirItem &other)
{
    if (this != &other) {
        m_props = other.m_props;
        m_strLabel = other.m_strLabel;
        m_strText2 = other.m_strText2;
        m_strText1 = other.m_strText1;
        m_strFieldName = other.m_strFieldName;
        m_nFieldId = other.m_nFieldId;
        m_bModified = other.m_bModified;
    }
    return *this;
}

XPtr<XProperty> XProfDirItem::newEntryProperty(int id, XChFieldDef *field, XProject *project,
                                               const ProfDirVector &existing,
                                               bool linkField)
{
    XPtr<XProperty> made;
    if (!XCreateProp(&made, EXProperty(id)) || !made)
        return {};
    XProperty *hit = nullptr;
    if (field)
        for (auto entry = existing.rbegin(); entry != existing.rend() && !hit; ++entry)
            if (*entry)
                hit = (*entry)->m_props.Find(EXProperty(id));
    auto *text = dynamic_cast<CTextStyle *>(made.Get());
    if (hit) {
        made->CopyFrom(*hit);
        if (id == xpProfileItemStyle) {
            if (auto *style = dynamic_cast<CProfileItemStyle *>(made.Get()))
                style->m_firstText = XVariant();
        } else if (id != kEntryText && text) {
            // The link look follows the new entry's own field, whatever the entry the formats
            // came from showed.
            entryGiveLinkLook(*text, linkField);
        }
        return made;
    }
    CStdPropList::ReadFrom(static_cast<XObj *>(project), *made);
    XGetItemDefaultStyle(made.Get(), id, field);
    if (text && (id == kEntryTextStyle || id == kEntryText)) {
        text->m_alignment = 0;
        text->SetFaceName(QString::fromLatin1(kEntryFace));
        text->m_members |= CTextStyle::mAlignment | CTextStyle::mFaceName;
    }
    return made;
}

void XProfDirItem::walkProperties(XObj *item)
{
    if (auto *holders = dynamic_cast<XIterator *>(item)) {
        holders->Reset();
        XPtr<XObj> next;
        while (holders->Next(next))
            if (auto *proped = dynamic_cast<XProped *>(next.Get()))
                proped->EnumProps(false, nullptr, this, nullptr);
        holders->Reset();
        return;
    }
    if (auto *proped = dynamic_cast<XProped *>(item))
        proped->EnumProps(false, nullptr, this, nullptr);
}

bool XProfDirItem::preAnalyze(XProperty *property)
{
    if (!property)
        return false;
    // The walk's property is the engine's: the list keeps a duplicate of its own.
    m_props.StoreDuplicateOf(property);
    return true;
}

bool XProfDirItem::hasPropId(EXProperty id)
{
    (void)id;
    return true;
}

bool XProfDirItem::writeItem(CZTEditStep &step, XObj *item, int key, const QString &name)
{
    // The entry keys on the item it was written to: saved again, it finds the same item.
    m_nFieldId = key;
    if (!m_bModified)
        return true;
    m_props.xiRestart();
    if (!entryCommandDone(step.Execute(XCommand(ckSetProperty, &m_props, item))))
        return true; // still modified: the next save tries again
    if (!entryCommandDone(step.Execute(XCommand::ForText(item, name))))
        return true;
    m_bModified = false;
    return true;
}

bool XProfDirItem::Save(XProject *project, XChProfile *profile, EZTEditAction action)
{
    if (!project || !profile)
        return false;
    CZTEditStep step(project, action);
    XPtr<XChProfileItem> item;
    if (!profile->AddItem(&item, m_nFieldId < 0 ? kNoKey : m_nFieldId, nullptr) || !item)
        return false;
    QString name = m_strLabel;
    if (m_bModified) {
        const bool showsField = bool(entryFieldOf(project, m_nFieldId));
        if (!showsField) {
            if (auto *style = dynamic_cast<CProfileItemStyle *>(m_props.Find(xpProfileItemStyle))) {
                style->m_firstText.SetText(m_strText1);
                style->m_secondText.SetText(m_strText2);
                style->m_members |= CProfileItemStyle::mFirstText | CProfileItemStyle::mSecondText;
            }
        } else if (m_strLabel == m_strFieldName) {
            name.clear(); // the engine shows the field's own name
        }
    }
    return writeItem(step, static_cast<XObj *>(item.Get()), item->GetId(), name);
}

bool XProfDirItem::Save(XProject *project, XChIndex *directory, EZTEditAction action)
{
    if (!project || !directory)
        return false;
    CZTEditStep step(project, action);
    XPtr<XChIndexItem> item;
    if (!directory->AddField(&item, m_nFieldId, nullptr) || !item)
        return false;
    return writeItem(step, static_cast<XObj *>(item.Get()), item->GetId(), m_strLabel);
}

} // namespace kvx
