#pragma once
// nmChangeFldType::CChangeTypeColl: one change object for each chart item of a project that
// shows fields (the tree index, every profile, every directory, the search index, every
// summary), made in that order; the write-back of the field definitions hands it every edit
// copy after the fields took their new types, and each object adapts its item.

#include "Widgora/FieldDefs/ChangeTypeObjects.h"

#include <memory>
#include <vector>

namespace kvx::nmChangeFldType {

class CChangeTypeColl
{
public:
    CChangeTypeColl() = default;
    CChangeTypeColl(const CChangeTypeColl &) = delete;
    CChangeTypeColl &operator=(const CChangeTypeColl &) = delete;

    /// Makes the change objects of `project`; false for a null project.
    bool InitChngTypeCol(XProject *project);
    /// Hands `field` to every change object in order; false for a null field.
    bool OnChangeFieldsType(CCmnFieldDef *field);
    std::size_t Count() const { return m_objects.size(); }

private:
    XPtr<XProject> m_project;
    std::vector<std::unique_ptr<IChangeTypeObject>> m_objects;
};

} // namespace kvx::nmChangeFldType
