#include "Corvalin/FieldDefs/FieldDef.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Model/TypeChange.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <new>

namespace kvx {

namespace field_def {

/// The field definitions an expression reads, each once.
std::vector<XChFieldDef *> FieldDefsOfExpression(const CExpression *expression)
{
    std::vector<XChFieldDef *> out;
    if (!expression)
        return out;
    XPtr<XIterator> fields;
    const_cast<CExpression *>(expression)->GetFieldDefs(&fields);
    XPtr<XObj> next;
    while (fields && fields->Next(next)) {
        if (XChFieldDef *fieldDef = next ? next->AsFieldDef() : nullptr)
            out.push_back(fieldDef);
    }
    return out;
}

/// Whether the expression reads `object` (a field definition or a constant).
bool ExpressionReads(CExpression *expression, XObj *object)
{
    if (!expression || !object)
        return false;
    for (XChFieldDef *fieldDef : FieldDefsOfExpression(expression)) {
        if (static_cast<XObj *>(fieldDef) == object)
            return true;
    }
    XPtr<XIterator> constants;
    expression->GetConstants(&constants);
    XPtr<XObj> next;
    while (constants && constants->Next(next)) {
        if (next.Get() == object)
            return true;
    }
    return false;
}

/// The field definitions the arguments of a formula hold, in argument order.
std::vector<XChFieldDef *> FieldDefsOfArguments(const std::vector<CFormulaArg> &arguments)
{
    std::vector<XChFieldDef *> out;
    for (const CFormulaArg &argument : arguments) {
        XObj *held = argument.value.GetKind() == xvObject ? argument.value.GetObject() : nullptr;
        if (XChFieldDef *fieldDef = held ? held->AsFieldDef() : nullptr)
            out.push_back(fieldDef);
    }
    return out;
}

} // namespace field_def

namespace {
const TClassCreator<CFieldDef> g_fieldDefCreator(ciFieldDef, "CFieldDef");

/// Field definitions hear of every deleted field definition: a formula reading one lets it go.
const int g_fieldDefNoticeClasses[] = {ciFieldDef};
const NoticePath g_fieldDefNoticePath{1, g_fieldDefNoticeClasses};

class FieldDefNoticeRegistration
{
public:
    FieldDefNoticeRegistration()
    {
        CDataFactory::RegisterDeletionNotice(ciFieldDef, &g_fieldDefNoticePath);
    }
    ~FieldDefNoticeRegistration() { CDataFactory::UnregisterNotice(&g_fieldDefNoticePath); }
    FieldDefNoticeRegistration(const FieldDefNoticeRegistration &) = delete;
    FieldDefNoticeRegistration &operator=(const FieldDefNoticeRegistration &) = delete;
};
const FieldDefNoticeRegistration g_fieldDefNoticeRegistration;
} // namespace

CFieldDef::CFieldDef(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CFieldDef::~CFieldDef() = default;

CDataFactory *CFieldDef::factory() const
{
    return GetDataFactory();
}

bool CFieldDef::replaying()
{
    return model_services::IsReplayingHistory(this);
}

bool CFieldDef::reading() const
{
    CDataHolder *holder = GetFactory();
    return holder && holder->IsReadingRecords();
}

void CFieldDef::raise(int mask)
{
    if (CDataFactory *own = factory())
        own->RecordObjectChange(this, mask);
}

void CFieldDef::raiseOnProject(int mask)
{
    if (CDataFactory *own = factory())
        own->RecordObjectChange(own, mask);
}

long CFieldDef::GetId() const
{
    return const_cast<CFieldDef *>(this)->CDataTNamed::GetId();
}

int CFieldDef::GetId()
{
    return CDataTNamed::GetId();
}

int CFieldDef::GetClassId()
{
    return ciFieldDef;
}

bool CFieldDef::GetBasicFieldDefs(std::vector<XChFieldDef *> &out, bool fromExpression,
                                  bool fromArguments, bool recursive,
                                  const XChFieldDef *excluded) const
{
    if (!IsFormulaField())
        return true;
    std::vector<XChFieldDef *> direct;
    if (fromExpression)
        direct = field_def::FieldDefsOfExpression(m_expression.Get());
    if (fromArguments) {
        const auto held = field_def::FieldDefsOfArguments(m_function.arguments);
        direct.insert(direct.end(), held.begin(), held.end());
    }
    for (XChFieldDef *used : direct) {
        if (used == excluded)
            return false;
        if (std::find(out.begin(), out.end(), used) != out.end())
            continue;
        out.push_back(used);
        // A field met again is not followed again, so cycles end.
        if (recursive &&
            !used->GetBasicFieldDefs(out, fromExpression, fromArguments, true, excluded))
            return false;
    }
    return true;
}

void CFieldDef::adjustUsage(int delta)
{
    if (m_expression && m_expression->GetFieldDefs(nullptr)) {
        if (CProjectServices *project = ProjectOf(this))
            project->Fields().AdjustAnyFieldFormulas(delta);
    }
    for (XChFieldDef *used : field_def::FieldDefsOfExpression(m_expression.Get())) {
        if (CFieldDef *other = Of(used))
            other->m_usageCount = std::max(0, other->m_usageCount + delta);
    }
}

void CFieldDef::adjustArgumentUsage(int delta)
{
    for (XChFieldDef *used : field_def::FieldDefsOfArguments(m_function.arguments)) {
        if (CFieldDef *other = Of(used))
            other->m_usageCount = std::max(0, other->m_usageCount + delta);
    }
}

bool CFieldDef::IsReferencedByFormulas() const
{
    if (m_usageCount != 0)
        return true;
    const CProjectServices *project = ProjectOf(this);
    return project && project->Fields().AnyFieldFormulas() != 0;
}

bool CFieldDef::isDesignated() const
{
    CProjectServices *project = ProjectOf(this);
    return project && project->Fields().DesignatedField(3) == this;
}

// ---- properties ----

bool CFieldDef::GetFieldDefStyle(CFieldDefStyle &style)
{
    return annot::FillTypedStyle<CFieldDefStyleProp>(*this, style);
}

bool CFieldDef::GetIncrementStyle(CIncrementStyle &style)
{
    return annot::FillTypedStyle<CIncrementStyleProp>(*this, style);
}

bool CFieldDef::GetProp(XProperty *property, bool /*mode*/)
{
    if (!property)
        return false;
    std::int32_t requested = property->GetMembers();
    property->SetMembers(0);
    property->SetApplicableMembers(0);
    switch (property->GetPropId()) {
    case xpFieldDefStyle: {
        auto *style = ExactCast<CFieldDefStyle>(property);
        if (!style)
            return false;
        if (requested == 0)
            requested = CFieldDefStyle::AllMembers;
        CProjectServices *project = ProjectOf(this);
        const bool keyField = project && (project->Fields().DesignatedField(1) == this ||
                                          project->Fields().DesignatedField(2) == this);
        std::int32_t flags = m_flags & ~0x11;
        if (keyField)
            flags |= 0x1;
        if (isDesignated())
            flags |= 0x10;
        style->m_schema = m_schema;
        style->m_owner = m_owner;
        style->m_flags = flags;
        property->SetMembers(requested & CFieldDefStyle::AllMembers &
                             (CFieldDefStyle::mSchema | CFieldDefStyle::mOwner |
                              CFieldDefStyle::mKeyField | CFieldDefStyle::flagMembers));
        // What the field's category offers decides what an editor may change.
        XPtr<XProperty> defaults;
        property->SetApplicableMembers(categoryOffers(xpFieldDefStyle, &defaults)
                                           ? defaults->GetApplicableMembers()
                                           : CFieldDefStyle::mSchema | CFieldDefStyle::mOwner |
                                                 CFieldDefStyle::mKeyField |
                                                 CFieldDefStyle::flagMembers);
        return true;
    }
    case xpIncrementStyle: {
        auto *style = ExactCast<CIncrementStyle>(property);
        if (!style)
            return false;
        if (requested == 0)
            requested = CIncrementStyle::AllMembers;
        style->m_flags = m_incrementFlags & 0x3;
        style->m_firstValue = m_increments[0];
        style->m_secondValue = m_increments[1];
        style->m_thirdValue = m_increments[2];
        property->SetMembers(requested & CIncrementStyle::AllMembers);
        property->SetApplicableMembers(CIncrementStyle::AllMembers);
        return true;
    }
    case xpFormula6:
    case xpFormulaStyle:
        return getFormulaProp(property, requested);
    default:
        return getFormatProp(property, requested);
    }
}

void CFieldDef::SetProp(XProperty *property)
{
    if (!property)
        return;
    const std::int32_t members = property->GetMembers();
    if (auto *style = ExactCast<CFieldDefStyle>(property);
        style && property->GetPropId() == xpFieldDefStyle) {
        constexpr std::int32_t lowMembers = CFieldDefStyle::mFlag0002 | CFieldDefStyle::mFlag0004 |
                                            CFieldDefStyle::mLink | CFieldDefStyle::mUniqueFlag;
        if (members & lowMembers) {
            const std::int32_t given = CFieldDefStyle::flagsOf(members & lowMembers);
            const std::int16_t low =
                static_cast<std::int16_t>(((m_flags & 0x3F) & ~given) | (style->m_flags & given));
            SetFieldValue(tagLowFlags, &low, 0);
        }
        if (members & CFieldDefStyle::mDesignated) {
            const std::uint8_t on = (style->m_flags & 0x10) ? 1 : 0;
            SetFieldValue(tagDesignated, &on, 0);
        }
        if ((members & CFieldDefStyle::mOwner) && style->m_owner != formulaOwner) {
            const auto owner = static_cast<std::int16_t>(style->m_owner);
            SetFieldValue(tagOwner, &owner, 0);
        }
        // A formula field takes a schema only where its function leaves the type open (no
        // function, a value map): otherwise the formula decides its type.
        if (members & CFieldDefStyle::mSchema) {
            std::int32_t schema = style->m_schema & ~formulaSchemaBit;
            const bool open = !IsFormulaField() || FormulaSchemaOf(schema) == schema;
            if (IsFormulaField())
                schema |= formulaSchemaBit;
            if (open)
                SetFieldValue(tagSchema, &schema, 0);
        }
        constexpr std::int32_t highMembers = CFieldDefStyle::mMailOption |
                                             CFieldDefStyle::mFlag0080 | CFieldDefStyle::mFlag0100 |
                                             CFieldDefStyle::mFlag0400 | CFieldDefStyle::mFlag0800;
        if (members & highMembers) {
            const std::int32_t given = CFieldDefStyle::flagsOf(members & highMembers);
            const std::int16_t high =
                static_cast<std::int16_t>(((m_flags & 0xFFC0) & ~given) | (style->m_flags & given));
            SetFieldValue(tagHighFlags, &high, 0);
        }
        return;
    }
    if (auto *style = ExactCast<CIncrementStyle>(property);
        style && property->GetPropId() == xpIncrementStyle) {
        const std::int32_t *values[] = {&style->m_firstValue, &style->m_secondValue,
                                        &style->m_thirdValue};
        const int tags[] = {tagIncrement1, tagIncrement2, tagIncrement3};
        const std::int32_t valueMembers[] = {CIncrementStyle::mFirstValue,
                                             CIncrementStyle::mSecondValue,
                                             CIncrementStyle::mThirdValue};
        for (int which = 0; which < 3; ++which) {
            if (members & valueMembers[which])
                SetFieldValue(tags[which], values[which], 0);
        }
        if (members & (CIncrementStyle::mFirstFlag | CIncrementStyle::mSecondFlag)) {
            const std::int32_t given = members & 0x3;
            const auto flags =
                static_cast<std::int16_t>((m_incrementFlags & ~given) | (style->m_flags & given));
            SetFieldValue(tagIncrementFlags, &flags, 0);
        }
        return;
    }
    if (property->GetPropId() == xpFormula6 || property->GetPropId() == xpFormulaStyle) {
        setFormulaProp(property);
        return;
    }
    setFormatProp(property);
}

// ---- lifecycle ----

bool CFieldDef::Attach()
{
    const bool first = !replaying() && !reading();
    if (!replaying()) {
        m_schema = newSchema;
        m_owner = 1;
        XPtr<XProperty> defaults;
        if (categoryOffers(xpFieldDefStyle, &defaults)) {
            if (auto *style = ExactCast<CFieldDefStyle>(defaults.Get()))
                m_flags = static_cast<std::uint16_t>(style->m_flags);
        }
        applyCategoryDefaults();
    }
    if (!CDataTNamed::Attach())
        return false;
    // Observers of values learn that a field joined the project.
    if (CDataFactory *own = factory()) {
        if (first)
            own->FinalizeJoinedFront(this);
        else
            own->FinalizeFront(this, XVariant(), false);
    }
    return true;
}

int CFieldDef::ValueKindOf(int fieldType)
{
    switch (fieldType) {
    case 0:
    case 1:
    case 2:
        return xvText;
    case 3:
        return xvMoney;
    case 4:
        return xvAmount;
    case 5:
        return xvObject;
    case 6:
        return xvDate;
    default:
        return xvEmpty;
    }
}

void CFieldDef::applyCategoryDefaults()
{
    CProjectServices *project = ProjectOf(this);
    if (!project)
        return;
    auto defaultOf = [this](EXProperty kind) {
        XPtr<XProperty> property;
        return categoryOffers(kind, &property) ? property : XPtr<XProperty>();
    };
    CDataCacher *cache = project->Factory().GetCache();
    auto intern = [this, cache](XProperty *prototype, int classId) {
        XPtr<CDataUnknown> made;
        if (prototype)
            CachedIdOf(prototype, classId, &made);
        // Without a category default of the kind, the project's own default format of the
        // class stands in, so that an attached field always holds its formats.
        if (!made && cache)
            made = XPtr<CDataUnknown>(cache->DefaultOf(classId));
        return made;
    };
    if (FieldType() == 5) {
        XPtr<XProperty> image = defaultOf(xpImageStyle);
        m_formatObject = intern(image.Get(), fciPictureFmt);
        m_formats[0] = intern(image.Get(), fciBckFmt);
        m_formats[1] = intern(image.Get(), fciBoxFmt);
        m_formats[2] = intern(defaultOf(xpPictureShadow).Get(), fciShadow);
        return;
    }
    XPtr<XProperty> text = defaultOf(xpTextStyle);
    m_formats[0] = intern(text.Get(), fciLogFont);
    m_formats[1] = intern(text.Get(), fciTextFmt);
    m_formats[2] = intern(defaultOf(xpTextShadow).Get(), fciShadow);
    switch (FieldType()) {
    case 2:
        if (XPtr<XProperty> name = defaultOf(xpNameStyle)) {
            if (auto *style = ExactCast<CNameStyle>(name.Get()))
                m_nameFormat = style->m_nameFormat;
        }
        break;
    case 3:
        m_formatObject = intern(defaultOf(xpMoneyStyle).Get(), fciMoneyFmt);
        break;
    case 4:
        m_formatObject = intern(defaultOf(xpAmountStyle).Get(), fciAmountFmt);
        break;
    case 6:
        if (XPtr<XProperty> date = defaultOf(xpDateTimeStyle)) {
            auto *style = ExactCast<CDateTimeStyle>(date.Get());
            if (style && style->m_format.GetKind() == xvText)
                m_dateFormat = style->m_format.GetText();
        }
        break;
    default:
        break;
    }
}

void CFieldDef::dropCategoryFormats()
{
    CDataFactory *own = factory();
    const bool picture = FieldType() == 5;
    const int tags[] = {picture ? tagFrameBack : tagFont, picture ? tagFrameBox : tagTextFormat,
                        picture ? tagPictureShadow : tagTextShadow};
    for (int which = 0; which < 3; ++which) {
        if (own && m_formats[which])
            own->RecordRefChangeOld(this, tags[which], m_formats[which].Get());
        m_formats[which].Release();
    }
    if (own && m_formatObject)
        own->RecordRefChangeOld(this, tagFormatValue, m_formatObject.Get());
    if (own && FieldType() == 2)
        own->RecordChangeOld(this, tagFormatValue, &m_nameFormat, 0);
    if (own && FieldType() == 6)
        own->RecordChangeOld(this, 99, m_dateFormat.utf16(), static_cast<int>(m_dateFormat.size()));
    m_formatObject.Release();
    m_nameFormat = 0;
    m_dateFormat.clear();
}

void CFieldDef::Detach()
{
    if (CDataFactory *own = factory()) {
        XVariant leaving;
        leaving.Clear(ValueKindOf(FieldType()));
        own->FinalizeFront(this, leaving, true);
    }
    if (!replaying()) {
        if (IsFormulaField()) {
            // Releases the fields the formula reads.
            const char none = 0;
            SetFieldValue(tagExpression, &none, 1);
            const QByteArray noFunction = CFormulaFunctionForm().Encode();
            SetFieldValue(tagFunction, noFunction.constData(), static_cast<int>(noFunction.size()));
        }
        const std::uint8_t off = 0;
        SetFieldValue(tagDesignated, &off, 0);
        const std::int16_t high = static_cast<std::int16_t>(m_flags & 0xFF80);
        SetFieldValue(tagHighFlags, &high, 0);
    }
    CDataTNamed::Detach();
}

// ---- notifications ----

void CFieldDef::editForField(XObj *object, void (*edit)(CExpression &, XChFieldDef *))
{
    XChFieldDef *field = object ? object->AsFieldDef() : nullptr;
    if (!IsFormulaField() || !field || field == this || !m_expression ||
        !field_def::ExpressionReads(m_expression.Get(), object))
        return;
    XPtr<CExpression> changed = m_expression->Copy();
    if (!changed)
        return;
    edit(*changed, field);
    storeExpression(std::move(changed), m_expressionFlag);
}

void CFieldDef::OnObjectDeleted(XDataUnknown *subject)
{
    editForField(subject, [](CExpression &expression, XChFieldDef *gone) {
        expression.RemoveFieldDef(gone);
    });
    dropArgumentsOf(subject);
}

void CFieldDef::OnFieldTypeChanged(XObj *fieldDef, int /*oldType*/)
{
    editForField(fieldDef, [](CExpression &expression, XChFieldDef *changed) {
        expression.ChangeFieldDefType(changed, changed->FieldType());
    });
    followArgumentType(fieldDef);
}

void CFieldDef::OnFieldKindChanged(XObj *fieldDef, int /*oldKind*/)
{
    XChFieldDef *changedField = fieldDef ? fieldDef->AsFieldDef() : nullptr;
    if (!changedField || changedField->GetKind() != formulaOwner)
        return;
    editForField(fieldDef, [](CExpression &expression, XChFieldDef *changed) {
        expression.RemoveFieldDef(changed);
    });
}

void CFieldDef::ApplyTypeChanges(const std::map<XObj *, const ITypeChange *> &changes)
{
    applyConstantChanges(changes);
    if (!IsFormulaField() || !m_expression || changes.empty())
        return;
    // Every changed object counts, not only the first the map happens to list.
    const bool reads = std::any_of(changes.begin(), changes.end(), [this](const auto &entry) {
        return field_def::ExpressionReads(m_expression.Get(), entry.first);
    });
    if (!reads)
        return;
    raiseOnProject(chFormulas);
    raise(chFormula);
    if (replaying())
        return;
    XPtr<CExpression> changed = m_expression->Copy();
    if (!changed)
        return;
    std::map<XObj *, const expression::ITypeChange *> forEngine(changes.begin(), changes.end());
    if (!changed->ChangeTypes(forEngine))
        return;
    if (changed->IsEmpty() || changed->SizeEx() == 0)
        changed.Release();
    storeExpression(std::move(changed), m_expressionFlag);
}

void CFieldDef::storeExpression(XPtr<CExpression> expression, bool flag)
{
    QByteArray record(1, static_cast<char>(flag ? 1 : 0));
    if (expression)
        record.append(expression->ToBytes());
    SetFieldValue(tagExpression, record.constData(), static_cast<int>(record.size()));
}

} // namespace kvx
