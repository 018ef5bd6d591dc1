#pragma once
// nsFind::Utils::ComboFillerDelegate: gives a criteria row the comparison list of its field,
// after every change of the field and at its creation: without a field, or for a date,
// number, money or percentage field, every comparison; for a text field (general text, zip
// codes, phone, social security number, title, person's name, e-mail) contains and the
// tests; for a picture field the tests alone. Each time a new list object.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/ComboInit.h"

#include <memory>

namespace kvx {
class XChFieldDef;
}

namespace nsFind::Utils {

class ComboFillerDelegate final : public BaseDelegate<kvx::XChFieldDef *>
{
public:
    ComboFillerDelegate(nsProp::Property<kvx::XChFieldDef *> *field,
                        nsProp::Property<std::shared_ptr<IComboInit>> *comboInit);

    bool OnChanged(kvx::XChFieldDef *const &, kvx::XChFieldDef *const &newValue) override;

    /// The list a row comparing `field` offers.
    static std::shared_ptr<IComboInit> ListFor(kvx::XChFieldDef *field);

private:
    nsProp::Property<std::shared_ptr<IComboInit>> *m_comboInit;
};

} // namespace nsFind::Utils
