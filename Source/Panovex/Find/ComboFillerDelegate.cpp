#include "Panovex/Find/ComboFillerDelegate.h"

#include "Smorvale/Model/XChFieldDef.h"

namespace nsFind::Utils {

ComboFillerDelegate::ComboFillerDelegate(nsProp::Property<kvx::XChFieldDef *> *field,
                                         nsProp::Property<std::shared_ptr<IComboInit>> *comboInit)
    : BaseDelegate<kvx::XChFieldDef *>(field)
    , m_comboInit(comboInit)
{
    if (field)
        OnChanged(field->Value(), field->Value());
}

std::shared_ptr<IComboInit> ComboFillerDelegate::ListFor(kvx::XChFieldDef *field)
{
    if (!field)
        return std::make_shared<NumericComboInit>();
    const int category = (field->TypeWord() >> 8) & 0xFF;
    if ((category >= 1 && category <= 7) || category == 13)
        return std::make_shared<TextComboInit>();
    if (category == 12)
        return std::make_shared<PictureComboInit>();
    return std::make_shared<NumericComboInit>();
}

bool ComboFillerDelegate::OnChanged(kvx::XChFieldDef *const &, kvx::XChFieldDef *const &newValue)
{
    if (m_comboInit)
        m_comboInit->Set(ListFor(newValue));
    return true;
}

} // namespace nsFind::Utils
