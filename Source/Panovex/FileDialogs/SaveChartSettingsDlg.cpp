#include "Panovex/FileDialogs/SaveChartSettingsDlg.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration saveChartSettingsTexts(
    "Panovex", {{CSaveChartSettingsDlg::kTemplateId, "Save As Settings"},
                {CSaveChartSettingsDlg::kRemoveDataSourceId, "&Remove reference to data source"},
                {CSaveChartSettingsDlg::kConvertFormulasId, "Convert &formulas to values"},
                {CSaveChartSettingsDlg::kExcludeUnusedId, "E&xclude unused fields"},
                {CSaveChartSettingsDlg::kEmbedPicturesId, "&Embed linked pictures"},
                {CSaveChartSettingsDlg::kExcludeCommentsId, "Exclude &comments"}});

} // namespace

CSaveChartSettingsDlg::CSaveChartSettingsDlg(int value, int flags, int helpId, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_value(value)
    , m_flags(flags)
    , m_helpId(helpId)
{
    setWindowTitle(panovexString(kTemplateId));
    auto *column = new QVBoxLayout(this);
    const auto box = [this, column](unsigned int id) {
        auto *check = new QCheckBox(panovexString(id), this);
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
