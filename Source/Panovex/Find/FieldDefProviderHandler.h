#pragma once
// nsFind::Utils::FieldDefProviderHandler: fills a field combo box from a chart's field list,
// at its creation and at every change of the list: "Any Field" for the list's empty entry, the
// name of each definition the filter accepts (every one without a filter), in the list's
// order, each item's data the definition. Nothing happens for no list or once the combo box is
// gone. IFieldsFilter: which definitions a page offers.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/ProviderFieldDefs.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>

#include <memory>

namespace nsFind::Utils {

class IFieldsFilter
{
public:
    virtual ~IFieldsFilter() = default;
    virtual bool Accept(kvx::XChFieldDef *definition) const = 0;
};

class FieldDefProviderHandler final : public BaseDelegate<std::shared_ptr<CProviderFieldDefs>>
{
public:
    using FieldDefsProp = nsProp::Property<std::shared_ptr<CProviderFieldDefs>>;

    FieldDefProviderHandler(FieldDefsProp *fieldDefs, QComboBox *combo,
                            std::shared_ptr<IFieldsFilter> filter);

    bool OnChanging(const std::shared_ptr<CProviderFieldDefs> &,
                    const std::shared_ptr<CProviderFieldDefs> &newValue) override;

private:
    QPointer<QComboBox> m_combo;
    std::shared_ptr<IFieldsFilter> m_filter;
};

} // namespace nsFind::Utils
