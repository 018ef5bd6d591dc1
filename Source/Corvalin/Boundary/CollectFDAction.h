#pragma once

// kvx::CCollectFDAction: finds the field definitions of a project that nothing refers to and
// deletes them in one undoable command. A definition counts as used when a box-layout item,
// criteria, summary row, report group, sort or column, report summary, directory column,
// profile row, chart formula, box design, expression group or report filter names it, or
// when the formula of a used definition is built on it (through any number of formulas).
// Values kept in boxes and persons do not make a definition used.

#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XPtr.h"

#include <set>
#include <vector>

class CExpression;

namespace kvx {

class CDataUnknown;
class CProject;
class XChFieldDef;
class XObj;

class CCollectFDAction final : public XDataAction
{
public:
    /// Collects over every object of `project`: the used definitions, then the candidates.
    explicit CCollectFDAction(CProject &project);

    /// One object: adds the definitions it refers to to the used set.
    void Apply(CDataUnknown *object) override;

    /// Deletes every candidate with one undo command on its project; nothing without any.
    void DeleteCandidates();

    const std::set<XChFieldDef *> &Used() const { return m_used; }
    const std::vector<XPtr<XObj>> &Candidates() const { return m_candidates; }

private:
    void useDefinition(XObj *fieldDef);
    void useDefinitionWithId(long id);
    void useExpression(CExpression *expression);
    void useBoxDesign(CDataUnknown *design);

    CProject &m_project;
    std::set<XChFieldDef *> m_used;
    std::vector<XPtr<XObj>> m_candidates;
};

} // namespace kvx
