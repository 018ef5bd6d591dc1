#include "Widgora/ValueMaps/MapImport.h"

#include "Panovex/Files/CommonFileDialog.h"
#include "Widgora/ValueMaps/ValueMapTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace vt = nmValueMapText;

namespace {

constexpr int kMapImportFileChars = 260;

} // namespace

CMapImport::CMapImport(QWidget *parent)
    : CZTDialog(kTemplateId, parent)
{
    setWindowTitle(vt::valueMapString(vt::kImportCaption));
    setObjectName(QStringLiteral("MapImport"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(vt::valueMapString(vt::kDataSection), this));
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    m_workbook = new QRadioButton(vt::valueMapString(vt::kFromWorkbook), this);
    m_workbook->setObjectName(QString::number(kFromWorkbookId));
    m_chart = new QRadioButton(vt::valueMapString(vt::kFromChart), this);
    m_chart->setObjectName(QString::number(kFromChartId));
    m_deleteBox = new QCheckBox(vt::valueMapString(vt::kDeleteExisting), this);
    m_deleteBox->setObjectName(QString::number(kDeleteExistingId));
    m_ignoreBox = new QCheckBox(vt::valueMapString(vt::kIgnoreFirstRow), this);
    m_ignoreBox->setObjectName(QString::number(kIgnoreFirstRowId));
    m_replaceBox = new QCheckBox(vt::valueMapString(vt::kReplaceDuplicates), this);
    m_replaceBox->setObjectName(QString::number(kReplaceId));
    for (QWidget *control : {static_cast<QWidget *>(m_workbook), static_cast<QWidget *>(m_chart),
                             static_cast<QWidget *>(m_deleteBox),
                             static_cast<QWidget *>(m_ignoreBox),
                             static_cast<QWidget *>(m_replaceBox)})
        layout->addWidget(control);
    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_workbook, &QRadioButton::clicked, this, [this] { followSource(); });
    connect(m_chart, &QRadioButton::clicked, this, [this] { followSource(); });
    connect(m_deleteBox, &QCheckBox::clicked, this, [this] { followDeleteExisting(); });
}

CMapImport::~CMapImport() = default;

void CMapImport::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    // The workbook reader is the program's own: the workbook source is always offered.
    (m_fromWorkbook ? m_workbook : m_chart)->setChecked(true);
    m_deleteBox->setChecked(m_deleteExisting);
    m_ignoreBox->setChecked(m_ignoreFirstRow);
    m_replaceBox->setChecked(m_replace);
    followSource();
    followDeleteExisting();
}

void CMapImport::followSource()
{
    m_ignoreBox->setEnabled(m_workbook->isChecked());
}

void CMapImport::followDeleteExisting()
{
    if (m_deleteBox->isChecked())
        m_replaceBox->setChecked(false);
    m_replaceBox->setEnabled(!m_deleteBox->isChecked());
}

void CMapImport::OnOK()
{
    m_fromWorkbook = m_workbook->isChecked();
    m_deleteExisting = m_deleteBox->isChecked();
    m_ignoreFirstRow = m_ignoreBox->isChecked();
    m_replace = m_replaceBox->isChecked();
    if (!m_fromWorkbook) {
        accept();
        return;
    }
    const std::u16string filter = vt::valueMapString(vt::kWorkbookFilter).toStdU16String();
    std::u16string file = m_fileName.left(kMapImportFileChars - 1).toStdU16String();
    file.resize(kMapImportFileChars, u'\0');
    tagXOFN ofn;
    ofn.hwndOwner = this;
    ofn.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    ofn.filter = filter.c_str();
    ofn.file = file.data();
    ofn.maxFile = kMapImportFileChars;
    ofn.helpId = kHelpId;
    if (!CommonGetOpenFileName(ofn))
        return;
    m_fileName = QString::fromStdU16String(file.c_str());
    accept();
}

} // namespace kvx
