#pragma once
// nsFind::Utils::FieldDefSynhronizer: carries the field of the chart the user works in to the
// same place in another chart's settings, by name: the target takes the definition of its own
// field list named exactly (case-sensitive) as the source's; any field when there is none of
// that name, no list, or no source field. At its creation it copies once when the target holds
// no field; after that it follows every change of the source.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/ProviderFieldDefs.h"

#include <memory>

namespace nsFind::Utils {

class FieldDefSynhronizer final : public BaseDelegate<kvx::XChFieldDef *>
{
public:
    using FieldDefsProp = nsProp::Property<std::shared_ptr<CProviderFieldDefs>>;

    FieldDefSynhronizer(nsProp::Property<kvx::XChFieldDef *> *source,
                        nsProp::Property<kvx::XChFieldDef *> *target, FieldDefsProp *fieldDefs);

    bool OnChanging(kvx::XChFieldDef *const &, kvx::XChFieldDef *const &newValue) override;

    /// The target's definition that stands for `source`; none.
    kvx::XChFieldDef *Map(kvx::XChFieldDef *source) const;

private:
    nsProp::Property<kvx::XChFieldDef *> *m_target;
    FieldDefsProp *m_fieldDefs;
};

} // namespace nsFind::Utils
