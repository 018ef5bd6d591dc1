#include "Panovex/Find/FieldDefSynhronizer.h"

namespace nsFind::Utils {

FieldDefSynhronizer::FieldDefSynhronizer(nsProp::Property<kvx::XChFieldDef *> *source,
                                         nsProp::Property<kvx::XChFieldDef *> *target,
                                         FieldDefsProp *fieldDefs)
    : BaseDelegate<kvx::XChFieldDef *>(source)
    , m_target(target)
    , m_fieldDefs(fieldDefs)
{
    if (m_target && !m_target->Value() && source)
        m_target->Set(Map(source->Value()));
}

kvx::XChFieldDef *FieldDefSynhronizer::Map(kvx::XChFieldDef *source) const
{
    const CProviderFieldDefs *list = m_fieldDefs ? m_fieldDefs->Value().get() : nullptr;
    if (!source || !list)
        return nullptr;
    return list->ByName(CProviderFieldDefs::NameOf(source));
}

bool FieldDefSynhronizer::OnChanging(kvx::XChFieldDef *const &, kvx::XChFieldDef *const &newValue)
{
    if (m_target)
        m_target->Set(Map(newValue));
    return true;
}

} // namespace nsFind::Utils
