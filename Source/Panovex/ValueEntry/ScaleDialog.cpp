#include "Panovex/ValueEntry/ScaleDialog.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/ValueEntry/ScaleEdit.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "TessarinEdit/View/ScaleProvider.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration scaleDialogTexts("Panovex",
                                                             {{CScaleDialog::kTemplateId, "Zoom"}});

constexpr const char *scaleDialogRadioTexts[] = {
    "400 %", "200 %", "150 %",         "100 %",          "75 %",        "50 %",
    "25 %",  "10 %",  "&Fit to Width", "Fit to &Window", "&Actual Size"};
constexpr int scaleDialogFixed[] = {400, 200, 150, 100, 75, 50, 25, 10};

QString scaleDialogName(int id)
{
    return QString::number(id);
}

} // namespace

CScaleDialog::CScaleDialog(IScaleProvider &provider, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_provider(provider)
{
    using nmZTUI::ToolBar::CScaleHolderEx;
    setWindowTitle(panovexString(kTemplateId));
    for (std::size_t i = 0; i < m_radios.size(); ++i) {
        auto *radio = new CScaleRadio(this);
        radio->setObjectName(scaleDialogName(kScaleRadioIds[i]));
        radio->setText(QString::fromLatin1(scaleDialogRadioTexts[i]));
        connect(radio, &QAbstractButton::clicked, this, [this, radio] { OnScaleRadio(radio); });
        m_radios[i] = radio;
    }
    m_custom = new QRadioButton(QStringLiteral("&Custom"), this);
    m_custom->setObjectName(scaleDialogName(kCustomRadio));
    connect(m_custom, &QAbstractButton::clicked, this, [this] { OnCustomRadio(); });
    m_edit = new CScaleEdit(this);
    m_edit->setObjectName(scaleDialogName(kScaleEdit));
    connect(m_edit, &QLineEdit::textChanged, this, [this] { OnEditChanged(); });
    auto *spin = new QWidget(this);
    spin->setObjectName(scaleDialogName(kSpin));
    m_spinUp = new QToolButton(spin);
    m_spinUp->setArrowType(Qt::UpArrow);
    m_spinDown = new QToolButton(spin);
    m_spinDown->setArrowType(Qt::DownArrow);
    connect(m_spinUp, &QToolButton::clicked, this, [this] { OnSpin(-1); });
    connect(m_spinDown, &QToolButton::clicked, this, [this] { OnSpin(1); });
    auto *spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    spinLayout->addWidget(m_spinUp);
    spinLayout->addWidget(m_spinDown);

    auto *title = new QLabel(panovexString(kTemplateId), this);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CScaleDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CScaleDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(line, 1, 0, 1, 2);
    for (int i = 0; i < 8; ++i)
        grid->addWidget(m_radios[std::size_t(i)], 2 + i % 4, i / 4);
    grid->addWidget(m_radios[8], 6, 0);
    grid->addWidget(m_radios[9], 7, 0);
    grid->addWidget(m_radios[10], 8, 0);
    auto *custom = new QHBoxLayout;
    custom->addWidget(m_custom);
    custom->addWidget(m_edit);
    custom->addWidget(spin);
    grid->addLayout(custom, 9, 0, 1, 2);
    grid->addWidget(buttons, 10, 0, 1, 2);

    // The field's limits and present zoom (the text is written when the dialog opens).
    m_edit->SetMinScale(provider.GetMinScale());
    m_edit->SetMaxScale(provider.GetMaxScale());
    m_edit->SetScaleFactor(provider.GetCurrentScale(), false);
    m_result = m_edit->GetScale();
    for (int i = 0; i < 8; ++i)
        m_radios[std::size_t(i)]->SetScale(scaleDialogFixed[i]);
    m_radios[8]->SetScale(CScaleHolderEx::ToPercent(provider.GetFitWidthScale()));
    m_radios[9]->SetScale(CScaleHolderEx::ToPercent(provider.GetFitPageScale()));
    m_radios[10]->SetScale(100);
}

CScaleDialog::~CScaleDialog() = default;

CScaleRadio *CScaleDialog::ScaleRadio(int controlId) const
{
    for (std::size_t i = 0; i < m_radios.size(); ++i)
        if (kScaleRadioIds[i] == controlId)
            return m_radios[i];
    return nullptr;
}

void CScaleDialog::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_updating = true;
    m_edit->WriteScale();
    m_updating = false;
    // The first of the ten radios before actual size that stands for the zoom, else Custom.
    for (std::size_t i = 0; i < 10; ++i) {
        if (m_radios[i]->Scale() == m_edit->GetScale()) {
            m_radios[i]->setChecked(true);
            return;
        }
    }
    m_custom->setChecked(true);
}

void CScaleDialog::OnScaleRadio(CScaleRadio *radio)
{
    m_updating = true;
    m_edit->SetScalePercent(radio->Scale(), true);
    m_updating = false;
}

void CScaleDialog::OnCustomRadio()
{
    m_edit->selectAll();
    m_edit->setFocus();
}

void CScaleDialog::OnEditChanged()
{
    if (m_updating)
        return;
    m_custom->setChecked(true);
}

void CScaleDialog::OnSpin(int delta)
{
    m_edit->StepScale(delta <= 0 ? 1 : -1);
}

void CScaleDialog::accept()
{
    if (!m_edit->ValidateInput())
        return;
    const int chosen = m_edit->GetScale();
    if (chosen == m_radios[9]->Scale())
        m_result = nmZTUI::ToolBar::CScaleHolderEx::kFitToWindow;
    else if (chosen == m_radios[8]->Scale())
        m_result = nmZTUI::ToolBar::CScaleHolderEx::kFitToWidth;
    else
        m_result = chosen;
    CZTDialog::accept();
}

int CommonShowScaleDialog(QWidget *parent, IScaleProvider *provider, int &scale)
{
    if (!provider)
        return 0;
    CScaleDialog dialog(*provider, parent);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return 0;
    scale = dialog.Result();
    return 1;
}

} // namespace kvx
