#include "Panovex/FileDialogs/SaveTypeDialog.h"

#include "Panovex/Files/SaveTypeMgr.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace kvx {

CSaveTypeDialog::CSaveTypeDialog(const QString &defaultExt, const QString &fileName,
                                 unsigned int ofnFlags, const QString &filter, QWidget *parent,
                                 unsigned int options)
    : CZTFileDialog(false, defaultExt, fileName, ofnFlags, filter, parent, options)
{
    m_row = new QWidget(this);
    m_row->setObjectName(QStringLiteral("saveTypeRow"));
    m_row->setFixedHeight(kRowHeight);
    auto *line = new QHBoxLayout(m_row);
    line->setContentsMargins(0, 0, 0, 0);
    m_caption = new QLabel(m_row);
    m_caption->setObjectName(QString::number(kCaptionId));
    m_saveTypes = new QComboBox(m_row);
    m_saveTypes->setObjectName(QString::number(kSaveTypeBoxId));
    m_caption->setBuddy(m_saveTypes);
    m_settings = new QPushButton(QStringLiteral("S&ettings..."), m_row);
    m_settings->setObjectName(QString::number(kSettingsId));
    m_settings->setVisible(false);
    line->addWidget(m_caption);
    line->addWidget(m_saveTypes, 1);
    line->addWidget(m_settings);
    AddBottomRow(m_row);
    m_row->setVisible(false);
    m_boxShown = false;
    connect(m_saveTypes, &QComboBox::activated, this, [this] { OnSaveTypeChosen(); });
    connect(m_settings, &QPushButton::clicked, this, [this] { OnSettings(); });
}

CSaveTypeDialog::~CSaveTypeDialog() = default;

void CSaveTypeDialog::SetSaveTypeManager(ISaveTypeManager *manager)
{
    m_manager = dynamic_cast<ISaveTypeMgr *>(manager);
}

void CSaveTypeDialog::SetFilterIndex(int index)
{
    CZTFileDialog::SetFilterIndex(index);
    m_pendingFilter = index > 1 ? index - 1 : -1;
}

void CSaveTypeDialog::showEvent(QShowEvent *event)
{
    const bool first = !HasShown();
    CZTFileDialog::showEvent(event);
    if (!first)
        return;
    OnInitDialog();
    CustomResize(true);
    if (m_pendingFilter >= 0 && m_pendingFilter < FileTypeBox()->count())
        OnRestoreFileType(m_pendingFilter + 1);
    m_pendingFilter = -1;
}

void CSaveTypeDialog::OnInitDialog()
{
    if (!m_manager)
        return;
    FillSaveTypes(-1);
    QString caption;
    m_manager->GetSaveTypeCaption(caption);
    m_caption->setFont(font());
    m_caption->setText(caption);
    m_boxShown = m_manager->HasSaveTypes(0);
    updateRowVisibility();
}

void CSaveTypeDialog::CustomResize(bool initial)
{
    if (!m_manager)
        return;
    if (initial) {
        const int width = GetControlTextSize(m_caption).width();
        const int typeWidth = GetControlTextSize(FileTypeLabel()).width();
        const int nameWidth = GetControlTextSize(FileNameLabel()).width();
        const int labels = std::max({width, typeWidth, nameWidth, FileNameLabel()->width()});
        if (width > 60 && width > typeWidth && width > nameWidth) {
            FileNameLabel()->setMinimumWidth(labels);
            FileTypeLabel()->setMinimumWidth(labels);
        }
    }
    // The caption lines up with the labels above it, so both boxes start at one edge.
    m_caption->setFixedWidth(std::max(FileTypeLabel()->width(), FileTypeLabel()->minimumWidth()));
    if (initial && !m_manager->HasSaveTypes(0))
        m_boxShown = false;
    if (m_manager->HasSettings() && initial)
        m_settings->setVisible(m_manager->IsSettingsEnabled(0));
    updateRowVisibility();
}

void CSaveTypeDialog::FillSaveTypes(int mask)
{
    m_saveTypes->clear();
    if (!m_manager)
        return;
    if (!m_manager->HasSaveTypes(FileType()) && mask == -1)
        return;
    if (mask == -1)
        mask = m_manager->GetSaveTypeMask(FileType());
    m_typeMask = mask;
    const int count = m_manager->GetSaveTypeCount();
    for (int i = 0; i < count && i < 31; ++i) {
        if (!(mask & (1 << i)))
            continue;
        QString text;
        m_manager->GetSaveTypeText(i, text);
        m_saveTypes->addItem(text, m_manager->GetSaveTypeValue(i));
    }
    m_saveTypes->setCurrentIndex(m_saveTypes->count() > 0 ? 0 : -1);
    if (m_saveTypes->count() > 0)
        SetSaveTypeValue(m_saveTypes->itemData(0).toInt());
    m_saveTypes->setEnabled(m_saveTypes->count() > 1);
}

int CSaveTypeDialog::GetFolderSaveTypes() const
{
    if ((m_manager == nullptr) ||
        (Options() & (kOptionSaveType | kOptionFolderTypes)) !=
            (kOptionSaveType | kOptionFolderTypes))
        return -1;
    std::vector<int> templates;
    if (!m_manager->GetTemplateFileTypes(templates) || templates.empty() ||
        std::find(templates.begin(), templates.end(), FileType()) == templates.end())
        return -1;
    const QString folder = CurrentFolder().toLower();
    for (const char *below : {"templates/box", "templates\\box", "templates/branch",
                              "templates\\branch"}) {
        if (folder.indexOf(QLatin1String(below)) > 0)
            return 8;
    }
    return -1;
}

void CSaveTypeDialog::UpdateSaveTypeRow(int fileType, bool force)
{
    if (!m_manager)
        return;
    bool rowVisible = force || m_boxShown;
    if (!m_manager->HasSaveTypes(fileType)) {
        if (m_boxShown || force)
            ShowSaveTypeRow(false);
        rowVisible = false;
    } else {
        int mask = GetFolderSaveTypes();
        const bool folderOverride = mask != -1;
        if (!folderOverride)
            mask = m_manager->GetSaveTypeMask(fileType);
        if (mask != m_typeMask)
            FillSaveTypes(folderOverride ? mask : -1);
        if (!m_boxShown || force) {
            ShowSaveTypeRow(true);
            rowVisible = true;
        }
        OnSaveTypeChosen();
    }
    placeSettings(fileType, rowVisible);
}

void CSaveTypeDialog::placeSettings(int fileType, bool rowShown)
{
    if (!m_manager->HasSettings()) {
        m_settings->setVisible(false);
    } else if (m_manager->IsSettingsEnabled(fileType)) {
        m_settings->setEnabled(true);
        m_settings->setVisible(true);
    } else if (m_boxShown || rowShown) {
        m_settings->setEnabled(false);
        m_settings->setVisible(true);
    } else {
        m_settings->setVisible(false);
    }
    updateRowVisibility();
}

void CSaveTypeDialog::ShowSaveTypeRow(bool show)
{
    m_boxShown = show;
    updateRowVisibility();
}

void CSaveTypeDialog::updateRowVisibility()
{
    m_caption->setVisible(m_boxShown);
    m_saveTypes->setVisible(m_boxShown);
    // The row keeps its place while either its list or its settings button shows.
    m_row->setVisible(m_boxShown || !m_settings->isHidden());
}

int CSaveTypeDialog::OnRestoreFileType(int index)
{
    FileTypeBox()->setCurrentIndex(index - 1);
    CZTFileDialog::OnFileTypeChange(index);
    if (!m_manager)
        return 0;
    UpdateSaveTypeRow(index - 1, true);
    m_typeMask = m_manager->GetSaveTypeMask(FileType());
    return 0;
}

void CSaveTypeDialog::OnFileTypeChange(int index)
{
    CZTFileDialog::OnFileTypeChange(index);
    UpdateSaveTypeRow(index - 1, false);
}

void CSaveTypeDialog::OnFolderChange()
{
    CZTFileDialog::OnFolderChange();
    if (!m_manager || !HasShown())
        return;
    const int mask = GetFolderSaveTypes();
    if (mask == -1 && m_manager->GetSaveTypeMask(FileType()) == m_typeMask)
        return;
    FillSaveTypes(mask);
}

void CSaveTypeDialog::OnSaveTypeChosen()
{
    if (m_manager && m_saveTypes->currentIndex() >= 0)
        SetSaveTypeValue(m_saveTypes->currentData().toInt());
}

void CSaveTypeDialog::OnSettings()
{
    if (m_manager)
        m_manager->ShowSettings(FileType(), this);
}

} // namespace kvx
