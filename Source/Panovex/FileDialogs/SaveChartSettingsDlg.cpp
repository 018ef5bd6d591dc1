#include "Panovex/FileDialogs/SaveChartSettingsDlg.h"


#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace {

/// The texts of the dialog's title and boxes (the boxes' ids are control ids, not texts).
QString saveChartSettingsText(unsigned int id)
{
    switch (id) {
    case CSaveChartSettingsDlg::kRemoveDataSourceId:
        return QStringLiteral("&Remove reference to data source");
    case CSaveChartSettingsDlg::kConvertFormulasId:
        return QStringLiteral("Convert &formulas to values");
    case CSaveChartSettingsDlg::kExcludeUnusedId: return QStringLiteral("E&xclude unused fields");
    case CSaveChartSettingsDlg::kEmbedPicturesId: return QStringLiteral("&Embed linked pictures");
    case CSaveChartSettingsDlg::kExcludeCommentsId: return QStringLiteral("Exclude &comments");
    default: return QStringLiteral("Save As Settings");
    }
}

} // namespace

CSaveChartSettingsDlg::CSaveChartSettingsDlg(int value, int flags, int helpId, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_value(value)
    , m_flags(flags)
    , m_helpId(helpId)
{
    setWindowTitle(saveChartSettingsText(kTemplateId));
    auto *column = new QVBoxLayout(this);
    const auto box = [this, column](unsigned int id) {
        auto *check = new QCheckBox(saveChartSettingsText(id), this);
        check->setObjectName(QString::number(id));
        column->addWidget(check);
        return check;
    };
    m_embedPictures = box(kEmbedPicturesId);
    m_convertFormulas = box(kConvertFormulasId);
    m_excludeUnused = box(kExcludeUnusedId);
    m_removeDataSource = box(kRemoveDataSourceId);
    m_excludeComments = box(kExcludeCommentsId);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSaveChartSettingsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSaveChartSettingsDlg::reject);
    column->addWidget(buttons);
}

CSaveChartSettingsDlg::~CSaveChartSettingsDlg() = default;

QCheckBox *CSaveChartSettingsDlg::FlagBox(int bit) const
{
    switch (bit) {
    case kRemoveDataSource: return m_removeDataSource;
    case kConvertFormulas: return m_convertFormulas;
    case kExcludeUnused: return m_excludeUnused;
    case kEmbedPictures: return m_embedPictures;
    case kExcludeComments: return m_excludeComments;
    default: return nullptr;
    }
}

void CSaveChartSettingsDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    for (int bit = 1; bit <= kExcludeComments; bit <<= 1)
        FlagBox(bit)->setChecked((m_flags & bit) != 0);
}

void CSaveChartSettingsDlg::accept()
{
    int flags = 0;
    for (int bit = 1; bit <= kExcludeComments; bit <<= 1)
        if (FlagBox(bit)->isChecked())
            flags |= bit;
    m_flags = flags;
    CZTDialog::accept();
}

} // namespace kvx
