#pragma once
// nsFind::CProviderFieldDefs: the field definitions the find pages offer for one project:
// none first (it stands for "Any Field"), then the project's definitions in the project's
// order. The list keeps a reference on each definition, so an entry is never a freed one;
// IsOutdated tells when the project's definitions are no longer these.

#include <QtCore/QString>

#include <vector>

#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {
class XChFieldDef;
class XProject;
} // namespace kvx

namespace nsFind {

class CProviderFieldDefs : public std::vector<kvx::XChFieldDef *>
{
public:
    explicit CProviderFieldDefs(kvx::XProject *project);

    /// True when `project`'s definitions are not those of the list.
    bool IsOutdated(kvx::XProject *project) const;
    /// Whether `definition` is an entry (none is: it is "Any Field").
    bool Offers(const kvx::XChFieldDef *definition) const;
    /// The entry named `name` exactly (case-sensitive); none.
    kvx::XChFieldDef *ByName(const QString &name) const;

    /// A definition's name (empty for none).
    static QString NameOf(kvx::XChFieldDef *definition);
    /// The definitions `project` enumerates, in its order.
    static std::vector<kvx::XPtr<kvx::XChFieldDef>> DefinitionsOf(kvx::XProject *project);

private:
    std::vector<kvx::XPtr<kvx::XChFieldDef>> m_kept;
};

} // namespace nsFind
