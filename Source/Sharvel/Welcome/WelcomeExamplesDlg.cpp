#include "Sharvel/Welcome/WelcomeExamplesDlg.h"

#include "Sharvel/Module/SharvelModule.h"
#include "Sharvel/Welcome/WelcomeHtmlView.h"
#include "Sharvel/Welcome/WelcomeStrings.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

CWelcomeExamplesDlg::CWelcomeExamplesDlg(QWidget *parent, IAppMiscCallback *sink)
    : CZTDialog(kTemplateId, parent)
    , m_sink(sink)
{
    setWindowTitle(sharvelString(welcome::kSamplesTitleString));
    resize(520, 400);
}

CWelcomeExamplesDlg::~CWelcomeExamplesDlg() = default;

void CWelcomeExamplesDlg::SetFolders(const QString &welcomeFolder, const QString &examplesFolder)
{
    m_welcomeFolder = welcomeFolder;
    m_examplesFolder = examplesFolder;
}

void CWelcomeExamplesDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_view = new CWelcomeHtmlView(this);
    m_view->setObjectName(QString::number(kViewId));
    if (!m_welcomeFolder.isEmpty())
        m_view->SetFolders(m_welcomeFolder, m_examplesFolder);
    m_view->SetTemplateName(QStringLiteral("WelcomeExamples.html"));
    m_view->SetCommandSink(m_sink);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    m_view->Rebuild();
}

} // namespace kvx
