#include "Sharvel/Dialogs/ShowLevelDlg.h"

#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Module/SharvelModule.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration showLevelTexts(
    kSharvelModuleName, {{CShowLevelDlg::kLevelText, "Level: %d"}});

} // namespace

CShowLevelDlg::CShowLevelDlg(const QString &title, long levelCount, long currentLevel,
                             QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_levelCount(levelCount)
    , m_currentLevel(currentLevel)
    , m_title(title)
{
    setWindowTitle(QStringLiteral("Select Level"));
    m_levelBox = new QComboBox(this);
    m_levelBox->setObjectName(QString::number(kLevelBox));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CShowLevelDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CShowLevelDlg::reject);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_levelBox);
    column->addWidget(buttons);
}

CShowLevelDlg::~CShowLevelDlg() = default;

int CShowLevelDlg::DoModal()
{
    const int result = zt::platform::prompter().RunModal(this);
    return result == QDialog::Accepted ? zt::platform::IDOK : zt::platform::IDCANCEL;
}

void CShowLevelDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    setWindowTitle(m_title);
    if (m_levelCount <= 1)
        return;
    const QString format = sharvelString(kLevelText);
    for (long level = 1; level <= m_levelCount; ++level) {
        QString text = format;
        const qsizetype at = text.indexOf(QLatin1String("%d"));
        if (at >= 0)
            text.replace(at, 2, QString::number(level));
        m_levelBox->addItem(text, qlonglong(level));
    }
    m_currentLevel = std::clamp(m_currentLevel, 1L, m_levelCount);
    m_levelBox->setCurrentIndex(int(m_currentLevel - 1));
}

void CShowLevelDlg::accept()
{
    const int selected = m_levelBox->currentIndex();
    m_currentLevel = selected >= 0 ? long(m_levelBox->itemData(selected).toLongLong()) : -1;
    CZTDialog::accept();
}

} // namespace kvx
