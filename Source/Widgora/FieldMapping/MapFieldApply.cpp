// The commit of the "Map Fields" dialog: every new-field row becomes a field of the chart,
// copied from its source field, and every row is written into the assigner. It runs inside the
// caller's edit step (the paste's, the template's), so the new fields go with that one step.

#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Model/IPictureSources.h"
#include "Corvalin/SubCharts/OwnerChangeBatch.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "Widgora/FieldMapping/MapFieldDlg.h"

#include <algorithm>

namespace kvx {

namespace {

/// The field translation of the copied formulas: a source field becomes the chart field its
/// row gives it (-1 for none).
class CFA final : public IXFieldAssigner
{
public:
    CFA(const CMapFieldDlg &dialog, const CFieldAssigner &owner) : m_dialog(dialog), m_owner(owner)
    {
    }
    long GetAssoc(long sourceId) override
    {
        XChFieldDef *dst = m_dialog.GetDstOf(m_owner.GetSrcFld(sourceId));
        return dst ? dst->GetId() : -1;
    }

private:
    const CMapFieldDlg &m_dialog;
    const CFieldAssigner &m_owner;
};

/// `name`, or it followed by 1, 2, ... until no field of `fields` bears it exactly.
QString uniqueName(const QString &name, const std::vector<XChFieldDef *> &fields)
{
    QString candidate = name;
    int counter = 0;
    for (std::size_t at = 0; at < fields.size(); ++at) {
        if (CMapFieldDlg::NameOf(fields[at]) == candidate) {
            candidate = QStringLiteral("%1%2").arg(name).arg(++counter);
            at = std::size_t(-1);
        }
    }
    return candidate;
}

/// The arguments of a copied formula in the destination: a field becomes the chart field its
/// row gives it (dropped when none does), a constant the destination's constant of the same
/// name or, when it has none, the source constant's value; a reference to any other object
/// is dropped, a plain value kept.
std::vector<CFormulaArg> translateArguments(const std::vector<CFormulaArg> &arguments,
                                            const CMapFieldDlg &dialog, XProject *source,
                                            XProject *project)
{
    std::vector<CFormulaArg> out;
    for (const CFormulaArg &argument : arguments) {
        XObj *object = argument.value.GetObject();
        if (!object) {
            out.push_back(argument);
            continue;
        }
        CFormulaArg translated = argument;
        if (auto *field = dynamic_cast<XChFieldDef *>(object)) {
            XChFieldDef *dst = dialog.GetDstOf(field);
            if (!dst)
                continue;
            translated.value.SetObject(static_cast<XObj *>(dst));
        } else if (auto *constant = dynamic_cast<XChConstant *>(object)) {
            CConstantStyle style(CConstantStyle::maskName);
            constant->GetConstantStyle(style);
            const QString name =
                style.m_name.GetKind() == xvText ? style.m_name.GetText() : QString();
            XVariant value;
            XChConstant *found = nullptr;
            project->FindConstant(name, value, &found);
            XPtr<XChConstant> namesake;
            namesake.Attach(found);
            if (namesake) {
                translated.value.SetObject(static_cast<XObj *>(namesake.Get()));
            } else {
                XVariant sourceValue;
                if (!source || !source->FindConstant(name, sourceValue, nullptr))
                    continue;
                translated.value = sourceValue;
            }
        } else {
            continue;
        }
        out.push_back(translated);
    }
    return out;
}

/// `value` as the destination holds it: a picture of another project becomes the
/// destination's picture of the same file, address or data. False when it can make none.
bool pictureInto(XVariant &value, XProject *project)
{
    XObj *object = value.GetKind() == xvObject ? value.GetObject() : nullptr;
    if (!object || XGetProject(object) == project)
        return true;
    auto *picture = dynamic_cast<kvxpu::IPUPicture *>(object);
    CProjectServices *services = ProjectOf(static_cast<XObj *>(project));
    XPtr<kvxpu::IPUPicture> own;
    if (!picture || !services ||
        services->Pictures().GetPictureFrom(&own, picture, QString()) != 1 || !own)
        return false;
    value.SetObject(static_cast<XObj *>(own.Get()));
    return true;
}

/// A value map of the destination for the copied formula: its keys typed by the formula's one
/// field argument (with that field's money or amount format) or as new text, its values by
/// the field's own type, every pair and the default key carried over (pictures as the
/// destination's pictures of the same file, address or data).
XPtr<XMapsTo6> translateValueMap(const CMapsTo6 &old, const std::vector<CFormulaArg> &arguments,
                                 CFieldDef *source, XProject *project)
{
    XPtr<CMapsTo6> map(new CMapsTo6(project));
    std::int32_t keySchema = CFieldDef::newSchema;
    XPropAuto<CMoneyStyleProp> money(CMoneyStyle::AllMembers);
    XPropAuto<CAmountStyleProp> amount(CAmountStyle::AllMembers);
    XProperty *keyFormat = nullptr;
    auto *keyField = arguments.size() == 1
                         ? dynamic_cast<CFieldDef *>(arguments.front().value.GetObject())
                         : nullptr;
    if (keyField) {
        keySchema = keyField->Schema();
        if ((keySchema & 0xff) == 3 && keyField->GetMoneyStyle(money))
            keyFormat = &money;
        else if ((keySchema & 0xff) == 4 && keyField->GetAmountStyle(amount))
            keyFormat = &amount;
    }
    map->SetMatchCase(old.IsMatchCase());
    if (!map->SetKeyType(keySchema, keyFormat))
        map->SetKeyType(old.GetKeySchema(), nullptr);
    const std::int32_t valueSchema =
        source->Schema() & ~(CFieldDef::formulaSchemaBit | CFieldDef::smartSchemaBit);
    if (!map->SetValType(valueSchema, nullptr, nullptr))
        map->SetValType(old.GetValSchema(), nullptr, nullptr);
    for (const auto &[text, value] : old.EntryTable()) {
        XVariant key;
        if (!old.Key(text, key))
            continue;
        const bool isDefault = old.IsDefaultKey(key);
        XVariant carried = value;
        if (!pictureInto(key, project) || !pictureInto(carried, project))
            continue;
        map->SetAt(key, carried, isDefault);
    }
    return XPtr<XMapsTo6>(map.Get());
}

/// The formula of `source` for the destination: its expression copied with the rows'
/// translation, its arguments and value map rebuilt there. False when `source` holds none.
bool translateFormula(CFieldDef *source, CFA &translator, const CMapFieldDlg &dialog,
                      XProject *sourceProject, XProject *project, CFormula6 &formula)
{
    if (!source->GetFormula(formula))
        return false;
    if (formula.m_expression)
        formula.m_expression = formula.m_expression->CopyTo(project, &translator);
    formula.m_arguments = translateArguments(formula.m_arguments, dialog, sourceProject, project);
    if (auto *old = dynamic_cast<CMapsTo6 *>(formula.m_valueMap.Get()))
        formula.m_valueMap = translateValueMap(*old, formula.m_arguments, source, project);
    return true;
}

} // namespace

bool CMapFieldDlg::hasPropId(EXProperty id)
{
    return id != xpFieldDefStyle && id != xpFormulaStyle && id != xpFormula6;
}

bool CMapFieldDlg::ApplyAssigned()
{
    auto *project = dynamic_cast<XChProject *>(m_owner->DstProject());
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    if (!project || !services)
        return false;
    // The boxes take the new fields that come to be kept per box (the formulas) all in one
    // walk of each chart, when the last field is made.
    COwnerChangeBatch boxesTakeNewFields(*services);
    for (std::size_t row = m_dstFields.size(); row < m_srcFields.size(); ++row) {
        // A new formula comes after the new fields it reads.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (XChFieldDef *basic : BasicFieldsOf(m_srcFields[row])) {
                const auto later =
                    std::find(m_srcFields.begin() + long(row) + 1, m_srcFields.end(), basic);
                if (later != m_srcFields.end()) {
                    std::iter_swap(m_srcFields.begin() + long(row), later);
                    swapped = true;
                    break;
                }
            }
        }
        auto *source = dynamic_cast<CFieldDef *>(m_srcFields[row]);
        if (!source)
            return false;
        std::vector<XChFieldDef *> present;
        for (XChFieldDef *field : m_owner->DstFields())
            present.push_back(field);
        for (XChFieldDef *field : m_dstFields)
            if (std::find(present.begin(), present.end(), field) == present.end())
                present.push_back(field);
        XPtr<XChFieldDef> made;
        if (project->NewFieldDef(&made, -1) < 0 || !made)
            return false;
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return false;
        boxesTakeNewFields.Admit(made.Get());
        XObj *target = static_cast<XObj *>(static_cast<XChFieldDef *>(field));
        XVariant name;
        name.SetText(uniqueName(source->NameText(), present));
        field->SetValue(name);
        if (source->IsFormulaField()) {
            // The formula with the fields and constants it reads translated, then the type
            // and the 0x80 flag of the field.
            CFA translator(*this, *m_owner);
            XPropAuto<CFormula6Prop> formula(CFormula6::AllMembers);
            if (translateFormula(source, translator, *this, m_owner->SrcProject(), project,
                                 formula))
                field->SetProp(&formula);
            XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema |
                                                CFieldDefStyle::mFlag0080);
            if (source->GetFieldDefStyle(style))
                field->SetProp(&style);
        } else {
            XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::AllMembers);
            if (source->GetFieldDefStyle(style))
                field->SetProp(&style);
        }
        // Every other property (formats, value map of a plain field, ...), the three above
        // refused by hasPropId.
        CPropCopier copier(this, nullptr);
        copier.propcpy(target, static_cast<XObj *>(static_cast<XChFieldDef *>(source)), nullptr);
        m_dstFields.push_back(field);
        m_owner->NoteDstField(field);
    }
    m_owner->ClearMap();
    for (std::size_t row = 0; row < m_dstFields.size(); ++row)
        m_owner->SetAssign(m_dstFields[row], m_srcFields[row]);
    return true;
}

} // namespace kvx
