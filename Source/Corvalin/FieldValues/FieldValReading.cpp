// Reading a field value: the stored value, computed by the field's own rule when it has one,
// and the empty value of the field's type when there is nothing.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldConditions.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/ValueHolders.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XChRecordBox.h"

#include <algorithm>
#include <vector>

namespace kvx {

namespace field_val_reading {
/// Rule modes of a field's own rule.
enum ERuleMode : std::int32_t {
    rmConvertOperand = 0,
    rmOtherField = 1,
    rmOperand = 2,
};

/// The values whose rules are being applied on this thread, innermost last. A rule that names
/// another field reads that field's value, whose rule may name a third field and so on; a
/// value met again is not computed again (its stored value stands), which ends every cycle.
thread_local std::vector<const CFieldVal *> valuesInRule;

class RuleEntry
{
public:
    explicit RuleEntry(const CFieldVal *value) { valuesInRule.push_back(value); }
    ~RuleEntry() { valuesInRule.pop_back(); }
    RuleEntry(const RuleEntry &) = delete;
    RuleEntry &operator=(const RuleEntry &) = delete;
};

bool isInRule(const CFieldVal *value)
{
    return std::find(valuesInRule.begin(), valuesInRule.end(), value) != valuesInRule.end();
}

XChFieldDef *fieldDefOfOperand(CDataHolder *factory, const XVariant &operand,
                               XPtr<XChFieldDef> &keep)
{
    if (operand.GetKind() == xvObject && operand.GetObject())
        return operand.GetObject()->AsFieldDef();
    if (operand.GetKind() != xvInt || !factory)
        return nullptr;
    XProject *project = factory->GetProject();
    XChFieldDef *found = nullptr;
    if (!project || !project->GetFieldDef(operand.GetInt(), &found))
        return nullptr;
    keep = XPtr<XChFieldDef>(found);
    found->Release();
    return found;
}
} // namespace field_val_reading

CPerson *CFieldVal::holderPerson() const
{
    CDataUnknown *holder = GetHolder();
    return holder ? holder->AsPerson() : nullptr;
}

XChPosition *CFieldVal::contextBox() const
{
    return value_holders::FirstBoxOfPerson(holderPerson());
}

bool CFieldVal::applyRule(XVariant &out, bool forLink)
{
    namespace fr = field_val_reading;
    XFieldConditions *conditions = FieldConditions();
    if (!conditions || !m_fieldDef)
        return false;
    // Most fields have no rules of their own: ask for them before finding the box, which walks
    // from the person through its record to the box and would cost every read of such a field.
    CDataHolder *holderFactory = GetFactory();
    XPtr<XObj> rules;
    if (!holderFactory || !conditions->GetFieldRules(holderFactory->GetRoot(), GetId(), &rules) ||
        !rules || fr::isInRule(this))
        return false;
    XChPosition *box = contextBox();
    if (!box)
        return false;
    const fr::RuleEntry entry(this);
    XPropAuto<CFieldValStyleProp> style(CFieldValStyle::mMode | CFieldValStyle::mSecondValue);
    style.SetMembers(0);
    if (conditions->DoConditions(&style, box, rules.Get(), -1) == 0)
        return false;
    const std::int32_t needed = CFieldValStyle::mMode | CFieldValStyle::mSecondValue;
    if ((style.GetMembers() & needed) != needed)
        return false;
    const XVariant &operand = style.m_secondValue;
    switch (style.m_mode) {
    case fr::rmConvertOperand:
        valueText().ConvertText(operand, GetType(), GetSchema(), out);
        return true;
    case fr::rmOtherField: {
        XPtr<XChFieldDef> kept;
        XChFieldDef *other = fr::fieldDefOfOperand(GetFactory(), operand, kept);
        if (!other || (other->TypeWord() & smartSchemaBit))
            return false;
        if (forLink) {
            XPtr<XObj> found;
            CFieldVal *value = value_holders::PersonValueOf(
                holderPerson(), static_cast<int>(other->GetId()), found);
            out.Clear();
            if (value && value->Link())
                out.SetText(*value->Link());
            return true;
        }
        CFieldVal *value = box_field_value::ValueOf(box, other);
        if (!value)
            return false;
        XVariant read;
        value->GetValue(read);
        if ((other->TypeWord() & 0xff) == GetType()) {
            out = read;
        } else {
            XVariant asText;
            asText.SetText(value->valueText().Format(read));
            valueText().ConvertText(asText, GetType(), GetSchema(), out);
        }
        return true;
    }
    case fr::rmOperand:
        if (forLink)
            return false;
        out = operand;
        return true;
    default:
        return false;
    }
}

void CFieldVal::fillEmpty(XVariant &out) const
{
    if (!out.IsEmpty())
        return;
    const int type = const_cast<CFieldVal *>(this)->GetType();
    if (type == CFieldValueText::ftText || type == CFieldValueText::ftName) {
        out.SetText(QString());
    } else if (type == CFieldValueText::ftPicture) {
        XPtr<kvxpu::IPUPicture> none;
        if (CProjectServices *project = ProjectOf(this))
            project->Pictures().GetPicture0(&none);
        out.SetObject(static_cast<XObj *>(none.Get()));
    }
}

const XVariant &CFieldVal::ValueAsShown(XVariant &scratch)
{
    if (!m_value.IsEmpty() && m_fieldDef) {
        XFieldConditions *conditions = FieldConditions();
        CDataHolder *holderFactory = conditions ? GetFactory() : nullptr;
        if (!conditions || !holderFactory ||
            !conditions->GetFieldRules(holderFactory->GetRoot(), GetId(), nullptr))
            return m_value;
    }
    GetValue(scratch);
    return scratch;
}

bool CFieldVal::GetValue(XVariant &out)
{
    out = m_value;
    applyRule(out, false);
    fillEmpty(out);
    return true;
}

} // namespace kvx
