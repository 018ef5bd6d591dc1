// Feeds arbitrary bytes to the reading of a formula's binary form, with a project that holds
// one field definition (its id resolves, others do not). What was read is written and read into
// a second formula, which must write exactly the same bytes.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FormulaExports.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ConstantStyles.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 1 << 16)
        return 0;
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    if (!project->Attach())
        return 0;
    {
        kvx::XPtr<kvx::XChFieldDef> field;
        project->NewFieldDef(&field, -1);
        std::vector<char> bytes(data, data + size);
        kvx::XPropAuto<kvx::CFormula6Prop> first(kvx::CFormula6::mFunction);
        const int left =
            kvx::XSerializeFormula(&first, bytes.data(), static_cast<int>(size), project.Get());
        if (left >= 0) {
            // An argument kept empty where reading stopped writes as a literal without value.
            const int written = kvx::XSerializeFormula(&first, nullptr, 0, project.Get());
            std::vector<char> again(static_cast<std::size_t>(written));
            if (kvx::XSerializeFormula(&first, again.data(), 0, project.Get()) != written)
                std::abort();
            kvx::XPropAuto<kvx::CFormula6Prop> second(kvx::CFormula6::mFunction);
            if (kvx::XSerializeFormula(&second, again.data(), written, project.Get()) != 0)
                std::abort();
            // Compared in their written form: a number that is no number equals nothing.
            std::vector<char> third(static_cast<std::size_t>(written));
            if (kvx::XSerializeFormula(&second, nullptr, 0, project.Get()) != written ||
                kvx::XSerializeFormula(&second, third.data(), 0, project.Get()) != written ||
                third != again)
                std::abort();
        }
    }
    project->Detach();
    return 0;
}
