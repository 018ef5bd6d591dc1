#include "Corvalin/Persons/Index.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Persons/IndexItem.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace index_impl {

constexpr int ownChangeMask = 4;
constexpr int personFieldKind = 1;
constexpr int nameFieldType = 2;
constexpr int textFieldType = 1;
constexpr int pictureFieldType = 5;
constexpr int indexKinds[] = {xpIndexStyle};

/// The id of a field definition handed over as an object; -1 when it is none.
int indexFieldDefId(XObj *object)
{
    XChFieldDef *fieldDef = object ? object->AsFieldDef() : nullptr;
    return fieldDef ? static_cast<int>(fieldDef->GetId()) : -1;
}

} // namespace index_impl

class CIndex::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciIndex, sizeof(CIndex), "CIndex")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new CIndex(holder, id), out);
    }
};

namespace {
CIndex::Creator g_indexCreator;

// Directories hear of deleted field definitions, whose columns must go with them.
const int g_indexNoticeClasses[] = {ciIndex};
const NoticePath g_indexNoticePath{1, g_indexNoticeClasses};
const bool g_indexNoticeRegistered =
    (CDataFactory::RegisterDeletionNotice(ciFieldDef, &g_indexNoticePath), true);
} // namespace

CIndex::CIndex(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CIndex::~CIndex() = default;

int CIndex::GetClassId()
{
    return ciIndex;
}

std::int64_t CIndex::GetKey64()
{
    return (static_cast<std::int64_t>(ciIndex) << 32) |
           static_cast<std::uint32_t>(CDataUnknown::GetId());
}

int CIndex::GetPropIds(const int **ids)
{
    if (ids)
        *ids = index_impl::indexKinds;
    return 1;
}

CIndexItem *CIndex::ColumnOf(int fieldId) const
{
    for (const XPtr<CIndexItem> &column : m_columns) {
        if (column->GetId() == fieldId)
            return column.Get();
    }
    return nullptr;
}

void CIndex::GetItems(XPtr<XIterator> *out)
{
    if (!out)
        return;
    GetChildrenWatched(ciIndexItem, out);
    if (!*out)
        out->Assign(new CListIterator<XPtr<CIndexItem>, std::vector<XPtr<CIndexItem>>>(
            static_cast<XChIndex *>(this), m_columns));
}

void CIndex::GetChildren(int /*classId*/, XPtr<XIterator> *out)
{
    if (out)
        out->Assign(new CListIterator<XPtr<CIndexItem>, std::vector<XPtr<CIndexItem>>>(
            static_cast<XChIndex *>(this), m_columns));
}

bool CIndex::FindChild(int /*classId*/, int id, XPtr<XObj> *out)
{
    CIndexItem *column = ColumnOf(id);
    if (out)
        *out = XPtr<XObj>(column ? static_cast<XChIndexItem *>(column) : nullptr);
    return column != nullptr;
}

bool CIndex::AcceptChild(CDataUnknown *child)
{
    model_services::NoteChange(this, index_impl::ownChangeMask);
    auto *column = ExactCast<CIndexItem>(child);
    if (!column || ColumnOf(column->GetId()))
        return false;
    m_columns.emplace_back(column);
    return true;
}

void CIndex::RemoveChild(CDataUnknown *child)
{
    model_services::NoteChange(this, index_impl::ownChangeMask);
    if (!child)
        return;
    auto at = std::find_if(m_columns.begin(), m_columns.end(), [child](const XPtr<CIndexItem> &c) {
        return c->GetId() == child->GetId();
    });
    if (at == m_columns.end())
        return;
    XPtr<CIndexItem> held = std::move(*at);
    m_columns.erase(at);
    CDataUnknown::Delete(child);
}

bool CIndex::AddField(XPtr<XChIndexItem> *out, int fieldId, XChIndexItem *before)
{
    if (out)
        out->Release();
    XProject *project = GetProject();
    XChFieldDef *fieldDef = nullptr;
    if (!project || !project->GetFieldDef(fieldId, &fieldDef) || !fieldDef)
        return false;
    const int kind = fieldDef->GetKind();
    fieldDef->Release();
    if (kind != index_impl::personFieldKind && GetId() != allFieldsIndexId)
        return false;
    XPtr<XObj> found;
    XPtr<CIndexItem> column;
    if (QueryNotified(ciIndexItem, fieldId, &found))
        column = XPtr<CIndexItem>(ExactCast<CIndexItem>(found.Get()));
    if (!column) {
        CDataHolder *factory = GetFactory();
        if (!factory)
            return false;
        XPtr<CDataUnknown> made = factory->CreateObject(this, ciIndexItem, fieldId, nullptr);
        column = XPtr<CIndexItem>(ExactCast<CIndexItem>(made.Get()));
        if (!column || ColumnOf(fieldId) != column.Get())
            return false;
    }
    CDataUnknown *target = before ? before->AsDataUnknown() : nullptr;
    CDataUnknown *pair[2] = {column.Get(), target};
    SetFieldValue(moveBeforeTag, pair, ciIndexItem);
    if (out)
        *out = XPtr<XChIndexItem>(static_cast<XChIndexItem *>(column.Get()));
    return true;
}

bool CIndex::GetStyle(CIndexStyle *style)
{
    if (!style)
        return false;
    XPropAuto<CIndexStyleProp> property(style->m_members);
    if (GetProp(&property, false)) {
        style->AssignMembers(property);
        return true;
    }
    style->m_members = 0;
    return false;
}

bool CIndex::GetProp(XProperty *property, bool /*mode*/)
{
    auto *style = property ? ExactCast<CIndexStyle>(property) : nullptr;
    if (!style || property->GetPropId() != xpIndexStyle)
        return false;
    std::int32_t requested = style->m_members;
    if (requested == 0)
        requested = CIndexStyle::AllMembers;
    std::int32_t filled = 0;
    // The backgrounds are shared background formats, which fill and take box looks: each is
    // read as a box look carrying only its background.
    const struct
    {
        std::int32_t bit;
        CDataUnknown *format;
        CBackground *fill;
    } backgrounds[] = {{CIndexStyle::mOddRows, m_firstBackground.Get(), &style->m_oddRows},
                       {CIndexStyle::mEvenRows, m_secondBackground.Get(), &style->m_evenRows}};
    for (const auto &background : backgrounds) {
        if (!(requested & background.bit) || !background.format)
            continue;
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
        XVariant offered;
        offered.SetObject(&look);
        if (background.format->GetValue(offered) && (look.m_members & CBoxStyle::mBackground)) {
            *background.fill = look.m_background;
            filled |= background.bit;
        }
    }
    if (requested & CIndexStyle::mGridLines) {
        style->m_gridLines = m_flags & 1;
        filled |= CIndexStyle::mGridLines;
    }
    style->m_members = filled;
    return true;
}

void CIndex::SetProp(XProperty *property)
{
    auto *style = property ? ExactCast<CIndexStyle>(property) : nullptr;
    if (!style || property->GetPropId() != xpIndexStyle)
        return;
    const std::int32_t members = style->m_members;
    // Each background goes to its shared format as a box look carrying only that background.
    auto applyBackground = [this](const CBackground &fill, CDataUnknown *current, int tag) {
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
        look.m_background = fill;
        ApplyFormatProp(&look, current, tag, fciBckFmt, CBoxStyle::mBackground);
    };
    if (members & CIndexStyle::mOddRows)
        applyBackground(style->m_oddRows, m_firstBackground.Get(), firstBackgroundTag);
    if (members & CIndexStyle::mEvenRows)
        applyBackground(style->m_evenRows, m_secondBackground.Get(), secondBackgroundTag);
    if (members & CIndexStyle::mGridLines) {
        const std::uint8_t flags =
            static_cast<std::uint8_t>((m_flags & ~1u) | (style->m_gridLines ? 1u : 0u));
        SetFieldValue(flagsTag, &flags, 0);
    }
}

int CIndex::moveColumn(EColumnMove move, const void *data)
{
    if (!data)
        return 0;
    CDataUnknown *pair[2] = {nullptr, nullptr};
    std::memcpy(pair, data, sizeof pair);
    CDataUnknown *column = pair[0];
    CDataUnknown *target = pair[1];
    auto at = std::find_if(m_columns.begin(), m_columns.end(),
                           [column](const XPtr<CIndexItem> &c) { return c.Get() == column; });
    if (at == m_columns.end() || column == target)
        return 0;
    CDataUnknown *previous = at == m_columns.begin() ? nullptr : (at - 1)->Get();
    CDataUnknown *next = at + 1 == m_columns.end() ? nullptr : (at + 1)->Get();
    if (move == EColumnMove::After && previous == target)
        return 0;
    if (move == EColumnMove::Before && next == target)
        return 0;
    XPtr<CIndexItem> held = std::move(*at);
    m_columns.erase(at);
    auto place = std::find_if(m_columns.begin(), m_columns.end(),
                              [target](const XPtr<CIndexItem> &c) { return c.Get() == target; });
    if (move == EColumnMove::After)
        m_columns.insert(place == m_columns.end() ? m_columns.begin() : place + 1, std::move(held));
    else
        m_columns.insert(place, std::move(held));
    if (CDataFactory *factory = model_services::FactoryOf(this)) {
        factory->RecordRefSwapped(column, move == EColumnMove::After ? moveAfterTag : moveBeforeTag,
                                  target, previous);
        factory->RecordObjectChange(this, index_impl::ownChangeMask);
    }
    return 0;
}

// The records of a directory, in the order they are written: its two backgrounds (shared
// background formats, named by id) and its flags; each change is a change of the directory.
struct CIndexFields
{
    static constexpr fieldtable::FieldRow<CIndex> rows[] = {
        fieldtable::sharedReference<&CIndex::m_secondBackground, fciBckFmt>(
            CIndex::secondBackgroundTag, index_impl::ownChangeMask, "second-background"),
        fieldtable::sharedReference<&CIndex::m_firstBackground, fciBckFmt>(
            CIndex::firstBackgroundTag, index_impl::ownChangeMask, "first-background"),
        fieldtable::recorded<&CIndex::m_flags>(CIndex::flagsTag, index_impl::ownChangeMask,
                                               "flags"),
    };
};

int CIndex::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CIndex>(CIndexFields::rows, *this, tag, data, count,
                                                mask)) {
        if (mask != 0)
            model_services::NoteChange(this, mask);
        return 0;
    }
    if ((tag == moveAfterTag || tag == moveBeforeTag) && count == ciIndexItem)
        return moveColumn(tag == moveAfterTag ? EColumnMove::After : EColumnMove::Before, data);
    if (const int named = CDataTNamed::ExchAttr(tag, data, count))
        model_services::NoteChange(this, named);
    return 0;
}

ERecordFault CIndex::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CIndex>(CIndexFields::rows, tag))
        return fieldtable::CheckFieldRecord<CIndex>(CIndexFields::rows, tag, data, count);
    return CDataTNamed::CheckField(tag, data, count);
}

void CIndex::deleteColumn(CIndexItem *column)
{
    if (CDataFactory *factory = model_services::FactoryOf(this); factory && column)
        factory->DeleteObject(column);
}

bool CIndex::Attach()
{
    CDataUseGuard pin(this);
    if (!model_services::IsReplayingHistory(this)) {
        CDataHolder *factory = GetFactory();
        if (factory && factory->IsRecordingOff() && NameText().isEmpty())
            CDataTNamed::ExchAttr(nameTag, defaultName, 0);
    }
    const bool attached = CDataTNamed::Attach();
    pin.UnpinNoted();
    return attached;
}

void CIndex::Detach()
{
    CDataUseGuard pin;
    pin.Pin(this);
    const bool replaying = model_services::IsReplayingHistory(this);
    if (!replaying) {
        if (CDataUnknown *holder = GetHolder()) {
            CDataUnknown *pair[2] = {this, nullptr};
            holder->ExchAttr(moveBeforeTag, pair, ciIndex);
        }
    }
    // Noted after the move to the end, as a column does: undo re-attaches the directory before
    // it undoes the move, which puts the directory back in its place among the project's.
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->NoteDetaching(this);
    if (!replaying) {
        // Last first; a column whose deletion failed must not stall the loop.
        while (!m_columns.empty()) {
            CIndexItem *last = m_columns.back().Get();
            deleteColumn(last);
            if (!m_columns.empty() && m_columns.back().Get() == last)
                m_columns.pop_back();
        }
    }
    CDataTNamed::Detach();
    pin.Unpin();
}

void CIndex::Finalize()
{
    m_firstBackground.Release();
    m_secondBackground.Release();
    m_columns.clear();
    CDataTNamed::Finalize();
}

void CIndex::OnObjectDeleted(XDataUnknown *subject)
{
    CDataUnknown *deleted = subject ? subject->AsDataUnknown() : nullptr;
    if (!deleted || deleted->GetClassId() != ciFieldDef)
        return;
    const int deletedId = deleted->GetId();
    if (CIndexItem *column = ColumnOf(deletedId))
        deleteColumn(column);
    // The refill of a built-in directory is a record of the deleting step: undo and redo bring
    // it back and take it away themselves, so a replayed deletion adds no column.
    if ((GetId() == allFieldsIndexId || GetId() == personIndexId) && m_columns.empty() &&
        !model_services::IsReplayingHistory(this))
        refillBuiltIn(deletedId);
}

void CIndex::refillBuiltIn(int deletedFieldId)
{
    CProjectServices *project = ProjectOf(this);
    if (!project)
        return;
    XPtr<XIterator> fieldDefs;
    project->Project().GetFieldDefs(&fieldDefs);
    int nameField = -1, textField = -1, otherField = -1;
    XPtr<XObj> element;
    while (fieldDefs && fieldDefs->Next(element)) {
        XChFieldDef *fieldDef = element ? element->AsFieldDef() : nullptr;
        if (!fieldDef || fieldDef->GetId() == deletedFieldId)
            continue;
        const int id = static_cast<int>(fieldDef->GetId());
        const int type = fieldDef->FieldType();
        if (type == index_impl::nameFieldType) {
            nameField = id;
            break;
        }
        if (type == index_impl::textFieldType && textField == -1)
            textField = id;
        if (type != index_impl::pictureFieldType && otherField == -1)
            otherField = id;
    }
    const int chosen = nameField != -1 ? nameField : textField != -1 ? textField : otherField;
    if (chosen != -1)
        AddField(nullptr, chosen, nullptr);
}

void CIndex::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    CIndexItem *column = ColumnOf(index_impl::indexFieldDefId(fieldDef));
    if (!column)
        return;
    if (fieldDef->AsFieldDef()->FieldType() == index_impl::pictureFieldType)
        deleteColumn(column);
    else
        column->OnFieldTypeChanged(fieldDef, oldType);
}

void CIndex::OnFieldKindChanged(XObj *fieldDef, int /*oldKind*/)
{
    XChFieldDef *definition = fieldDef ? fieldDef->AsFieldDef() : nullptr;
    if (!definition || definition->GetKind() == index_impl::personFieldKind ||
        GetId() == allFieldsIndexId)
        return;
    if (CIndexItem *column = ColumnOf(static_cast<int>(definition->GetId())))
        deleteColumn(column);
}

void CIndex::WriteHeader(XAction &action)
{
    fieldtable::ListFieldReferences<CIndex>(CIndexFields::rows, *this, action);
    CDataTNamed::WriteHeader(action);
}

void CIndex::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CIndex>(CIndexFields::rows, *this, action,
                                          fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

void CIndex::WriteChildren(XAction &action)
{
    for (const XPtr<CIndexItem> &column : m_columns)
        action.OnChild(static_cast<XChIndexItem *>(column.Get()));
    CDataTNamed::WriteChildren(action);
}

} // namespace kvx
