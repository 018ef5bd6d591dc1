#pragma once
// nmChangeFldType::CTypeWordChanges: the field-type changes of a list of edit copies. The
// write-back passes every copy to it; Apply then gives each field whose copy has another type
// word that type, and sets the formula of every formula field reading such a field again, so
// that the formula follows the new type. Each change is a command of the chart model inside
// the step the caller holds open.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {
class CCmnFieldDef;
class CZTModel;
class XChFieldDef;
class XProject;
} // namespace kvx

namespace kvx::nmChangeFldType {

class CTypeWordChanges
{
public:
    explicit CTypeWordChanges(XProject *project)
        : m_pProject(project)
    {}

    /// Notes the copy's type change, when it is a changed copy of an existing field whose
    /// type word differs from the copy's (the formula bit aside).
    void Collect(const CCmnFieldDef &copy);
    /// The fields whose type changes.
    std::size_t Count() const { return m_changes.size(); }
    /// Runs the changes through `model`; false when a command failed.
    bool Apply(CZTModel &model, int endHint);

private:
    struct SChange
    {
        XPtr<XChFieldDef> field;
        std::int32_t typeWord;
    };
    XProject *m_pProject;
    std::vector<SChange> m_changes;
};

} // namespace kvx::nmChangeFldType
