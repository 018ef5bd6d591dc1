#include "Panovex/Printing/PrintLinksProgressDlg.h"

#include "Panovex/Printing/LinkDocumentPrinter.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QMetaObject>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace kvx::nmPrintLinks {

namespace {

const zt::platform::StringTableRegistration printLinksProgressTexts(
    "Panovex", {{11199, "Printing linked documents"}, {12660, "Printed %d of %d"}});

QString printLinksProgressText(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex"), id);
}

} // namespace

CPrintLinksProgressDlg::CPrintLinksProgressDlg(QStringList links, ILinkDocumentPrinter &printer,
                                               std::chrono::milliseconds pause, QWidget *parent)
    : CZTDialog(kTemplate, parent)
    , m_links(std::move(links))
    , m_printer(printer)
    , m_pause(pause)
{
    setWindowTitle(printLinksProgressText(kTemplate));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("link12657"));
    m_name->setMinimumWidth(320);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, Total());
    m_counter = new QLabel(this);
    m_abort = new QPushButton(QStringLiteral("&Abort"), this);
    connect(m_abort, &QPushButton::clicked, this, [this] { SetAbort(true); });
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Link:"), this), 0, 0);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(m_progress, 1, 0, 1, 2);
    layout->addWidget(m_counter, 2, 0, 1, 2);
    layout->addWidget(m_abort, 3, 1, Qt::AlignRight);
    SetProgress(0);
}

CPrintLinksProgressDlg::~CPrintLinksProgressDlg()
{
    SetAbort(true);
    if (m_worker.joinable())
        m_worker.join();
}

void CPrintLinksProgressDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetProgress(0);
    if (!m_worker.joinable())
        m_worker = std::thread([this] { work(); });
}

void CPrintLinksProgressDlg::reject()
{
    // Closing the window is an abort: the worker ends the dialog before the next document.
    SetAbort(true);
}

void CPrintLinksProgressDlg::SetProgress(int count)
{
    QString format = printLinksProgressText(12660);
    format.replace(format.indexOf(QLatin1String("%d")), 2, QString::number(count));
    format.replace(format.indexOf(QLatin1String("%d")), 2, QString::number(Total()));
    m_counter->setText(format);
    m_progress->setValue(count);
}

void CPrintLinksProgressDlg::SetLinkName(const QString &text)
{
    m_linkName = text;
    const QFontMetrics metrics(m_name->font());
    m_name->setText(metrics.elidedText(text, Qt::ElideMiddle, std::max(m_name->width(), 1)));
    m_name->setToolTip(text);
    m_name->repaint();
}

void CPrintLinksProgressDlg::SetAbort(bool abort)
{
    std::lock_guard lock(m_mutex);
    m_bAbort = abort;
}

bool CPrintLinksProgressDlg::IsAbort() const
{
    std::lock_guard lock(m_mutex);
    return m_bAbort;
}

void CPrintLinksProgressDlg::work()
{
    int handed = 0;
    for (const QString &link : m_links) {
        if (IsAbort()) {
            QMetaObject::invokeMethod(this, [this] { done(kAborted); }, Qt::QueuedConnection);
            return;
        }
        QMetaObject::invokeMethod(this, [this, link] { SetLinkName(link); },
                                  Qt::QueuedConnection);
        std::this_thread::sleep_for(m_pause);
        m_printer.PrintLink(link);
        ++handed;
        QMetaObject::invokeMethod(this, [this, handed] { SetProgress(handed); },
                                  Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(this, [this] { done(kAllPrinted); }, Qt::QueuedConnection);
}

} // namespace kvx::nmPrintLinks
