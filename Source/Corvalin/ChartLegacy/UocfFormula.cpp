#include "Corvalin/ChartLegacy/UocfFormula.h"

#include "Corvalin/ChartLegacy/LegacyFormula.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"

#include <cfloat>

namespace ZTX {

CUocfFormula::CUocfFormula(long length, const void *data)
{
    if (length > 0 && data)
        m_bytes = QByteArray(static_cast<const char *>(data), qsizetype(length));
}

void CUocfFormula::GetFormula(kvx::XProject *project, kvx::CFormulaStyle &style) const
{
    CZtxForm form(m_bytes.constData(), int(m_bytes.size()));
    if (form.m_function == 0 || form.m_function == kvx::ThreeLetterCode("cnt")) {
        form.m_field = nullptr;
    } else {
        kvx::XChFieldDef *found = nullptr;
        if (project && project->GetFieldDef(form.FieldIndex(), &found) && found) {
            form.m_field = kvx::XPtr<kvx::XObj>(static_cast<kvx::XObj *>(found));
            found->Release();
        } else {
            // A formula naming a field the project lacks becomes the empty formula.
            if (found)
                found->Release();
            form.m_function = 0;
            form.m_scope = 0;
            form.m_argKind = 0;
            form.m_argValue = 0.0;
            form.m_lower = -DBL_MAX;
            form.m_upper = DBL_MAX;
            form.m_field = nullptr;
        }
    }
    style.CopyMemberValues(form, kvx::CFormulaStyle::mFunction | kvx::CFormulaStyle::mRange);
    style.m_members = kvx::CFormulaStyle::mFunction;
}

void CUocfFormula::PutFormula(kvx::XProject *, const kvx::CFormulaStyle &)
{
    m_bytes = QByteArray();
}

} // namespace ZTX
