// The commit of the "Map Fields" dialog: every new-field row becomes a field of the chart,
// copied from its source field, and every row is written into the assigner. It runs inside the
// caller's edit step (the paste's, the template's), so the new fields go with that one step.

#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Expression/Expression.h"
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

/// The formula of `source` for `field`: its expression copied into the destination with the
/// rows' translation, its field arguments turned to the destination's fields (an argument
/// whose field has no destination, or that refers to another object, is dropped) and no value
/// map. False when `source` holds no formula.
bool translateFormula(CFieldDef *source, CFA &translator, const CMapFieldDlg &dialog,
                      XProject *project, CFormula6 &formula)
{
    if (!source->GetFormula(formula))
        return false;
    if (formula.m_expression)
        formula.m_expression = formula.m_expression->CopyTo(project, &translator);
    std::vector<CFormulaArg> arguments;
    for (const CFormulaArg &argument : formula.m_arguments) {
        XObj *object = argument.value.GetObject();
        if (!object) {
            arguments.push_back(argument);
            continue;
        }
        auto *field = dynamic_cast<XChFieldDef *>(object);
        XChFieldDef *dst = field ? dialog.GetDstOf(field) : nullptr;
        if (!dst)
            continue;
        CFormulaArg translated = argument;
        translated.value.SetObject(static_cast<XObj *>(dst));
        arguments.push_back(translated);
    }
    formula.m_arguments = std::move(arguments);
    formula.m_valueMap = nullptr;
    return true;
}

} // namespace

bool CMapFieldDlg::ApplyAssigned()
{
    auto *project = dynamic_cast<XChProject *>(m_owner->DstProject());
    if (!project)
        return false;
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
        std::int32_t schema = source->Schema() & ~CFieldDef::formulaSchemaBit;
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        XVariant name;
        name.SetText(uniqueName(source->NameText(), present));
        field->SetValue(name);
        // The style and formats, then the formula with the fields it reads translated by the
        // rows.
        CFA translator(*this, *m_owner);
        CPropCopier copier(nullptr, &translator);
        copier.propcpy(static_cast<XObj *>(static_cast<XChFieldDef *>(field)),
                       static_cast<XObj *>(static_cast<XChFieldDef *>(source)), nullptr);
        if (source->IsFormulaField()) {
            XPropAuto<CFormula6Prop> formula(CFormula6::AllMembers);
            if (translateFormula(source, translator, *this, project, formula))
                field->SetProp(&formula);
        }
        m_dstFields.push_back(field);
        m_owner->NoteDstField(field);
    }
    m_owner->ClearMap();
    for (std::size_t row = 0; row < m_dstFields.size(); ++row)
        m_owner->SetAssign(m_dstFields[row], m_srcFields[row]);
    return true;
}

} // namespace kvx
