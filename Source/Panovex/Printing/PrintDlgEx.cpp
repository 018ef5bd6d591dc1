#include "Panovex/Printing/PrintDlgEx.h"

#include "Panovex/Printing/PrintRangeEdit.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Tessarin/Pages/PrintHelper.h"

#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration printDlgExTexts(
    "Panovex",
    {{12164, "Enter pages numbers and/or page ranges separeted by commas. For example, 1,3,5-12"},
     {12194, "The print range is not valid."},
     {12240, "Print all linked &documents"},
     {12241, "Include na&vigation arrows"},
     {12644, "Entire P&roject"},
     {12645, "Current Char&t"},
     {12646, "Active &Sub-chart"},
     {12647, "S&election"},
     {12648, "&All"},
     {12649, "Pa&ges"},
     {13112, "Print what"}});

QString printDlgExText(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex"), id);
}

} // namespace

CPrintDlgEx::CPrintDlgEx(QPrinter *printer, const CPrintSettings *settings, bool simple,
                         bool selectionAvailable, bool useAppPrinter, QWidget *parent)
    : QPrintDialog(printer, parent)
    , m_bSimple(simple)
    , m_bSelectionAvailable(selectionAvailable)
{
    if (settings)
        m_settings = *settings;
    if (useAppPrinter && printer && CPrintHelper::ApplicationDevice())
        CPrintHelper().ResetDCW(*printer);
    // The pages are chosen on our tab; the platform's own range and selection are left out.
    setOption(QAbstractPrintDialog::PrintPageRange, false);
    setOption(QAbstractPrintDialog::PrintSelection, false);
    setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    setOption(QAbstractPrintDialog::PrintShowPageSize, true);

    auto *tab = new QWidget;
    tab->setWindowTitle(printDlgExText(13112));
    tab->setObjectName(QStringLiteral("printOptionsTab"));
    auto *layout = new QVBoxLayout(tab);
    auto *range = new QGroupBox(tab);
    auto *rangeLayout = new QVBoxLayout(range);
    m_all = new QRadioButton(printDlgExText(12648), range);
    m_pages = new QRadioButton(printDlgExText(12649), range);
    m_range = new CPrintRangeEdit(range);
    m_range->setToolTip(printDlgExText(12164));
    rangeLayout->addWidget(m_all);
    rangeLayout->addWidget(m_pages);
    rangeLayout->addWidget(m_range);
    auto *hint = new QLabel(printDlgExText(12164), range);
    hint->setWordWrap(true);
    rangeLayout->addWidget(hint);
    layout->addWidget(range);
    if (!m_bSimple) {
        auto *what = new QGroupBox(printDlgExText(13112), tab);
        auto *whatLayout = new QVBoxLayout(what);
        for (int i = 0; i < 4; ++i) {
            m_what[i] = new QRadioButton(printDlgExText(12644 + std::uint32_t(i)), what);
            whatLayout->addWidget(m_what[i]);
            connect(m_what[i], &QRadioButton::clicked, this, [this] { OnChangePrintWhat(); });
        }
        layout->addWidget(what);
        m_linkedDocs = new QCheckBox(printDlgExText(12240), tab);
        m_navArrows = new QCheckBox(printDlgExText(12241), tab);
        layout->addWidget(m_linkedDocs);
        layout->addWidget(m_navArrows);
    }
    layout->addStretch(1);
    setOptionTabs({tab});
    connect(m_all, &QRadioButton::clicked, this, [this] { OnPrintAllClicked(); });
    connect(m_range, &QLineEdit::textChanged, this, [this] { OnRangeChanged(); });
    // The platform's dialog opens its file field whenever the print to a file is chosen; this
    // runs after it and closes the field again.
    m_fileField = findChild<QLineEdit *>(QStringLiteral("filename"));
    if (auto *printers = findChild<QComboBox *>(QStringLiteral("printers")))
        connect(printers, &QComboBox::currentIndexChanged, this, [this] { leaveOutFileField(); });
}

CPrintDlgEx::~CPrintDlgEx() = default;

QRadioButton *CPrintDlgEx::WhatButton(int what) const
{
    return what >= 0 && what < 4 ? m_what[what] : nullptr;
}

const CPrintSettings &CPrintDlgEx::GetPrintSettings()
{
    if (QPrinter *output = printer()) {
        m_settings.m_copies = std::max(output->copyCount(), 1);
        if (!output->collateCopies())
            m_settings.m_collate = false;
        else if (m_settings.m_copies > 1)
            m_settings.m_collate = true;
        output->setCopyCount(1);
    }
    return m_settings;
}

void CPrintDlgEx::showEvent(QShowEvent *event)
{
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    leaveOutFileField(); // the platform's dialog has just set up its fields for the show
    QPrintDialog::showEvent(event);
}

void CPrintDlgEx::leaveOutFileField()
{
    if (!m_fileField)
        return;
    // Disabled, the field is neither checked nor asked about when the dialog is accepted.
    m_fileField->setEnabled(false);
    m_fileField->hide();
    for (const QString &name : {QStringLiteral("lOutput"), QStringLiteral("fileBrowser")})
        if (auto *part = findChild<QWidget *>(name))
            part->hide();
}

void CPrintDlgEx::OnInitDialog()
{
    m_bInternalChange = true;
    if (m_settings.m_allPages) {
        m_all->setChecked(true);
    } else {
        m_pages->setChecked(true);
        m_range->SetPageList(m_settings.m_pageList);
    }
    if (m_navArrows) {
        m_navArrows->setChecked(m_bIncludeNavArrows);
        m_navArrows->setEnabled(m_bNavArrowsAllowed);
    }
    if (!m_bSimple) {
        if (!m_bSelectionAvailable) {
            m_what[CPrintSettings::pwSelection]->setEnabled(false);
            if (m_settings.m_printWhat == CPrintSettings::pwSelection)
                m_settings.m_printWhat = CPrintSettings::pwSubChart;
        }
        const int what = m_settings.m_printWhat;
        const int checked = what == CPrintSettings::pwProject || what == CPrintSettings::pwChart ||
                                    what == CPrintSettings::pwSelection
                                ? what
                                : int(CPrintSettings::pwSubChart);
        m_what[checked]->setChecked(true);
        m_linkedDocs->setChecked(m_settings.m_linkedDocsAvailable && m_settings.m_printAllLinkedDocs);
        m_linkedDocs->setEnabled(m_settings.m_linkedDocsAvailable);
    }
    m_bInternalChange = false;
    if (m_bDisableChanges) // the printer stays the one the dialog started with
        for (const QString &name : {QStringLiteral("printers"), QStringLiteral("properties")})
            for (QWidget *choice : findChildren<QWidget *>(name))
                choice->setEnabled(false);
    if (!m_bSimple)
        OnChangePrintWhat();
}

int CPrintDlgEx::checkedWhat() const
{
    for (int what : {0, 1, 3})
        if (m_what[what] && m_what[what]->isChecked())
            return what;
    return CPrintSettings::pwSubChart;
}

void CPrintDlgEx::OnChangePrintWhat()
{
    const int what = checkedWhat();
    m_settings.m_printWhat = what;
    bool disable = false;
    switch (what) {
    case CPrintSettings::pwProject:
        disable = m_info.Has(CPrintDlgInfo::kFewCharts) &&
                  m_info.Has(CPrintDlgInfo::kFewSubCharts) && m_info.Has(CPrintDlgInfo::kOnePage);
        break;
    case CPrintSettings::pwChart:
        disable = m_info.Has(CPrintDlgInfo::kFewSubCharts) && m_info.Has(CPrintDlgInfo::kOnePage);
        break;
    default:
        disable = m_info.Has(CPrintDlgInfo::kOnePage);
        break;
    }
    setPagesEnabled(!disable);
}

void CPrintDlgEx::setPagesEnabled(bool on)
{
    if (on) {
        m_pages->setEnabled(true);
        m_range->setEnabled(true);
        return;
    }
    m_bInternalChange = true;
    m_pages->setChecked(false);
    m_pages->setEnabled(false);
    m_range->clear();
    m_range->setEnabled(false);
    m_all->setChecked(true);
    m_bInternalChange = false;
}

void CPrintDlgEx::OnPrintAllClicked()
{
    m_bInternalChange = true;
    m_range->clear();
    m_bInternalChange = false;
}

void CPrintDlgEx::OnRangeChanged()
{
    if (m_bInternalChange)
        return;
    m_all->setChecked(false);
    m_pages->setChecked(true);
}

void CPrintDlgEx::accept()
{
    m_bIncludeNavArrows = m_navArrows && m_navArrows->isChecked();
    m_settings.m_allPages = m_all->isChecked();
    if (!m_settings.m_allPages) {
        std::vector<int> pages;
        if (!m_range->GetPageList(pages)) {
            zt::platform::prompter().Message(this, printDlgExText(12194), windowTitle(),
                                             zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
            m_range->selectAll();
            m_range->setFocus();
            return;
        }
        m_settings.m_pageList = pages;
    }
    if (!m_bSimple) {
        m_settings.m_printWhat = checkedWhat();
        m_settings.m_printAllLinkedDocs = m_linkedDocs->isChecked();
    }
    QPrintDialog::accept();
    if (QPrinter *output = printer()) {
        m_settings.m_printToFile = output->outputFormat() == QPrinter::PdfFormat;
        // The file is asked for when the print starts, not taken from the hidden field.
        if (m_settings.m_printToFile && m_fileField)
            output->setOutputFileName(QString());
    }
}

} // namespace kvx
