#include "Stepmora/Dialogs/AdvancedDrillDlg.h"

#include "Platform/Prompter/Prompter.h"
#include "Stepmora/Texts/ArrowPageTexts.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

namespace at = nmArrowPageText;

} // namespace

CAdvancedDrillDlg::CAdvancedDrillDlg(int base, int increment, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_base(base)
    , m_increment(increment)
{
    setObjectName(QStringLiteral("advancedDrillDialog"));
    setWindowTitle(at::arrowPageString(at::kNumberingCaption));
    const auto edit = [this](int id, int value) {
        auto *line = new QLineEdit(QString::number(value), this);
        line->setObjectName(QString::number(id));
        return line;
    };
    m_baseEdit = edit(idBase, base);
    m_incrementEdit = edit(idIncrement, increment);
    auto *form = new QFormLayout;
    form->addRow(at::arrowPageString(at::kBase), m_baseEdit);
    form->addRow(at::arrowPageString(at::kIncrement), m_incrementEdit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAdvancedDrillDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAdvancedDrillDlg::reject);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

CAdvancedDrillDlg::~CAdvancedDrillDlg() = default;

QLineEdit *CAdvancedDrillDlg::Edit(int id) const
{
    return id == idBase ? m_baseEdit : id == idIncrement ? m_incrementEdit : nullptr;
}

void CAdvancedDrillDlg::accept()
{
    bool baseRead = false;
    bool incrementRead = false;
    const int base = m_baseEdit->text().trimmed().toInt(&baseRead);
    const int increment = m_incrementEdit->text().trimmed().toInt(&incrementRead);
    if (!baseRead || !incrementRead)
        return;
    if (base < 0 || base > kLargest || increment < 0 || increment > kLargest) {
        zt::platform::prompter().Message(this, at::arrowPageString(at::kNumberRefused),
                                         windowTitle(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONWARNING);
        return;
    }
    m_base = base;
    m_increment = increment;
    CZTDialog::accept();
}

} // namespace kvx
