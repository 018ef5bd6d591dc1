#pragma once
// CCmnFieldDefList: the edit copies (CCmnFieldDef) of a project's field definitions in the
// project's order, with the new fields the editor added after them. New fields take
// temporary ids (-2, -3, ...) until the write-back makes them.

#include "ZentrelClient/Model/CmnFieldDef.h"

#include <memory>
#include <vector>

namespace kvx {

class XProject;

class CCmnFieldDefList
{
public:
    using Copies = std::vector<std::unique_ptr<CCmnFieldDef>>;

    /// The copies of `project`'s field definitions (none without a project).
    explicit CCmnFieldDefList(XProject *project);

    /// A new field at the end of the list: its copy, with a temporary id.
    CCmnFieldDef &AddNew(const QString &name, std::int32_t typeWord);
    /// The copy of the field with that id; null for none.
    CCmnFieldDef *Find(long id) const;
    /// The copy of the field with that name; null for none.
    CCmnFieldDef *FindByName(const QString &name) const;
    bool HasField(long id) const { return Find(id) != nullptr; }
    /// Whether the editor added a field.
    bool HasNewFieldDefs() const;
    bool IsEmpty() const { return m_copies.empty(); }

    Copies &Items() { return m_copies; }
    const Copies &Items() const { return m_copies; }

private:
    Copies m_copies;
    long m_nextTemporaryId = -2;
};

} // namespace kvx
