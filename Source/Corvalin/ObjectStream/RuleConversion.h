#pragma once

// QY5::CRuleConversion: what the load storage does for files before 7.0 (or files whose
// criteria come before a reference group directly under the project). Such files keep the
// criteria of a rule inside each rule item, as its reference group's name and expression; the
// project keeps criteria as shared objects, each rule item numbered after its criteria.
//
// - A rule item gets a new criteria of the project, and the item (and its reference group and
//   box design) that criteria's id; inside a chart the old id is remembered for the chart's
//   legend items, whose criteria references are renumbered.
// - When the rule item's reference group ends, its criteria is compared with the project's
//   others: by name when it has one, else by its stored expression. A match takes the rule:
//   the item of the matching criteria (found or made in the same rule set) receives the read
//   item's properties and the rest of its record, and the new criteria and the read item are
//   deleted, so that two rules with identical unnamed criteria share one. Without a match the
//   new criteria gets a name no other criteria has ("Criteria1" from an empty name).
// - A reference group directly under the project gets a criteria of its own id, a name no
//   other group has ("Group11", "Group12"...) and the group flag of its style.
// Every change goes through the project's commands.

#include "Smorvale/Model/XPtr.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>

namespace kvx {
class CDataUnknown;
class XChProject;
} // namespace kvx

namespace QY5 {

class CRuleConversion final
{
public:
    explicit CRuleConversion(kvx::CDataUnknown *project);
    ~CRuleConversion();
    CRuleConversion(const CRuleConversion &) = delete;
    CRuleConversion &operator=(const CRuleConversion &) = delete;

    /// A record of that class and id about to be found or made under `holder`: the id to use.
    int Begin(kvx::CDataUnknown *holder, int classId, int id);
    /// `closing` ends under `holder`; answers the object that takes the holder's place for the
    /// rest of the holder's record (null: the holder stays).
    kvx::XPtr<kvx::CDataUnknown> End(kvx::CDataUnknown *closing, kvx::CDataUnknown *holder);
    /// A legend item's criteria reference: -1 stays, another takes the renumbered id (0 when
    /// the chart's rules never named it).
    std::int32_t LegendCriteria(std::int32_t value);

private:
    void rebuildByName();
    kvx::XPtr<kvx::CDataUnknown> findMatch(kvx::CDataUnknown *criteria);
    void rename(kvx::CDataUnknown *object, const QString &name);

    kvx::XPtr<kvx::CDataUnknown> m_project;
    kvx::XChProject *m_commands = nullptr;
    std::map<QString, kvx::XPtr<kvx::CDataUnknown>> m_byName;
    std::map<std::int32_t, std::int32_t> m_ids;
    kvx::XPtr<kvx::CDataUnknown> m_ruleCriteria; ///< made for the rule item being read
};

} // namespace QY5
