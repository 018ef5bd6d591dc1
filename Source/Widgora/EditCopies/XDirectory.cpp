#include "Widgora/EditCopies/XDirectory.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/PropList/StdPropList.h"

namespace kvx {

namespace {

/// The owner of the persons' fields, the smart-field bit of a type word, a picture's type.
constexpr std::int32_t kPersonOwner = 1;
constexpr int kSmartBit = 0x40000;
constexpr int kPictureType = 5;
/// A background of one solid colour.
constexpr std::int32_t kSolidFill = 1;

void directoryFill(CBackground &fill, std::uint32_t color)
{
    fill.SetType(kSolidFill);
    fill.m_color = color;
}

} // namespace

XDirectory::XDirectory(const QString &name, XProject *project)
    : m_strName(name)
{
    auto *chProject = dynamic_cast<XChProject *>(project);
    if (!chProject)
        return;
    XPtr<XIterator> fields;
    chProject->GetFieldDefs(&fields);
    if (!fields)
        return;
    fields->Reset();
    XPtr<XObj> next;
    while (fields->Next(next)) {
        XPtr<XChFieldDef> field(next.Get());
        if (field && IsEligibleField(field.Get()))
            m_items.emplace_back(new XProfDirItem(field.Get(), project, true, m_items));
    }
}

XDirectory::XDirectory(const XDirectory &other)
    : XObj(other)
    , CObj(other)
    , m_bModified(other.m_bModified)
    , m_original(other.m_original)
    , m_strName(other.m_strName)
    , m_clrEvenRows(other.m_clrEvenRows)
    , m_clrOddRows(other.m_clrOddRows)
    , m_bShowGrid(other.m_bShowGrid)
{
    m_items.reserve(other.m_items.size());
    for (const XPtr<XProfDirItem> &item : other.m_items)
        if (item)
            m_items.emplace_back(new XProfDirItem(*item));
}

XDirectory &XDirectory::operator=(const XDirectory &other)
{
    if (this != &other) {
        m_bModified = other.m_bModified;
        m_original = other.m_original;
        m_strName = other.m_strName;
        m_clrEvenRows = other.m_clrEvenRows;
        m_clrOddRows = other.m_clrOddRows;
        m_bShowGrid = other.m_bShowGrid;
        m_items = other.m_items;
    }
    return *this;
}

XDirectory::~XDirectory() = default;

bool XDirectory::IsEligibleField(XChFieldDef *field)
{
    if (!field)
        return false;
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mOwner);
    if (!CStdPropList::ReadFrom(static_cast<XObj *>(field), style) ||
        !(style.m_members & CFieldDefStyle::mOwner) || style.m_owner != kPersonOwner)
        return false;
    return (field->TypeWord() & kSmartBit) == 0 && field->FieldType() != kPictureType;
}

bool XDirectory::NewDirectory(XDirectory **out, XChIndex *index)
{
    if (!out || !index)
        return false;
    XObj *object = static_cast<XObj *>(index);
    QString name;
    if (auto *data = dynamic_cast<XDataUnknown *>(object)) {
        XVariant value;
        if (data->GetValue(value))
            name = value.GetText();
    }
    auto *copy = new XDirectory(name, nullptr);
    copy->AddRef();
    *out = copy;
    copy->m_original = index;
    XPropAuto<CIndexStyleProp> style(CIndexStyle::AllMembers);
    const bool styled = CStdPropList::ReadFrom(object, style);
    XPtr<XIterator> items;
    index->GetItems(&items);
    if (styled && items && items->Count() != 0) {
        if (style.m_members & CIndexStyle::mEvenRows)
            copy->m_clrEvenRows = style.m_evenRows.m_color;
        if (style.m_members & CIndexStyle::mOddRows)
            copy->m_clrOddRows = style.m_oddRows.m_color;
    }
    if (items) {
        items->Reset();
        XPtr<XObj> next;
        while (items->Next(next))
            if (XPtr<XChIndexItem> item{next.Get()})
                copy->m_items.emplace_back(new XProfDirItem(item.Get()));
    }
    copy->m_bModified = false;
    if (styled && (style.m_members & CIndexStyle::mGridLines))
        copy->m_bShowGrid = style.m_gridLines != 0;
    return true;
}

XPtr<XDirectory> XDirectory::Load(XChIndex *index)
{
    XDirectory *made = nullptr;
    XPtr<XDirectory> held;
    if (NewDirectory(&made, index))
        held.Attach(made);
    return held;
}

XDirectory::ESaveResult XDirectory::Save(XProject *project, EZTEditAction action)
{
    if (!m_bModified)
        return ESaveResult::Unchanged;
    if (!project)
        return ESaveResult::NotCreated;
    CZTEditStep step(project, action);
    if (!m_original) {
        auto *chProject = dynamic_cast<XChProject *>(project);
        XPtr<XChIndex> made;
        if (!chProject || chProject->NewIndex(&made) == -1 || !made)
            return ESaveResult::NotCreated;
        m_original = made;
    }
    XObj *target = static_cast<XObj *>(m_original.Get());
    XPtr<CIndexStyleProp> style;
    {
        XPtr<XProperty> created;
        if (XCreateProp(&created, xpIndexStyle))
            style = XPtr<CIndexStyleProp>(dynamic_cast<CIndexStyleProp *>(created.Get()));
    }
    if (style) {
        style->m_members = CIndexStyle::AllMembers;
        directoryFill(style->m_oddRows, m_clrOddRows);
        directoryFill(style->m_evenRows, m_clrEvenRows);
        style->m_gridLines = m_bShowGrid ? 1 : 0;
        step.Execute(XCommand::ForValue(target, style.Get()));
    }
    step.Execute(XCommand::ForText(target, m_strName));
    int saved = 0;
    for (const XPtr<XProfDirItem> &item : m_items)
        if (item && item->Save(project, m_original.Get(), action))
            ++saved;
    XPtr<XIterator> engineItems;
    m_original->GetItems(&engineItems);
    ClearNValues(target, engineItems.Get(), project, -saved);
    m_bModified = false;
    return ESaveResult::Written;
}

bool XDirectory::getOriginal(XChIndex **out) const
{
    if (!m_original || !out)
        return false;
    *out = m_original.Get();
    static_cast<XObj *>(*out)->AddRef();
    return true;
}

void XDirectory::ResetOriginal()
{
    m_original = nullptr;
    m_bModified = true;
    for (const XPtr<XProfDirItem> &item : m_items)
        if (item)
            item->SetModified();
}

void XDirectory::SetRowColors(std::uint32_t even, std::uint32_t odd)
{
    m_clrEvenRows = even;
    m_clrOddRows = odd;
}

} // namespace kvx
