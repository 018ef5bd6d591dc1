#include "Panovex/Printing/SelectPrinterDlg.h"

#include "Panovex/Help/HelpService.h"
#include "Platform/StringTable/StringTable.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterDevice.h"
#include "Tessarin/Pages/QtPrinterDevice.h"

#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWhatsThis>

#include <atomic>

namespace kvx {

namespace {

// The dialog's own texts: its captions sit under the ids of its controls, so they have a
// table of their own.
const zt::platform::StringTableRegistration selectPrinterTexts(
    "Panovex.SelectPrinter",
    {{1, "OK"},
     {2, "Cancel"},
     {1025, "&Properties..."},
     {1072, "Printer"},
     {1093, "&Name:"},
     {1095, "Status:"},
     {1096, "Type:"},
     {1097, "Where:"},
     {1098, "Comment:"},
     {1100, "Select Printer"},
     {1101, "No printer is installed."},
     {1102, "Ready"},
     {1103, "Printing"},
     {1104, "Aborted"},
     {1105, "Error"}});

QString selectPrinterText(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex.SelectPrinter"), id);
}

std::atomic<CSelectPrinterDlg::PrinterLister> g_printerLister{nullptr};

QString selectPrinterState(QPrinter::PrinterState state)
{
    switch (state) {
    case QPrinter::Idle:
        return selectPrinterText(1102);
    case QPrinter::Active:
        return selectPrinterText(1103);
    case QPrinter::Aborted:
        return selectPrinterText(1104);
    case QPrinter::Error:
        return selectPrinterText(1105);
    }
    return {};
}

} // namespace

CSelectPrinterDlg::PrinterLister CSelectPrinterDlg::SetPrinterLister(PrinterLister lister)
{
    return g_printerLister.exchange(lister);
}

std::vector<CSelectPrinterDlg::SPrinterFacts> CSelectPrinterDlg::SystemPrinters()
{
    std::vector<SPrinterFacts> out;
    const QString standard = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        SPrinterFacts facts;
        facts.name = info.printerName();
        facts.status = selectPrinterState(info.state());
        facts.type = info.makeAndModel();
        facts.where = info.location();
        facts.comment = info.description();
        facts.isDefault = facts.name == standard;
        out.push_back(facts);
    }
    return out;
}

CSelectPrinterDlg::CSelectPrinterDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(selectPrinterText(1100));
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    const PrinterLister lister = g_printerLister.load();
    m_facts = lister ? lister() : SystemPrinters();

    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(selectPrinterText(1072), this);
    auto *form = new QFormLayout(group);
    auto *nameRow = new QHBoxLayout;
    m_printers = new QComboBox(group);
    m_printers->setObjectName(QStringLiteral("printers"));
    m_properties = new QPushButton(selectPrinterText(1025), group);
    m_properties->setObjectName(QStringLiteral("properties"));
    nameRow->addWidget(m_printers, 1);
    nameRow->addWidget(m_properties);
    form->addRow(selectPrinterText(1093), nameRow);
    for (int fact = factStatus; fact <= factComment; ++fact) {
        m_factLabels[fact] = new QLabel(group);
        m_factLabels[fact]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(selectPrinterText(1095 + std::uint32_t(fact)), m_factLabels[fact]);
    }
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(selectPrinterText(1), QDialogButtonBox::AcceptRole);
    buttons->addButton(selectPrinterText(2), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The dialog starts on the application's printer, else on the system's default one.
    QString start;
    if (auto *shown = dynamic_cast<const CQtPrinterDevice *>(CPrintHelper::ApplicationDevice()))
        start = shown->PrinterName();
    int index = -1;
    for (std::size_t i = 0; i < m_facts.size(); ++i) {
        m_printers->addItem(m_facts[i].name);
        if ((index < 0 && m_facts[i].isDefault) || (!start.isEmpty() && m_facts[i].name == start))
            index = int(i);
    }
    if (index < 0 && !m_facts.empty())
        index = 0;
    if (index >= 0 && !start.isEmpty() && m_facts[std::size_t(index)].name == start) {
        m_copy = CPrintHelper::GetAppPrintCopy();
        m_copyName = start;
    }
    m_printers->setCurrentIndex(index);
    connect(m_printers, &QComboBox::currentIndexChanged, this, [this] { OnPrinterChanged(); });
    connect(m_properties, &QPushButton::clicked, this, [this] { OnProperties(); });
    OnPrinterChanged();
}

CSelectPrinterDlg::~CSelectPrinterDlg() = default;

QLabel *CSelectPrinterDlg::FactLabel(EFact fact) const
{
    return fact >= factStatus && fact <= factComment ? m_factLabels[fact] : nullptr;
}

QString CSelectPrinterDlg::PrinterName() const
{
    const int index = m_printers->currentIndex();
    return index >= 0 && std::size_t(index) < m_facts.size() ? m_facts[std::size_t(index)].name
                                                             : QString();
}

void CSelectPrinterDlg::OnPrinterChanged()
{
    const int index = m_printers->currentIndex();
    const bool any = index >= 0 && std::size_t(index) < m_facts.size();
    const SPrinterFacts none{{}, selectPrinterText(1101), {}, {}, {}, false};
    const SPrinterFacts &facts = any ? m_facts[std::size_t(index)] : none;
    m_factLabels[factStatus]->setText(facts.status);
    m_factLabels[factType]->setText(facts.type);
    m_factLabels[factWhere]->setText(facts.where);
    m_factLabels[factComment]->setText(facts.comment);
    m_properties->setEnabled(any);
    m_ok->setEnabled(any);
    if (any && (!m_copy || m_copyName != facts.name)) {
        // Another printer: its own page, as the print system gives it.
        m_copy = std::make_unique<CQtPrinterDevice>(facts.name);
        m_copyName = facts.name;
    } else if (!any) {
        m_copy.reset();
        m_copyName.clear();
    }
}

void CSelectPrinterDlg::OnProperties()
{
    if (m_copy)
        CPrintHelper(m_copy.get()).ShowPrintProperties(this);
}

std::unique_ptr<IPrinterDevice> CSelectPrinterDlg::TakePrinter()
{
    if (result() != QDialog::Accepted)
        return nullptr;
    m_copyName.clear();
    return std::move(m_copy);
}

bool CSelectPrinterDlg::event(QEvent *event)
{
    if (event->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        DoCallHelp(kHelpTopic, dwTopic);
        return true;
    }
    return QDialog::event(event);
}

void CSelectPrinterDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        DoCallHelp(kHelpTopic, dwTopic);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kvx
