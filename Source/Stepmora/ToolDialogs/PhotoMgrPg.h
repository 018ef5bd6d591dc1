#pragma once
// PhotoManager::CPhotoMgrPg: the photo manager's main page. The user picks the picture field to
// fill (the photo column), where the photos are (a folder, an FTP or an HTTP address) and how
// they are kept (embedded or linked), the field whose value names each photo and, for a person
// name, the name template, the file type and the level down to which boxes get photos; Generate
// makes that photo field's setting and fills it, and the list shows row by row which picture
// name each box gets and whether it was found. OK is offered once some box has a photo.

#include "ImageHelper/DwnldNotify.h"
#include "Panovex/Dialogs/ExtPropertyPage.h"
#include "Smorvale/Model/XPtr.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvx {

class XChart;

namespace PhotoManager {

class CPhotoList;
class CPhotoMgr;
class CPhotoPreviewWnd;
struct CPhotoGenInfo7;

/// How the pages reach their sheet.
class IPHGenerator
{
public:
    virtual void UserCancel() = 0;
    virtual CPhotoMgr *GetPhotoMgr() = 0;

protected:
    ~IPHGenerator() = default;
};

class CPhotoMgrPg final : public CExtPropertyPage, public zt::IDwnldNotify
{
public:
    enum : int {
        idPhotoColumn = 4203,
        idLocation = 4548,
        idBrowse = 4419,
        idDisk = 4506,
        idFtp = 4507,
        idHttp = 4508,
        idStorage = 4594,
        idGenField = 4204,
        idNameTemplate = 4205,
        idFileType = 4206,
        idGenerate = 4420,
        idPreview = 4554,
        idLevel = 4207,
        idList = 4556,
    };

    CPhotoMgrPg();
    ~CPhotoMgrPg() override;

    void SetChart(XChart *chart);
    void SetPHGen(IPHGenerator *generator) { m_generator = generator; }
    /// The sheet's OK: the images no row uses released, link downloads cancelled, pending
    /// downloads waited for (false when the user gave the wait up).
    bool FinishForOk();

    CPhotoList *List() const { return m_list; }
    CPhotoPreviewWnd *Preview() const { return m_preview; }
    /// The photo field chosen; -1.
    long ChosenPhotoField() const;
    void UpdateEnableOK();
    void UpdateItemImages();
    /// The row of the list was chosen: the preview follows it.
    void OnLstSelChanged();

    // IDwnldNotify
    void notifyStartBinding(zt::IZtImage *) override {}
    void notifyDownloaded(zt::IZtImage *image, bool ok) override;
    void failedStopBinding(zt::IZtImage *image, int32_t result, const QString &url,
                           const QString &text) override;
    void notifyUpdated(zt::IZtImage *) override {}

protected:
    void OnInitDialog() override;

private:
    bool InitControls();
    void OnUmSetFocus();
    void OnGenFieldChanged();
    void OnLocationChanged();
    void OnPhotoColumnChosen();
    void UpdateGenInfoControls();
    void RebuildTemplateLabels();
    void OnLevelChosen();
    void OnTarget(int target);
    void OnBrowse();
    void OnGenerate();
    void UpdateItemImage(zt::IZtImage *image);
    void ShowSetting(const CPhotoGenInfo7 *info);

    QLineEdit *m_location = nullptr;
    QRadioButton *m_disk = nullptr;
    QRadioButton *m_ftp = nullptr;
    QRadioButton *m_http = nullptr;
    QPushButton *m_browse = nullptr;
    QPushButton *m_generate = nullptr;
    QComboBox *m_photoColumn = nullptr;
    QComboBox *m_genField = nullptr;
    QComboBox *m_nameTemplate = nullptr;
    QComboBox *m_fileType = nullptr;
    QComboBox *m_levelBox = nullptr;
    QComboBox *m_storage = nullptr;
    CPhotoPreviewWnd *m_preview = nullptr;
    CPhotoList *m_list = nullptr;
    CPhotoMgr *m_manager = nullptr;
    IPHGenerator *m_generator = nullptr;
    XPtr<XChart> m_chart;
};

} // namespace PhotoManager
} // namespace kvx
