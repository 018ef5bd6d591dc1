#include "Panovex/Find/FindAdvancedExpressionDlg.h"

#include "Panovex/Find/AdvExpressionValueDisabler.h"
#include "Panovex/Find/AdvFindExpression.h"
#include "Panovex/Find/ComboItemData.h"
#include "Panovex/Find/ComboSelSetterHandler.h"
#include "Panovex/Find/FieldDefProviderHandler.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Panovex/Find/FindTexts.h"
#include "Panovex/Find/ListConditionProviderHandler.h"
#include "Panovex/Find/SimpleValueChangeHandler.h"
#include "Panovex/Find/WindowDisablerTrigger.h"
#include "Panovex/Find/WindowShowerTrigger.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

namespace nsFind {

using namespace Utils;

namespace {

QComboBox *rowCombo(const QString &name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    return combo;
}

} // namespace

CFindAdvancedExpressionDlg::CFindAdvancedExpressionDlg(int index, nsProp::Property<QString> *mirror,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_mirror(mirror)
    , m_mirrorLife(mirror ? mirror->Lifetime() : std::weak_ptr<bool>())
    , m_andOr(rowCombo(QStringLiteral("andOr%1").arg(index), this))
    , m_field(rowCombo(QStringLiteral("field%1").arg(index), this))
    , m_condition(rowCombo(QStringLiteral("condition%1").arg(index), this))
    , m_contents(new QLineEdit(this))
{
    setObjectName(QStringLiteral("criteriaRow%1").arg(index));
    m_contents->setObjectName(QStringLiteral("contents%1").arg(index));
    m_andOr->setMinimumContentsLength(4);
    m_andOr->addItem(QString(), ComboItemData(eAdvNotUsed));
    m_andOr->addItem(FindTexts::Text(FindTexts::kOr), ComboItemData(eAdvOr));
    m_andOr->addItem(FindTexts::Text(FindTexts::kAnd), ComboItemData(eAdvAnd));
    // The first row's hidden And/Or keeps its place.
    QSizePolicy keep = m_andOr->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_andOr->setSizePolicy(keep);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_andOr, 1);
    layout->addWidget(m_field, 3);
    layout->addWidget(m_condition, 3);
    layout->addWidget(m_contents, 3);

    connect(m_andOr, &QComboBox::activated, this, [this](int at) {
        if (CAdvFindExpression *bound = row(); bound && at >= 0)
            bound->Operation.Set(static_cast<EAdvOperation>(m_andOr->itemData(at).toInt()));
    });
    connect(m_field, &QComboBox::activated, this, [this](int at) {
        if (CAdvFindExpression *bound = row(); bound && at >= 0)
            bound->Field.Set(reinterpret_cast<kvx::XChFieldDef *>(
                m_field->itemData(at).value<quintptr>()));
    });
    connect(m_condition, &QComboBox::activated, this, [this](int at) {
        if (CAdvFindExpression *bound = row(); bound && at >= 0)
            bound->Condition.Set(static_cast<ECondition>(m_condition->itemData(at).toInt()));
    });
    connect(m_contents, &QLineEdit::textEdited, this, [this](const QString &) {
        CAdvFindExpression *bound = row();
        if (!bound)
            return;
        UpdateData(true);
        bound->Value.Set(m_contentsText);
        const std::shared_ptr<bool> alive = m_mirrorLife.lock();
        if (m_index == 0 && m_mirror && alive && *alive)
            m_mirror->Set(m_contentsText);
    });
}

CFindAdvancedExpressionDlg::~CFindAdvancedExpressionDlg()
{
    Unbind();
}

void CFindAdvancedExpressionDlg::Unbind()
{
    m_binders.Clear();
    m_settings.reset();
    m_bound = nullptr;
}

CAdvFindExpression *CFindAdvancedExpressionDlg::row() const
{
    const std::shared_ptr<FindInfoSettings> settings = m_settings.lock();
    return settings && m_bound == settings.get() ? settings->Expressions[m_index].get() : nullptr;
}

bool CFindAdvancedExpressionDlg::UpdateData(bool save)
{
    if (save)
        m_contentsText = m_contents->text();
    else if (m_contents->text() != m_contentsText)
        m_contents->setText(m_contentsText);
    return true;
}

void CFindAdvancedExpressionDlg::SetSettings(const std::shared_ptr<FindInfoSettings> &settings)
{
    if (settings.get() == m_bound && (!settings || !m_settings.expired()))
        return; // bound to these already
    Unbind();
    CAdvFindExpression *bound =
        settings && m_index >= 0 && m_index < FindInfoSettings::kRows
            ? settings->Expressions[m_index].get()
            : nullptr;
    if (!bound)
        return;
    m_settings = settings;
    m_bound = settings.get();
    m_binders.Make<WindowDisablerTrigger<bool>>(true, m_andOr, &bound->Enabled, false);
    m_binders.Make<WindowShowerTrigger<EAdvOperation>>(eAdvFirstRow, m_andOr, &bound->Operation,
                                                       true);
    m_binders.Make<FieldDefProviderHandler>(&settings->FieldDefs, m_field, nullptr);
    // A refilled field list shows the row's field again.
    m_binders.React(settings->FieldDefs, [this, bound](const auto &) {
        const int at = m_field->findData(ComboItemData(bound->Field.Value()));
        m_field->setCurrentIndex(at >= 0 ? at : 0);
    }, false);
    m_binders.Make<ListConditionProviderHandler>(&bound->ComboInit, &bound->Condition, m_condition);
    m_binders.Make<ComboSelSetterHandler<kvx::XChFieldDef *>>(&bound->Field, m_field);
    m_binders.Make<ComboSelSetterHandler<ECondition>>(&bound->Condition, m_condition);
    m_binders.Make<SimpleValueChangeHandler<QString, QString>>(this, &m_contentsText,
                                                                &bound->Value);
    m_binders.Make<ComboSelSetterHandler<EAdvOperation>>(&bound->Operation, m_andOr);
    for (QWidget *control : std::initializer_list<QWidget *>{m_field, m_condition, m_contents})
        m_binders.Make<WindowDisablerTrigger<EAdvOperation>>(eAdvNotUsed, control,
                                                             &bound->Operation, true);
    m_binders.Make<AdvExpressionValueDisabler>(&bound->Condition, bound, m_contents);
}

} // namespace nsFind
