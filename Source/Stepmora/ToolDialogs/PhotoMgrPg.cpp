#include "Stepmora/ToolDialogs/PhotoMgrPg.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ProjectServices.h"
#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Panovex/Dialogs/ExtPropertySheet.h"
#include "Panovex/Services/ImageDownloadWait.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Stepmora/Texts/PhotoManagerTexts.h"
#include "Stepmora/ToolDialogs/PhotoDownloadWait.h"
#include "Stepmora/ToolDialogs/PhotoList.h"
#include "Stepmora/ToolDialogs/PhotoMgr.h"

#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>

namespace kvx::PhotoManager {
namespace {

using namespace nmPhotoManagerText;


QString fieldName(CDataUnknown *definition)
{
    XVariant text;
    if (definition)
        definition->GetDisplayName(text);
    return text.GetKind() == xvText ? text.GetText() : QString();
}

template <class T> T *named(T *control, int id)
{
    control->setObjectName(QString::number(id));
    return control;
}

} // namespace

CPhotoMgrPg::CPhotoMgrPg()
    : CExtPropertyPage(4545, photoManagerString(kCaption))
{
    setObjectName(QStringLiteral("photoManagerPage"));
    SetTemplate(QSize(420, 300), photoManagerString(kCaption));
}

CPhotoMgrPg::~CPhotoMgrPg() = default;

void CPhotoMgrPg::SetChart(XChart *chart)
{
    m_chart = chart;
}

void CPhotoMgrPg::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    m_manager = m_generator ? m_generator->GetPhotoMgr() : nullptr;
    auto *grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(new QLabel(photoManagerString(kGenerator), this), row++, 0, 1, 4);
    m_photoColumn = named(new QComboBox(this), idPhotoColumn);
    auto *photoLabel = new QLabel(photoManagerString(kPhotoColumn), this);
    photoLabel->setBuddy(m_photoColumn);
    grid->addWidget(photoLabel, row, 0);
    grid->addWidget(m_photoColumn, row++, 1, 1, 3);
    m_location = named(new QLineEdit(this), idLocation);
    auto *locationLabel = new QLabel(photoManagerString(kTargetLocation), this);
    locationLabel->setBuddy(m_location);
    m_browse = named(new QPushButton(photoManagerString(kBrowse), this), idBrowse);
    grid->addWidget(locationLabel, row, 0);
    grid->addWidget(m_location, row, 1, 1, 2);
    grid->addWidget(m_browse, row++, 3);
    m_disk = named(new QRadioButton(photoManagerString(kDisk), this), idDisk);
    m_ftp = named(new QRadioButton(photoManagerString(kFtp), this), idFtp);
    m_http = named(new QRadioButton(photoManagerString(kHttp), this), idHttp);
    m_storage = named(new QComboBox(this), idStorage);
    grid->addWidget(m_disk, row, 0);
    grid->addWidget(m_ftp, row, 1);
    grid->addWidget(m_http, row, 2);
    grid->addWidget(m_storage, row++, 3);
    m_genField = named(new QComboBox(this), idGenField);
    m_nameTemplate = named(new QComboBox(this), idNameTemplate);
    m_fileType = named(new QComboBox(this), idFileType);
    auto *genLabel = new QLabel(photoManagerString(kPhotoField), this);
    genLabel->setBuddy(m_genField);
    auto *templateLabel = new QLabel(photoManagerString(kNameTemplate), this);
    templateLabel->setBuddy(m_nameTemplate);
    auto *typeLabel = new QLabel(photoManagerString(kFileType), this);
    typeLabel->setBuddy(m_fileType);
    grid->addWidget(genLabel, row, 0);
    grid->addWidget(m_genField, row++, 1, 1, 3);
    grid->addWidget(templateLabel, row, 0);
    grid->addWidget(m_nameTemplate, row, 1);
    grid->addWidget(typeLabel, row, 2);
    grid->addWidget(m_fileType, row++, 3);
    m_generate = named(new QPushButton(photoManagerString(kGenerate), this), idGenerate);
    m_levelBox = named(new QComboBox(this), idLevel);
    auto *levelLabel = new QLabel(photoManagerString(kUpToLevel), this);
    levelLabel->setBuddy(m_levelBox);
    grid->addWidget(m_generate, row, 0);
    grid->addWidget(levelLabel, row, 1, 1, 2);
    grid->addWidget(m_levelBox, row++, 3);
    m_list = new CPhotoList(this);
    m_preview = new CPhotoPreviewWnd(this);
    grid->addWidget(m_list, row, 0, 1, 3);
    grid->addWidget(m_preview, row++, 3);
    grid->setRowStretch(row - 1, 1);

    const bool filled = InitControls();
    m_list->Fill(m_chart.Get(), m_manager ? int(m_manager->GetLevel()) : 0, true);
    if (const long photo = ChosenPhotoField(); photo >= 0 && m_list->ColumnOf(photo) >= 0)
        m_list->scrollToItem(m_list->topLevelItem(0));
    if (m_manager)
        m_manager->SetPhotoList(m_list);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { OnLstSelChanged(); });
    connect(m_photoColumn, &QComboBox::activated, this, [this] { OnPhotoColumnChosen(); });
    connect(m_genField, &QComboBox::activated, this, [this] { OnGenFieldChanged(); });
    connect(m_fileType, &QComboBox::activated, this, [this] { RebuildTemplateLabels(); });
    connect(m_levelBox, &QComboBox::activated, this, [this] { OnLevelChosen(); });
    connect(m_location, &QLineEdit::textChanged, this, [this] { OnLocationChanged(); });
    connect(m_disk, &QRadioButton::clicked, this, [this] { OnTarget(PHG_DISK); });
    connect(m_ftp, &QRadioButton::clicked, this, [this] { OnTarget(PHG_FTP); });
    connect(m_http, &QRadioButton::clicked, this, [this] { OnTarget(PHG_HTTP); });
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_generate, &QPushButton::clicked, this, [this] { OnGenerate(); });
    if (!filled)
        return;
    // The first images are built once the page shows.
    QTimer::singleShot(0, this, [this] { OnUmSetFocus(); });
}

bool CPhotoMgrPg::InitControls()
{
    CProjectServices *services =
        m_chart ? ProjectOf(static_cast<XObj *>(m_chart.Get())->AsDataUnknown()) : nullptr;
    if (!services || !m_manager)
        return false;
    QList<QPair<QString, long>> pictures;
    for (const XPtr<CDataUnknown> &each : services->Fields().FieldDefsInOrder()) {
        CFieldDef *own = each ? each->AsFieldDefinition() : nullptr;
        auto *definition = static_cast<XChFieldDef *>(own);
        if (!definition)
            continue;
        if (definition->FieldType() == kPhotoPictureType) {
            if (definition->GetKind() != kPhotoFormulaKind)
                pictures.append({fieldName(each.Get()), definition->GetId()});
        } else {
            m_genField->addItem(fieldName(each.Get()), qlonglong(definition->GetId()));
        }
    }
    std::sort(pictures.begin(), pictures.end(),
              [](const auto &a, const auto &b) { return a.first.localeAwareCompare(b.first) < 0; });
    for (const auto &[name, id] : pictures)
        m_photoColumn->addItem(name, qlonglong(id));
    if (m_photoColumn->count() == 0)
        return false;
    int chosen = 0;
    for (int at = 0; at < m_photoColumn->count(); ++at)
        if (m_manager->IsGenInfoExist(long(m_photoColumn->itemData(at).toLongLong()))) {
            chosen = at;
            break;
        }
    m_photoColumn->setCurrentIndex(chosen);
    for (const char *type : kPhotoFileTypes)
        m_fileType->addItem(QString::fromLatin1(type));
    m_storage->addItem(photoManagerString(kEmbedded));
    m_storage->addItem(photoManagerString(kLink));
    const int levels = std::max(1, CPhotoMgr::LevelCount(m_chart.Get()));
    if (m_manager->GetLevel() == 0 || int(m_manager->GetLevel()) > levels)
        m_manager->SetLevel(unsigned(levels));
    for (int level = 1; level <= levels; ++level)
        m_levelBox->addItem(QString::asprintf("%d", level));
    m_levelBox->setCurrentIndex(int(m_manager->GetLevel()) - 1);
    UpdateGenInfoControls();
    if (m_genField->count() == 0) {
        m_genField->setEnabled(false);
        m_nameTemplate->setEnabled(false);
        m_fileType->setEnabled(false);
        m_generate->setEnabled(false);
    }
    OnLocationChanged();
    return true;
}

long CPhotoMgrPg::ChosenPhotoField() const
{
    return m_photoColumn && m_photoColumn->currentIndex() >= 0
               ? long(m_photoColumn->currentData().toLongLong())
               : -1;
}

void CPhotoMgrPg::ShowSetting(const CPhotoGenInfo7 *info)
{
    m_location->setText(info ? info->m_location : QString());
    const int target = info ? info->Target() : PHG_DISK;
    m_disk->setChecked(target == PHG_DISK);
    m_ftp->setChecked(target == PHG_FTP);
    m_http->setChecked(target == PHG_HTTP);
    m_browse->setEnabled(target != PHG_HTTP);
    const int type = info && info->m_fileType >= 0 && info->m_fileType <= 12 ? info->m_fileType : 0;
    m_fileType->setCurrentIndex(type);
    RebuildTemplateLabels();
    m_nameTemplate->setCurrentIndex(info && info->m_nameTemplate < kPhotoNameTemplateCount
                                        ? info->m_nameTemplate
                                        : 0);
    int gen = 0;
    if (info)
        gen = std::max(0, m_genField->findData(qlonglong(info->m_genField)));
    m_genField->setCurrentIndex(m_genField->count() ? gen : -1);
    OnGenFieldChanged();
    m_storage->setCurrentIndex(info && info->m_storeType != 0 ? 1 : 0);
}

void CPhotoMgrPg::UpdateGenInfoControls()
{
    const long photo = ChosenPhotoField();
    ShowSetting(photo >= 0 && m_manager->IsGenInfoExist(photo) ? &m_manager->GetGenInfo(photo)
                                                               : nullptr);
}

void CPhotoMgrPg::RebuildTemplateLabels()
{
    const int kept = std::max(0, m_nameTemplate->currentIndex());
    const QString type = m_fileType->currentText();
    m_nameTemplate->clear();
    for (int at = 0; at < kPhotoNameTemplateCount; ++at)
        m_nameTemplate->addItem(photoManagerString(kTemplateLast + std::uint32_t(at)) + type);
    m_nameTemplate->setCurrentIndex(kept);
}

void CPhotoMgrPg::OnGenFieldChanged()
{
    CProjectServices *services =
        m_chart ? ProjectOf(static_cast<XObj *>(m_chart.Get())->AsDataUnknown()) : nullptr;
    CFieldDef *definition =
        services && m_genField->currentIndex() >= 0
            ? services->Fields().FieldDefById(int(m_genField->currentData().toLongLong()))
            : nullptr;
    if (!definition)
        return;
    m_nameTemplate->setEnabled(static_cast<XChFieldDef *>(definition)->FieldType() == kPhotoNameType);
}

void CPhotoMgrPg::OnLocationChanged()
{
    m_generate->setEnabled(m_genField->count() > 0 && !m_location->text().isEmpty());
}

void CPhotoMgrPg::OnPhotoColumnChosen()
{
    OnLstSelChanged();
    UpdateItemImages();
    UpdateGenInfoControls();
}

void CPhotoMgrPg::OnLevelChosen()
{
    m_manager->SetLevel(unsigned(m_levelBox->currentIndex() + 1));
    m_preview->SetImage(nullptr); // the rebuilt rows may release the image it shows
    m_list->Fill(m_chart.Get(), int(m_manager->GetLevel()), false);
    m_manager->UpdateGeneration();
    OnLstSelChanged();
    UpdateItemImages();
    UpdateEnableOK();
}

void CPhotoMgrPg::OnTarget(int target)
{
    if (target == PHG_DISK) {
        m_browse->setEnabled(true);
        m_location->clear();
        m_storage->setCurrentIndex(0);
    } else if (target == PHG_FTP) {
        m_browse->setEnabled(true);
        m_location->setText(QStringLiteral("ftp://"));
        m_storage->setCurrentIndex(1);
    } else {
        m_browse->setEnabled(false);
        if (m_location->text().left(7).compare(QStringLiteral("http://"), Qt::CaseInsensitive))
            m_location->setText(QStringLiteral("http://"));
        m_storage->setCurrentIndex(1);
    }
}

void CPhotoMgrPg::OnBrowse()
{
    if (!m_disk->isChecked())
        return; // FTP profiles are not offered; an address is typed
    QFileDialog dialog(this, photoManagerString(kSelectLocation), m_location->text());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty() && chosen.front().size() <= 1024)
        m_location->setText(QDir::toNativeSeparators(chosen.front()));
}

void CPhotoMgrPg::OnGenerate()
{
    const long photo = ChosenPhotoField();
    if (photo < 0 || !m_manager)
        return;
    CPhotoGenInfo7 &info = m_manager->GetGenInfo(photo);
    info.m_genField = long(m_genField->currentData().toLongLong());
    info.m_nameTemplate = std::uint8_t(std::max(0, m_nameTemplate->currentIndex()));
    info.m_targetType = m_disk->isChecked() ? PHG_DISK : m_ftp->isChecked() ? PHG_FTP : PHG_HTTP;
    info.m_storeType = m_storage->currentIndex() > 0 ? PHG_LINK : PHG_EMBEDDED;
    info.m_fileType = std::max(0, m_fileType->currentIndex());
    QString location = m_location->text().trimmed();
    // A folder's and an address's separator alike is "/" here.
    if (!location.isEmpty() && !location.endsWith(QLatin1Char('/')))
        location += QLatin1Char('/');
    info.m_location = location;
    // The new images may release those the preview shows: it lets go first, and takes the
    // new row's image before any message can repaint it.
    m_preview->SetImage(nullptr);
    m_manager->FillPhotoField(photo, info);
    OnLstSelChanged();
    UpdateEnableOK();
    UpdateItemImages();
    if (const int refused = m_manager->RefusedNames(); refused > 0)
        zt::platform::prompter().Message(this,
                                          photoManagerString(kRefusedNames).arg(refused),
                                          photoManagerString(kCaption), zt::platform::MB_OK,
                                          zt::platform::MB_ICONWARNING);
}

void CPhotoMgrPg::OnUmSetFocus()
{
    if (!m_manager)
        return;
    m_manager->UpdateGeneration();
    UpdateItemImages();
    UpdateEnableOK();
}

void CPhotoMgrPg::UpdateEnableOK()
{
    auto *sheet = dynamic_cast<CExtPropertySheet *>(window());
    if (QWidget *ok = sheet ? sheet->Control(CExtPropertySheet::kOkId) : nullptr)
        ok->setEnabled(m_manager && m_manager->IsGenAvailable());
}

void CPhotoMgrPg::UpdateItemImages()
{
    const long photo = ChosenPhotoField();
    const bool set = photo >= 0 && m_manager && m_manager->IsGenInfoExist(photo);
    for (QTreeWidgetItem *row : m_list->Rows())
        m_list->SetRowIcon(row, set ? CPhotoList::IconOf(m_manager->FindImage(
                                          CPhotoList::BoxOf(row), photo))
                                    : CPhotoList::iconNone);
}

void CPhotoMgrPg::UpdateItemImage(zt::IZtImage *image)
{
    const long photo = ChosenPhotoField();
    if (!image || photo < 0 || !m_manager->IsGenInfoExist(photo) || m_list->ColumnOf(photo) < 0)
        return;
    for (QTreeWidgetItem *row : m_list->Rows())
        if (m_manager->FindImage(CPhotoList::BoxOf(row), photo) == image)
            m_list->SetRowIcon(row, CPhotoList::IconOf(image));
}

void CPhotoMgrPg::OnLstSelChanged()
{
    QTreeWidgetItem *row = m_list ? m_list->currentItem() : nullptr;
    if (!row || !m_manager)
        return;
    m_preview->SetImage(m_manager->FindImage(CPhotoList::BoxOf(row), ChosenPhotoField()));
}

void CPhotoMgrPg::notifyDownloaded(zt::IZtImage *image, bool)
{
    if (!image)
        return;
    image->applyDownloadState();
    if (m_preview && m_preview->Image() == image)
        m_preview->update();
    UpdateItemImage(image);
}

void CPhotoMgrPg::failedStopBinding(zt::IZtImage *image, int32_t, const QString &,
                                    const QString &)
{
    notifyDownloaded(image, false);
}

bool CPhotoMgrPg::FinishForOk()
{
    if (!m_manager)
        return true;
    m_manager->ReleaseUnusedImages();
    m_manager->CancelDownloadingUrlImages();
    zt::IZtImgMgr *images = m_manager->GetZtImgMgr();
    if (images && !images->isIdle() && !CPhotoDownloadWait::Run(images, window())) {
        if (m_generator)
            m_generator->UserCancel();
        return false;
    }
    return true;
}

} // namespace kvx::PhotoManager
