#include "Corvalin/FieldValues/FieldVal.h"

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldSchemaMap.h"
#include "Corvalin/FieldValues/ValueHolders.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DesignLinkMemo.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChOffice.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVersion.h"

namespace kvx {

namespace field_val {
// Values are placed on the engine heap with the other values of their field: reading one
// field of every box then runs through them one after the other.
class CFieldValCreator final : public CDataHolder::Creator
{
public:
    CFieldValCreator()
        : Creator(ciFieldVal, sizeof(CFieldVal), "CFieldVal")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        const EngineHeapGroup group{static_cast<std::uint32_t>(id) + 1u};
        return Deliver(
            group.id != 0 ? new (group) CFieldVal(holder, id) : new CFieldVal(holder, id), out);
    }
};
const CFieldValCreator g_fieldValCreator;
} // namespace field_val

namespace field_val {
constexpr int propIds[] = {xpFieldValStyle};
constexpr int defaultDesignId = -1;
/// The value passing quietly through a reader or a copy on this thread (PassFor): one at a
/// time; a value that starts passing while another does leaves that one to the full path.
thread_local const CFieldVal *t_passingQuiet = nullptr;
} // namespace field_val

CFieldVal::CFieldVal(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
    , m_fieldDef(this, id)
{}

CFieldVal::~CFieldVal()
{
    if (field_val::t_passingQuiet == this)
        field_val::t_passingQuiet = nullptr;
}

bool CFieldVal::passingQuiet() const
{
    return field_val::t_passingQuiet == this;
}

CDataFactory *CFieldVal::recorder() const
{
    return passingQuiet() ? nullptr : factory();
}

CDataFactory *CFieldVal::factory() const
{
    return model_services::FactoryOf(const_cast<CFieldVal *>(this));
}

CFieldValueText CFieldVal::valueText() const
{
    CProjectServices *project = ProjectOf(this);
    XIFHolder *host = project ? project->Document().Holder() : nullptr;
    return CFieldValueText(host ? host->getLocaleInfo() : nullptr);
}

bool CFieldVal::recordingOn() const
{
    CDataFactory *recorder = factory();
    return recorder && !recorder->IsRecordingOff();
}

bool CFieldVal::replaying() const
{
    return model_services::IsReplayingHistory(const_cast<CFieldVal *>(this));
}

bool CFieldVal::IsLinkField() const
{
    return m_fieldDef && (m_fieldDef->Flags() & linkFlag) != 0;
}

bool CFieldVal::IsSmartField() const
{
    return m_fieldDef && (m_fieldDef->Schema() & smartSchemaBit) != 0;
}

bool CFieldVal::GetFieldDef(XPtr<XChFieldDef> *out)
{
    return m_fieldDef.Give(out);
}

bool CFieldVal::GetStyle(CFieldValStyle &style)
{
    XPropAuto<CFieldValStyleProp> property(style.m_members);
    if (!GetProp(&property, false)) {
        style.m_members = 0;
        return false;
    }
    style = property;
    return true;
}

std::int32_t CFieldVal::GetSchema()
{
    return m_fieldDef.Schema();
}

int CFieldVal::GetType()
{
    return m_fieldDef.Type();
}

int CFieldVal::GetValueKind()
{
    return m_fieldDef.ValueKind();
}

bool CFieldVal::SetSharedValue(const XVariant &value, bool clearCaches)
{
    CDataUnknown *holder = GetHolder();
    CPosition *box = holder ? holder->AsBox() : nullptr;
    if (!box)
        return false;
    if (clearCaches)
        value_holders::ResetRuleCache(box);
    SetValue(value);
    if (CPosition *partner = value_holders::PartnerOf(box)) {
        if (CFieldVal *twinValue = value_holders::OwnValueOf(partner, GetId())) {
            if (clearCaches)
                value_holders::ResetRuleCache(partner);
            twinValue->SetValue(value);
        }
    }
    return true;
}

int CFieldVal::GetPerson(XPtr<XChPerson> *out)
{
    CDataUnknown *holder = GetHolder();
    auto *person = dynamic_cast<XChPerson *>(holder);
    if (out)
        *out = XPtr<XChPerson>(person);
    return person && holder->GetClassId() == ciPerson ? holder->GetId() : -1;
}

int CFieldVal::GetOffice(XPtr<XChOffice> *out)
{
    CDataUnknown *holder = GetHolder();
    auto *office = dynamic_cast<XChOffice *>(holder);
    if (out)
        *out = XPtr<XChOffice>(office);
    return holder && holder->GetClassId() == ciOffice ? holder->GetId() : -1;
}

int CFieldVal::GetClassId()
{
    return ciFieldVal;
}

int CFieldVal::GetPropIds(const int **ids)
{
    if (ids)
        *ids = field_val::propIds;
    return 1;
}

bool CFieldVal::HasName()
{
    return m_fieldDef.HasName();
}

void CFieldVal::GetDisplayName(XVariant &out)
{
    m_fieldDef.DisplayName(out);
}

bool CFieldVal::GetProp(XProperty *property, bool /*mode*/)
{
    if (!property)
        return false;
    std::int32_t requested = property->GetMembers();
    if (requested == 0)
        requested = CFieldValStyle::AllMembers;
    property->SetMembers(0);
    property->SetApplicableMembers(0);
    auto *style = ExactCast<CFieldValStyle>(property);
    if (property->GetPropId() != xpFieldValStyle || !style)
        return false;
    if (!(requested & CFieldValStyle::mLink))
        return true;
    style->m_link.Clear();
    if (IsLinkField()) {
        bool fromLinkOrRule = false;
        if (IsSmartField()) {
            style->m_link.SetText(QString());
            fromLinkOrRule = applyRule(style->m_link, true);
        } else if (m_link) {
            style->m_link.SetText(*m_link);
            fromLinkOrRule = true;
        }
        if (fromLinkOrRule)
            property->SetApplicableMembers(CFieldValStyle::mLink);
    }
    property->SetMembers(CFieldValStyle::mLink);
    return true;
}

void CFieldVal::SetProp(XProperty *property)
{
    auto *style = ExactCast<CFieldValStyle>(property);
    if (!style || property->GetPropId() != xpFieldValStyle ||
        !(property->GetMembers() & CFieldValStyle::mLink) || !IsLinkField())
        return;
    const QString text = style->m_link.GetKind() == xvText ? style->m_link.GetText() : QString();
    CTrackOperationGuard edit(this, track_kind::tkPersonEdited);
    CTrackStepGuard step(this, track_kind::tkPersonEdited);
    putText(tagLink, text);
}

bool CFieldVal::designLink(QString &link)
{
    return designLinkOf(GetFactory(), link);
}

bool CFieldVal::DesignGivesLink(CDataHolder *factory)
{
    QString link;
    return designLinkOf(factory, link);
}

void CFieldVal::PassFor(CDataUnknown *holder, const XVariant &value)
{
    PassOn(holder, value);
    // What its records would have noted as they changed the value.
    if (holder) {
        if (CDataFactory *changes = factory())
            changes->NoteModelChange();
    }
}

void CFieldVal::PassOn(CDataUnknown *holder, const XVariant &value)
{
    setHolder(holder);
    if (!holder || value.IsEmpty()) {
        if (!m_value.IsEmpty()) // most passing values end empty: their texts went by
            m_value.Clear();
    } else {
        m_value = value;
    }
    if (!holder) {
        if (field_val::t_passingQuiet == this)
            field_val::t_passingQuiet = nullptr;
        return;
    }
    field_val::t_passingQuiet = this;
}

void CFieldVal::TakeTableValue(const XVariant &value, bool live, bool marked)
{
    m_value = value;
    if (!live)
        return;
    // As an attached value: once deleted it keeps its holders for undo.
    clearStateBits(dsDeleted | dsNew);
    setStateBits(dsAttached);
    if (!marked)
        setStateBits(dsUnmarked);
}

bool CFieldVal::FitsTable() const
{
    return !m_link && CBoxValueTable::CanKeep(m_value) && (GetState() & dsAttached) &&
           !(GetState() & dsDeleted);
}

bool CFieldVal::designLinkOf(CDataHolder *factory, QString &link)
{
    CProjectServices *project = factory ? factory->ProjectServices() : nullptr;
    if (!project)
        return false;
    // A maker of many values in a row remembers the answer while the design cannot change.
    CDesignLinkMemo *memo = project->DesignLinkMemo();
    if (memo && memo->Known()) {
        if (memo->Gives())
            link = memo->Link();
        return memo->Gives();
    }
    const bool gives = lookUpDesignLink(*project, link);
    if (memo)
        memo->Remember(gives, link);
    return gives;
}

bool CFieldVal::lookUpDesignLink(CProjectServices &project, QString &link)
{
    // Asked by every new value (most projects have no such design): once the project's
    // children are read, its defaults answer without the look-up's counted references.
    CDataUnknown *designData = nullptr;
    XPtr<XChBoxDesign> design;
    if (!(project.Root().GetState() & dsChildrenNotLoaded)) {
        designData = project.Defaults().BoxDesignOf(field_val::defaultDesignId);
        if (!designData || !dynamic_cast<XChBoxDesign *>(static_cast<XObj *>(designData)))
            return false;
    } else {
        if (!project.Project().GetBoxDesign(field_val::defaultDesignId, &design) || !design)
            return false;
        designData = design->AsDataUnknown();
    }
    XPropAuto<CFieldValStyleProp> defaults(CFieldValStyle::mLink);
    if (!designData || !designData->GetProp(&defaults, false) ||
        !(defaults.GetMembers() & CFieldValStyle::mLink) || defaults.m_link.GetKind() != xvText)
        return false;
    link = defaults.m_link.GetText();
    return true;
}

void CFieldVal::PrepareStandIn()
{
    QString link;
    if (designLink(link) && !link.isEmpty())
        m_link = std::make_unique<QString>(link);
}

bool CFieldVal::joinHolderBeforeChange()
{
    if (!(GetState() & dsDeleted) || replaying())
        return false;
    return value_holders::AdoptStandIn(holderPerson(), this) && !(GetState() & dsDeleted);
}

bool CFieldVal::Attach()
{
    CDataUseGuard pin(this);
    if (!replaying()) {
        m_value.Clear();
        // A new value takes the link the project's default design gives new values (recorded;
        // a stand-in's unrecorded copy of it goes first).
        m_link.reset();
        if (QString link; designLink(link))
            ExchAttr(tagLink, link.utf16(), static_cast<int>(link.size()));
    }
    return CDataHolded::Attach();
}

void CFieldVal::Detach()
{
    CDataUseGuard pin(this);
    CDataHolded::Detach();
}

void CFieldVal::RemapPicture(CDataUnknown *replacement)
{
    if (m_value.GetKind() == xvObject)
        m_value.SetObject(replacement);
}

int CFieldVal::writtenTypeFor(XAction &action)
{
    if (!action.GetVersion())
        return GetType();
    const auto *map = CrossCastOf<const XFieldSchemaMap>(action);
    if (!map)
        return GetType();
    const std::optional<std::int32_t> schema = map->TargetSchema(GetId());
    return schema ? (*schema & 0xff) : -1;
}

} // namespace kvx
