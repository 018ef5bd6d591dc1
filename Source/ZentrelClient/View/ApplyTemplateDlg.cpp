#include "ZentrelClient/View/ApplyTemplateDlg.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

constexpr const char *kOptionTexts[CApplyTemplateDlg::eOptionCount] = {
    "Cop&y Constants",    "Apply &Groups",       "Copy &Profiles",
    "Copy &Reports",      "Copy &Directories",   "Apply C&onditional Formats",
    "Apply Chart R&ules", "Copy Searc&h",        "Copy &Box Layout",
    "Copy &Master Page",  "D&esign",             "Bra&nch",
};

} // namespace

CApplyTemplateDlg::CApplyTemplateDlg(QWidget *parent)
    : CZTDialog(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Apply Template Properties"));
    auto *column = new QVBoxLayout(this);
    const auto radios = [this, column](const QString &title,
                                       std::initializer_list<std::pair<const char *, int>> items) {
        auto *box = new QGroupBox(title, this);
        auto *rows = new QVBoxLayout(box);
        auto *group = new QButtonGroup(this);
        for (const auto &[text, id] : items) {
            auto *radio = new QRadioButton(QString::fromUtf8(text), box);
            radio->setObjectName(QString::number(id));
            group->addButton(radio, id);
            rows->addWidget(radio);
        }
        column->addWidget(box);
        group->buttons().front()->setChecked(true);
        return group;
    };
    m_what = radios(QStringLiteral("Apply what"),
                    {{"&Look and Feel", kLookAndFeel}, {"&Contents", kContents}});
    m_scopes = radios(QStringLiteral("Apply to"), {{"En&tire chart", kEntireChart},
                                                   {"&Active sub-chart", kActiveSubChart},
                                                   {"&Selected sub-chart", kSelectedSubChart}});
    m_scopes->button(kSelectedSubChart)->setEnabled(false);
    // The contents always go to the whole chart: the parts are offered for the look only.
    connect(m_what, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            updateScopes();
    });
    auto *options = new QGroupBox(QStringLiteral("Options"), this);
    auto *grid = new QGridLayout(options);
    for (int option = 0; option < eOptionCount; ++option) {
        auto *check = new QCheckBox(QString::fromUtf8(kOptionTexts[option]), options);
        check->setObjectName(QString::number(kFirstOption + option));
        check->setChecked(true);
        grid->addWidget(check, option / 2, option % 2);
        m_options[option] = check;
    }
    column->addWidget(options);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CApplyTemplateDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CApplyTemplateDlg::reject);
    column->addWidget(buttons);
}

CApplyTemplateDlg::~CApplyTemplateDlg() = default;

bool CApplyTemplateDlg::LookAndFeel() const
{
    return m_what->checkedId() == kLookAndFeel;
}

int CApplyTemplateDlg::Scope() const
{
    return m_scopes->checkedId();
}

void CApplyTemplateDlg::OfferSelectedSubCharts(bool offer)
{
    m_selectedOffered = offer;
    updateScopes();
}

void CApplyTemplateDlg::updateScopes()
{
    const bool looks = LookAndFeel();
    m_scopes->button(kActiveSubChart)->setEnabled(looks);
    m_scopes->button(kSelectedSubChart)->setEnabled(looks && m_selectedOffered);
    if (!m_scopes->checkedButton() || !m_scopes->checkedButton()->isEnabled())
        m_scopes->button(kEntireChart)->setChecked(true);
}

bool CApplyTemplateDlg::Option(EOption option) const
{
    return option >= 0 && option < eOptionCount && m_options[option]->isChecked();
}

} // namespace kvx
