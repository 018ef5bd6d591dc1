#include "Widgora/FieldDefs/CmnFieldDef.h"

#include "Corvalin/Boundary/PropIdLists.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnMapRow.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"

#include <algorithm>
#include <span>

namespace kvx {
namespace {

constexpr std::int32_t kCountFunction = ThreeLetterCode("cnt");
constexpr std::int32_t kMapFunction = ThreeLetterCode("map");
constexpr std::int32_t kAllRange = ThreeLetterCode("all");
constexpr std::int32_t kManagerRange = ThreeLetterCode("mgr");
/// The flag word's bits: a hyperlink field, the primary e-mail address.
constexpr std::int32_t kLinkFlag = 0x8;
constexpr std::int32_t kPrimaryMailFlag = 0x40;

int categoryOf(std::int32_t schema)
{
    return (schema >> 8) & 0xff;
}

int typeOf(std::int32_t schema)
{
    return schema & 0xff;
}

std::span<const int> propIdsOf(std::int32_t schema)
{
    const int *ids = nullptr;
    const int count = XGetFieldDefPropIds(&ids, schema);
    return ids && count > 0 ? std::span<const int>(ids, std::size_t(count)) : std::span<const int>();
}

bool listsId(std::int32_t schema, EXProperty id)
{
    const std::span<const int> ids = propIdsOf(schema);
    return std::find(ids.begin(), ids.end(), int(id)) != ids.end();
}

/// The id of the field an argument of a formula reads; -1 for none.
long argumentFieldId(const CFormulaArg &argument)
{
    XObj *object = argument.value.GetKind() == xvObject ? argument.value.GetObject() : nullptr;
    XChFieldDef *field = object ? object->AsFieldDef() : nullptr;
    return field ? field->GetId() : -1;
}

} // namespace

CCmnFieldDef::CCmnFieldDef(CCmnFieldDefList &list, XChFieldDef *def, std::int32_t schema)
    : m_nState(def ? EState::Unchanged : EState::New)
    , m_nId(def ? def->GetId() : list.GetNextId())
    , m_fieldDef(def)
    , m_pList(&list)
{
    list.BuildPropList(schema, m_props);
    const int category = categoryOf(schema);
    m_textSchema = (category >= 1 && category <= 7) || category == 13 ? schema : 0x101;
    m_numberSchema = category >= 9 && category <= 11 ? schema : 0x904;
    if (def)
        loadFromField(def, schema);
    else
        makeNew(schema);
}

CCmnFieldDef::CCmnFieldDef(const CCmnFieldDef &other)
    : XObj(other)
    , expression::INamed(other)
    , m_mapsTo(other.m_mapsTo)
    , m_oldProp(other.m_oldProp)
    , m_nMappedId(other.m_nMappedId)
    , m_pMappedFD(other.m_pMappedFD)
    , m_pDefaultRow(other.m_pDefaultRow)
    , m_bMatchCase(other.m_bMatchCase)
    , m_rows(other.m_rows)
    , m_nListOrder(other.m_nListOrder)
    , m_nState(other.m_nState)
    , m_strName(other.m_strName)
    , m_nId(other.m_nId)
    , m_fieldDef(other.m_fieldDef)
    , m_props(other.m_props)
    , m_bBecomingFormula(other.m_bBecomingFormula)
    , m_numberSchema(other.m_numberSchema)
    , m_textSchema(other.m_textSchema)
    , m_bDateResult(other.m_bDateResult)
    , m_pList(other.m_pList)
    , m_bNeedRefill(other.m_bNeedRefill)
    , m_formula(other.m_formula ? std::make_unique<SFormula>(*other.m_formula) : nullptr)
{}

CCmnFieldDef::~CCmnFieldDef()
{
    doClearMapInfo();
}

void CCmnFieldDef::makeNew(std::int32_t schema)
{
    CFieldDefStyleProp *held = style();
    if (!held)
        return;
    held->m_owner = kPlainOwner;
    held->m_schema = schema;
    held->m_members |= CFieldDefStyle::mSchema | CFieldDefStyle::mOwner;
    CCmnPropFormulaFmt *formula = FormulaProp();
    if (!(schema & kFormulaBit) || !formula)
        return;
    held->m_owner = kFormulaOwner;
    formula->m_function = kCountFunction;
    formula->m_scope = kAllRange;
    formula->copyList(std::vector<long>(CCmnPropFormulaFmt::kLineCount, -1));
    formula->setCondFdIds(-1, -1);
    while (formula->m_arguments.size() < std::size_t(CCmnPropFormulaFmt::kLineCount))
        formula->m_arguments.insert(formula->m_arguments.begin(), CFormulaArg{});
    formula->m_members |= CFormula6::mFunction | CCmnPropFormulaFmt::mEditValues;
}

void CCmnFieldDef::loadFromField(XChFieldDef *def, std::int32_t schema)
{
    // Each property is read from the field; a kind the field does not answer keeps the
    // project's default.
    auto readInto = [def](XProperty *held) {
        XPtr<XProperty> fresh;
        if (!held || !held->Duplicate(&fresh) || !fresh)
            return;
        fresh->SetMembers(0);
        if (CStdPropList::ReadFrom(static_cast<XObj *>(def), *fresh) && fresh->GetMembers())
            held->CopyFrom(*fresh);
    };
    readInto(prop(xpFieldDefStyle));
    const std::span<const int> ids = propIdsOf(schema);
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
        if (*id != xpFieldDefStyle)
            readInto(prop(EXProperty(*id)));
    if (CCmnPropFormulaFmt *formula = FormulaProp()) {
        m_bDateResult = (def->TypeWord() & ~kFormulaBit) == 0x806;
        std::vector<long> lines;
        for (const CFormulaArg &argument : formula->m_arguments)
            lines.push_back(argumentFieldId(argument));
        while (lines.size() < std::size_t(CCmnPropFormulaFmt::kLineCount))
            lines.push_back(-1);
        formula->copyList(lines);
        formula->m_members |= CCmnPropFormulaFmt::mEditValues;
        if (formula->m_function == kMapFunction) {
            m_nMappedId = formula->m_arguments.empty()
                              ? -1
                              : argumentFieldId(formula->m_arguments.front());
            m_mapsTo = XPtr<CMapsTo6>(dynamic_cast<CMapsTo6 *>(formula->m_valueMap.Get()));
            if (m_mapsTo)
                ConvertCMapsTo6ToRow(m_mapsTo.Get(), m_rows);
        }
    }
    // The formula as the write-back reads it: the fields of its arguments by their ids.
    if (auto *own = dynamic_cast<CFieldDef *>(def); own && own->IsFormulaField()) {
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
        if (own->GetFormula(formula)) {
            auto held = std::make_unique<SFormula>();
            held->function = formula.m_function;
            held->range = formula.m_scope;
            for (const CFormulaArg &argument : formula.m_arguments) {
                if (const long id = argumentFieldId(argument); id >= 0)
                    held->uses.push_back({argument.key, id});
                else if (!argument.value.IsEmpty())
                    held->uses.push_back({argument.key, argument.value});
            }
            m_formula = std::move(held);
        }
    }
    if (auto *object = dynamic_cast<XObject *>(def); object && object->HasName()) {
        XVariant name;
        object->GetDisplayName(name);
        m_strName = name.GetText();
    }
    if (m_strName.contains(QStringLiteral("\r\n"))) {
        m_strName.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        SetChangedFlag();
    }
}

CFieldDefStyleProp *CCmnFieldDef::style() const
{
    return dynamic_cast<CFieldDefStyleProp *>(prop(xpFieldDefStyle));
}

CCmnPropFormulaFmt *CCmnFieldDef::FormulaProp() const
{
    return dynamic_cast<CCmnPropFormulaFmt *>(prop(xpFormula6));
}

XLocaleInfo *CCmnFieldDef::locale() const
{
    XProject *project = m_pList ? m_pList->GetXProject() : nullptr;
    XIFHolder *holder = project ? project->GetHolder() : nullptr;
    return holder ? holder->getLocaleInfo() : nullptr;
}

void CCmnFieldDef::getName(XVariant &name)
{
    name.SetText(m_strName);
}

int CCmnFieldDef::GetFieldType(XProperty **format)
{
    const int type = typeOf(getSchema());
    EXProperty kind = xpNone;
    if (type == 3)
        kind = xpMoneyStyle;
    else if (type == 4)
        kind = xpAmountStyle;
    else if (type == 6)
        kind = xpDateTimeStyle;
    if (format && kind != xpNone) {
        *format = nullptr;
        if (XProperty *held = prop(kind))
            held->Duplicate(format);
        else if (XCreateProp(format, kind) && *format && m_pList)
            m_pList->SchemaDefaults(getSchema(), **format);
    }
    return type;
}

int CCmnFieldDef::GetValueType()
{
    switch (typeOf(getSchema())) {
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

void CCmnFieldDef::SetChangedFlag()
{
    if (m_nState == EState::Unchanged)
        m_nState = EState::Changed;
}

void CCmnFieldDef::SetName(const QString &name)
{
    m_strName = name;
    SetChangedFlag();
}

std::int32_t CCmnFieldDef::getSchema() const
{
    const CFieldDefStyleProp *held = style();
    return held ? held->m_schema : 0;
}

std::int32_t CCmnFieldDef::getOwner() const
{
    const CFieldDefStyleProp *held = style();
    return held ? held->m_owner : 0;
}

void CCmnFieldDef::SetSchema(std::int32_t schema)
{
    if (CFieldDefStyleProp *held = style()) {
        const bool computed = m_formula || held->m_owner == kFormulaOwner;
        held->m_schema = (schema & ~kFormulaBit) | (computed ? kFormulaBit : 0);
        held->m_members |= CFieldDefStyle::mSchema;
    }
    SetChangedFlag();
}

void CCmnFieldDef::SetField(XChFieldDef *field)
{
    m_fieldDef = field;
}

bool CCmnFieldDef::canbeLink() const
{
    const int type = typeOf(getSchema());
    return type == 1 || type == 2 || type == 5;
}

bool CCmnFieldDef::isLink() const
{
    const CFieldDefStyleProp *held = style();
    return canbeLink() && held && (held->m_flags & kLinkFlag);
}

bool CCmnFieldDef::isEmail(bool *primary) const
{
    if ((getSchema() & ~(kFormulaBit | kSmartBit)) != 0xD01)
        return false;
    if (primary) {
        const CFieldDefStyleProp *held = style();
        *primary = held && (held->m_flags & kPrimaryMailFlag);
    }
    return true;
}

bool CCmnFieldDef::needFormat() const
{
    const std::int32_t schema = getSchema();
    const int category = categoryOf(schema);
    if (category == 7)
        return !(schema & kFormulaBit) || isMap();
    return category == 8 || category == 9 || category == 10 || category == 11 || category == 13;
}

bool CCmnFieldDef::canbeMap() const
{
    if (m_nState == EState::Deleted)
        return false;
    if (isMap())
        return true;
    bool found = false;
    if (m_pList)
        for (const auto &other : m_pList->Items())
            if (other.get() != this && other->GetState() != EState::Deleted &&
                typeOf(other->getSchema()) != 6) {
                found = true;
                break;
            }
    return found && typeOf(getSchema()) != 6;
}

bool CCmnFieldDef::isMap() const
{
    const CCmnPropFormulaFmt *formula = FormulaProp();
    return getOwner() == kFormulaOwner && formula && formula->m_function == kMapFunction;
}

bool CCmnFieldDef::isFormula(std::vector<long> *ids) const
{
    const CCmnPropFormulaFmt *formula = FormulaProp();
    if (getOwner() != kFormulaOwner || !formula || formula->m_function == kMapFunction)
        return false;
    if (ids)
        *ids = formula->lineFdIds();
    return true;
}

void CCmnFieldDef::SetFormula(const SFormula &formula)
{
    m_formula = std::make_unique<SFormula>(formula);
    if (CFieldDefStyleProp *held = style()) {
        held->m_schema |= kFormulaBit;
        held->m_owner = kFormulaOwner;
        held->m_members |= CFieldDefStyle::mSchema | CFieldDefStyle::mOwner;
    }
    if (CCmnPropFormulaFmt *edited = FormulaProp()) {
        edited->m_function = formula.function;
        edited->m_scope = formula.range;
        std::vector<long> lines;
        for (const SUse &use : formula.uses)
            lines.push_back(use.fieldId);
        while (lines.size() < std::size_t(CCmnPropFormulaFmt::kLineCount))
            lines.push_back(-1);
        edited->copyList(lines);
        edited->m_members |= CFormula6::mFunction | CCmnPropFormulaFmt::mEditValues;
    }
    SetChangedFlag();
}

void CCmnFieldDef::ClearFormula()
{
    m_formula.reset();
    if (CFieldDefStyleProp *held = style()) {
        held->m_owner = kPlainOwner;
        held->m_schema &= ~kFormulaBit;
        held->m_members |= CFieldDefStyle::mSchema | CFieldDefStyle::mOwner;
    }
    if (CCmnPropFormulaFmt *formula = FormulaProp()) {
        formula->m_function = 0;
        formula->m_scope = 0;
        formula->copyList(std::vector<long>(CCmnPropFormulaFmt::kLineCount, -1));
        formula->m_members |= CFormula6::mFunction | CCmnPropFormulaFmt::mEditValues;
    }
    SetChangedFlag();
}

void CCmnFieldDef::RepointUses(long from, long to)
{
    if (m_formula)
        for (SUse &use : m_formula->uses)
            if (use.fieldId == from)
                use.fieldId = to;
    if (CCmnPropFormulaFmt *formula = FormulaProp()) {
        std::vector<long> lines = formula->lineFdIds();
        std::replace(lines.begin(), lines.end(), from, to);
        formula->copyList(lines);
    }
}

void CCmnFieldDef::setPropItem(std::int32_t members, XProperty *given)
{
    if (m_nState == EState::Deleted || !style() || !given)
        return;
    const EXProperty id = given->GetPropId();
    if (listsId(getSchema(), id) || id == xpFieldDefStyle) {
        if (XProperty *held = prop(id)) {
            if (members != 0)
                held->CompleteFrom(*given, members);
            else
                held->CopyFrom(*given);
        }
        if (id == xpFieldDefStyle && getOwner() != kFormulaOwner) {
            if (CCmnPropFormulaFmt *formula = FormulaProp()) {
                formula->copyList(std::vector<long>(CCmnPropFormulaFmt::kLineCount, -1));
                formula->m_scope = 0;
                formula->m_function = 0;
            }
        }
        if (id == xpFormula6) {
            CCmnPropFormulaFmt *formula = FormulaProp();
            given->SetMembers(CCmnPropFormulaFmt::mEditValues);
            if (formula) {
                formula->CompleteFrom(*given, CCmnPropFormulaFmt::mEditValues);
                if (formula->m_scope == 0 && formula->m_function != 0)
                    formula->m_scope = kManagerRange;
            }
        }
    }
    if (m_nState != EState::New)
        m_nState = EState::Changed;
}

void CCmnFieldDef::SetOldProp(XProperty *given)
{
    m_oldProp = nullptr;
    if (!given)
        return;
    XPtr<XProperty> copy;
    if (XCreateProp(&copy, given->GetPropId()) && copy) {
        copy->CompleteFrom(*given, given->GetAllMembers());
        m_oldProp = copy;
    }
}

void CCmnFieldDef::parseProps(IXPropSink *analyzer, IXPropSelector *selector)
{
    auto offer = [analyzer, selector](XProperty *held) {
        if (!held)
            return;
        if (selector && !(selector->hasPropId(held->GetPropId()) && selector->preAnalyze(held)))
            return;
        if (analyzer)
            analyzer->analyze(held);
    };
    offer(prop(xpFieldDefStyle));
    const std::span<const int> ids = propIdsOf(getSchema());
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
        if (*id != xpFieldDefStyle)
            offer(prop(EXProperty(*id)));
}

} // namespace kvx
