#pragma once
// PhotoManager::CPhotoMgr: the photo manager's state for one chart: its settings (one per
// photo field, kept in the project as a parameter and read again for the next run), the
// picture style every generated photo gets, the image found for each box's photo field and the
// image manager that loads them. Generation works out each box's picture name from its
// generating field, looks the picture up under the setting's location (a folder: only a plain
// file name inside that folder is ever opened; an address: through the image manager's own
// downloads, whose bytes are only ever read as a picture) and, on DoPhotoGeneration, writes
// every image found into its field (embedded or as a link) and gives the style to the photo
// field of every box of the same person, all inside the caller's one edit step.

#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XPtr.h"
#include "Stepmora/ToolDialogs/PhotoGenInfo7.h"
#include "Tessarin/Views/ZTEditSession.h"

#include <map>
#include <memory>
#include <vector>

namespace zt {
class IZtImage;
class IZtImgMgr;
} // namespace zt

namespace kvx {

class CZTEditStep;
class XChField;
class XChPosition;
class XChProject;
class XChart;
class XProperty;

namespace PhotoManager {

class CPhotoList;

/// One box of the chart as the generation walks it: the box and its depth (top boxes 1).
struct SPhotoBox
{
    XPtr<XChPosition> box;
    int depth = 1;
};

class CPhotoMgr
{
public:
    /// The image found for one box's photo field.
    struct CPhotoImage
    {
        zt::IZtImage *m_image = nullptr;
        bool m_link = false;
        bool m_clear = false;
    };
    /// The set-mask of the style the manager keeps and stores.
    static constexpr std::int32_t kStyleMembers = 0x10E;

    explicit CPhotoMgr(XChart *chart);
    virtual ~CPhotoMgr();
    CPhotoMgr(const CPhotoMgr &) = delete;
    CPhotoMgr &operator=(const CPhotoMgr &) = delete;

    void SetLevel(unsigned level) { m_level = level; }
    unsigned GetLevel() const { return m_level; }
    XProperty *GetXProperty();
    const CZtImageStyle &Style() const { return m_style; }
    zt::IZtImgMgr *GetZtImgMgr() const { return m_imgMgr; }
    void SetPhotoList(CPhotoList *list) { m_photoList = list; }
    XChart *Chart() const { return m_chart.Get(); }

    bool IsEmpty() const { return m_genInfos.empty(); }
    bool IsGenInfoExist(long photoField) const { return m_genInfos.count(photoField) != 0; }
    CPhotoGenInfo7 &GetGenInfo(long photoField);
    void GetFieldsIds(std::vector<long> &out) const;
    bool IsGenAvailable() const;

    bool LoadInfo();
    /// Writes the settings and the style in `step` (nothing without settings).
    void SaveInfo(CZTEditStep &step);

    /// The picture name of `box` for `info` (its file type not appended); empty for none.
    static QString PictureName(XChPosition *box, const CPhotoGenInfo7 &info);
    /// The name a name template makes of a person's name.
    static QString NameFromTemplate(const QString &personName, int nameTemplate);
    /// The full name of a picture: the location followed by the file name. False when the name
    /// could leave the location (a separator, "..", a drive or an absolute name, a control
    /// character) or, for a folder, when the file would not lie inside it.
    static bool FullName(const CPhotoGenInfo7 &info, const QString &name, QString &out);

    CPhotoImage GetPhotoImage(const QString &fullName, int targetType, int storeType);
    /// The image kept for the photo field `photoField` of `box`; none.
    zt::IZtImage *FindImage(XChPosition *box, long photoField) const;
    /// One box's photo field and what was found for it.
    struct SEntry
    {
        XPtr<XChPosition> box;
        XPtr<XChField> field;
        CPhotoImage image;
    };
    using EntryKey = std::pair<XChPosition *, long>;
    const std::map<EntryKey, SEntry> &Images() const { return m_images; }

    void UpdateGeneration();
    void FillPhotoField(long photoField, const CPhotoGenInfo7 &info);
    void ReleaseUnusedImages();
    void CancelDownloadingUrlImages();
    /// Writes the images into the chart inside `step`; answers true.
    bool DoPhotoGeneration(CZTEditStep &step);
    /// Names refused by the last generation or fill (names that would leave the location).
    int RefusedNames() const { return m_refused; }

    /// The chart's boxes down to `level` (0: all), depth first, each with its depth.
    static std::vector<SPhotoBox> WalkBoxes(XChart *chart, unsigned level);
    /// The number of levels of the chart's boxes.
    static int LevelCount(XChart *chart);
    /// The photo field object of `box` for field definition `fieldId`; null when none.
    static XPtr<XChField> FieldOf(XChPosition *box, long fieldId);

private:
    void Validate();
    void ApplyStyle(CZTEditStep &step, XChPosition *box, long photoField);
    void Store(XChPosition *box, long photoField, XChField *field, const CPhotoImage &image,
               std::vector<zt::IZtImage *> *candidates);
    void ReleaseIfUnused(zt::IZtImage *image);

    unsigned m_level = 0;
    XPropAuto<CImageStyleProp> m_style{kStyleMembers};
    std::map<long, std::unique_ptr<CPhotoGenInfo7>> m_genInfos;
    /// By box and photo field (a box's field object is looked up once and held here).
    std::map<EntryKey, SEntry> m_images;
    XPtr<XChart> m_chart;
    XChProject *m_project = nullptr;
    zt::IZtImgMgr *m_imgMgr = nullptr;
    CPhotoList *m_photoList = nullptr;
    int m_refused = 0;
};

/// The edit action of the manager's own steps. The main program opens the step that names
/// the manager's writes ("Photo manager changes") around it: the manager's steps join it.
inline constexpr EZTEditAction kPhotoManagerEdit = EZTEditAction::FieldLooks;

/// The photo fields the stored settings of `chart` fill, into `out`; false without settings.
bool GetPhotoManagerGenFields(XChart *chart, std::vector<long> &out);
/// Runs the stored settings again without a dialog, inside the caller's step; false without
/// settings.
bool DoApplyPhotoManager(XChart *chart);

} // namespace PhotoManager
} // namespace kvx
