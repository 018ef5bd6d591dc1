#include "Corvalin/FieldDefs/FormulaExports.h"

#include "Corvalin/FieldDefs/FormulaFunctionForm.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Smorvale/Model/XProject.h"

#include <cstring>

namespace kvx {

namespace formula_exports {

/// The project as the object its references are resolved through; null when it is none.
CDataUnknown *ResolverOf(XProject *project)
{
    return project ? project->AsDataUnknown() : nullptr;
}

} // namespace formula_exports

int XSerializeFormula(CFormula6 *formula, char *buffer, int size, XProject *project)
{
    if (!formula || size < 0)
        return -1;
    if (size == 0) {
        CFormulaFunctionForm form;
        form.function = formula->m_function;
        form.scope = formula->m_scope;
        form.arguments = formula->m_arguments;
        const QByteArray bytes = form.Encode();
        if (buffer)
            std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return static_cast<int>(bytes.size());
    }
    if (!buffer)
        return -1;
    CFormulaFunctionForm read;
    CFormulaFunctionForm::CStop stop;
    const auto decoded = CFormulaFunctionForm::Decode(
        buffer, size, formula_exports::ResolverOf(project), read, &stop);
    if (decoded != CFormulaFunctionForm::EDecode::Read &&
        decoded != CFormulaFunctionForm::EDecode::UnknownReferent)
        return -1;
    formula->m_function = read.function;
    formula->m_scope = read.scope;
    for (CFormulaArg &argument : read.arguments)
        formula->m_arguments.push_back(std::move(argument));
    if (decoded == CFormulaFunctionForm::EDecode::Read)
        return 0;
    // The argument reading stopped at stays, with its operator and no value.
    CFormulaArg unresolved;
    unresolved.key = stop.key;
    formula->m_arguments.push_back(std::move(unresolved));
    return stop.left;
}

} // namespace kvx
