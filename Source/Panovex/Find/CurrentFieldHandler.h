#pragma once
// nsFind::Utils::CurrentFieldHandler: a criteria row's field follows its chart's field list:
// when the list changes (another project) and no longer holds the row's field, the row
// compares any field. It also checks once at its creation.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/ProviderFieldDefs.h"

#include <memory>

namespace nsFind::Utils {

class CurrentFieldHandler final : public BaseDelegate<std::shared_ptr<CProviderFieldDefs>>
{
public:
    using FieldDefsProp = nsProp::Property<std::shared_ptr<CProviderFieldDefs>>;

    CurrentFieldHandler(FieldDefsProp *fieldDefs, nsProp::Property<kvx::XChFieldDef *> *field)
        : BaseDelegate<std::shared_ptr<CProviderFieldDefs>>(fieldDefs)
        , m_field(field)
    {
        if (fieldDefs)
            OnChanged(fieldDefs->Value(), fieldDefs->Value());
    }

    bool OnChanged(const std::shared_ptr<CProviderFieldDefs> &,
                   const std::shared_ptr<CProviderFieldDefs> &newValue) override
    {
        if (newValue && m_field && m_field->Value() && !newValue->Offers(m_field->Value()))
            m_field->Set(nullptr);
        return true;
    }

private:
    nsProp::Property<kvx::XChFieldDef *> *m_field;
};

} // namespace nsFind::Utils
