#include "Stepmora/ToolDialogs/PhotoMgr.h"

#include "Corvalin/Boundary/NameFormat.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Panovex/Find/FindSelector.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Stepmora/ToolDialogs/PhotoList.h"
#include "Stepmora/ToolDialogs/PhotoSettingsBlock.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <set>

namespace kvx::PhotoManager {
namespace {


CProjectServices *servicesOf(XChart *chart)
{
    return chart ? ProjectOf(static_cast<XObj *>(chart)->AsDataUnknown()) : nullptr;
}

CFieldDef *fieldDefOf(XChart *chart, long id)
{
    CProjectServices *services = servicesOf(chart);
    return services ? services->Fields().FieldDefById(int(id)) : nullptr;
}

XPtr<kvxpu::IPUPicture> pictureOf(XChField *field)
{
    XPtr<XChFieldVal> value;
    if (!field || !field->GetFieldVal(&value) || !value)
        return {};
    CDataUnknown *data = value->AsDataUnknown();
    XVariant held;
    if (!data || !data->GetValue(held) || held.GetKind() != xvObject)
        return {};
    return XPtr<kvxpu::IPUPicture>(dynamic_cast<kvxpu::IPUPicture *>(held.GetObject()));
}

void walk(XChPosition *position, int depth, unsigned level, std::vector<SPhotoBox> &out)
{
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(position)) {
        const int kind = child->GetKind();
        if (kind >= 5) { // a group or a root holds boxes of the same depth
            walk(child.Get(), depth, level, out);
            continue;
        }
        out.push_back(SPhotoBox{child, depth});
        if (level == 0 || unsigned(depth) < level)
            walk(child.Get(), depth + 1, level, out);
    }
}

SPhotoStyleValues valuesOf(const CZtImageStyle &style)
{
    SPhotoStyleValues values;
    values.sizeMode = std::uint8_t(style.m_sizeMode);
    values.scaleWidth = style.m_scale.cx;
    values.scaleHeight = style.m_scale.cy;
    values.left = style.m_rect.left;
    values.top = style.m_rect.top;
    values.right = style.m_rect.right;
    values.bottom = style.m_rect.bottom;
    values.keepAspect = style.m_keepAspect != 0;
    values.alignment = style.m_alignment;
    return values;
}

void giveValues(const SPhotoStyleValues &values, CZtImageStyle &style)
{
    style.m_sizeMode = values.sizeMode;
    style.m_scale.cx = values.scaleWidth;
    style.m_scale.cy = values.scaleHeight;
    style.m_rect.left = values.left;
    style.m_rect.top = values.top;
    style.m_rect.right = values.right;
    style.m_rect.bottom = values.bottom;
    style.m_keepAspect = values.keepAspect ? 1 : 0;
    style.m_alignment = values.alignment;
    style.m_secondFlag = 1;
    style.m_members = CPhotoMgr::kStyleMembers;
}

QByteArray bytesOf(const XVariant &value)
{
    if (value.GetKind() != xvBytes)
        return {};
    return QByteArray(reinterpret_cast<const char *>(value.GetBytes()),
                      qsizetype(value.GetBytesLength()));
}

} // namespace

CPhotoMgr::CPhotoMgr(XChart *chart)
    : m_chart(chart)
{
    giveValues(SPhotoStyleValues{}, m_style);
    if (auto *object = dynamic_cast<XObject *>(static_cast<XObj *>(chart)))
        m_project = dynamic_cast<XChProject *>(object->GetProject());
    m_imgMgr = zt::g_fnCreateImgMgr(nullptr, 5, true);
}

CPhotoMgr::~CPhotoMgr()
{
    m_images.clear();
    if (m_imgMgr)
        m_imgMgr->release();
}

XProperty *CPhotoMgr::GetXProperty()
{
    return &m_style;
}

CPhotoGenInfo7 &CPhotoMgr::GetGenInfo(long photoField)
{
    std::unique_ptr<CPhotoGenInfo7> &info = m_genInfos[photoField];
    if (!info) {
        info = std::make_unique<CPhotoGenInfo7>();
        info->m_photoField = photoField;
    }
    return *info;
}

void CPhotoMgr::GetFieldsIds(std::vector<long> &out) const
{
    for (const auto &[id, info] : m_genInfos)
        out.push_back(id);
}

bool CPhotoMgr::IsGenAvailable() const
{
    if (m_genInfos.empty() || m_images.empty())
        return false;
    return std::any_of(m_images.begin(), m_images.end(),
                       [](const auto &entry) { return entry.second.image.m_image != nullptr; });
}

bool CPhotoMgr::LoadInfo()
{
    m_genInfos.clear();
    CProjectServices *services = servicesOf(m_chart.Get());
    if (!services)
        return false;
    SPhotoSettings settings;
    giveValues(SPhotoStyleValues{}, m_style);
    settings.style = valuesOf(m_style);
    XVariant current;
    bool read = false;
    if (services->Parameters().GetParamValue(CPhotoSettingsBlock::kCurrentEntry, 0, current) &&
        current.GetKind() == xvBytes) {
        read = CPhotoSettingsBlock::Read(bytesOf(current), settings);
        m_level = settings.level;
        giveValues(settings.style, m_style);
    } else {
        XVariant style;
        XVariant infos;
        if (services->Parameters().GetParamValue(CPhotoSettingsBlock::kLegacyEntry, 1, style))
            CPhotoSettingsBlock::ReadLegacyStyle(bytesOf(style), settings.style);
        giveValues(settings.style, m_style);
        if (services->Parameters().GetParamValue(CPhotoSettingsBlock::kLegacyEntry, 0, infos) &&
            infos.GetKind() == xvBytes) {
            read = CPhotoSettingsBlock::ReadLegacy(bytesOf(infos), settings);
            m_level = settings.level;
        }
        // What an older entry held before its damage is kept.
        read = read || !settings.infos.empty();
    }
    for (const auto &[id, info] : settings.infos)
        m_genInfos[id] = std::make_unique<CPhotoGenInfo7>(info);
    if (!read) {
        m_genInfos.clear();
        return false;
    }
    Validate();
    return !m_genInfos.empty();
}

void CPhotoMgr::Validate()
{
    for (auto it = m_genInfos.begin(); it != m_genInfos.end();) {
        CFieldDef *photo = fieldDefOf(m_chart.Get(), it->second->m_photoField);
        CFieldDef *generating = fieldDefOf(m_chart.Get(), it->second->m_genField);
        const bool valid = photo && static_cast<XChFieldDef *>(photo)->FieldType() == kPhotoPictureType &&
                           generating &&
                           static_cast<XChFieldDef *>(generating)->FieldType() != kPhotoPictureType;
        it = valid ? std::next(it) : m_genInfos.erase(it);
    }
}

void CPhotoMgr::SaveInfo(CZTEditStep &step)
{
    if (m_genInfos.empty())
        return;
    SPhotoSettings settings;
    settings.level = m_level;
    settings.style = valuesOf(m_style);
    for (const auto &[id, info] : m_genInfos)
        settings.infos[id] = *info;
    const QByteArray block = CPhotoSettingsBlock::Write(settings);
    XVariant value;
    value.SetBytes(std::uint32_t(block.size()), block.constData());
    step.SetParameter(CPhotoSettingsBlock::kCurrentEntry, 0, value);
    step.RemoveParameter(CPhotoSettingsBlock::kLegacyEntry, 0);
    step.RemoveParameter(CPhotoSettingsBlock::kLegacyEntry, 1);
}

QString CPhotoMgr::NameFromTemplate(const QString &personName, int nameTemplate)
{
    if (personName.isEmpty())
        return {};
    QString first, middle, last, suffix;
    formatname::DecodeZtxName(personName, first, middle, last, suffix);
    switch (nameTemplate) {
    case 1:
        return first;
    case 2:
        return first.isEmpty() ? last : first.left(1) + last;
    case 3:
        return first + last.left(1);
    case 4:
        return first + last;
    default:
        return last;
    }
}

QString CPhotoMgr::PictureName(XChPosition *box, const CPhotoGenInfo7 &info)
{
    CPosition *own = CPosition::Of(box);
    XObject *object = dynamic_cast<XObject *>(box);
    XProject *project = object ? object->GetProject() : nullptr;
    XPtr<XChFieldDef> definition;
    XChFieldDef *raw = nullptr;
    if (!own || !project || !project->GetFieldDef(info.m_genField, &raw) || !raw)
        return {};
    definition.Attach(raw);
    CFieldVal *value = box_field_value::ValueOf(box, definition.Get());
    if (definition->FieldType() == kPhotoNameType) {
        XVariant text;
        if (!value || !value->GetValue(text) || text.GetKind() != xvText)
            return {};
        return NameFromTemplate(text.GetText(), info.m_nameTemplate);
    }
    return nsFind::EditFieldSelector::ValueText(value, definition.Get(), project->GetHolder());
}

bool CPhotoMgr::FullName(const CPhotoGenInfo7 &info, const QString &name, QString &out)
{
    out.clear();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
        name.contains(QStringLiteral("..")) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) ||
        std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; }))
        return false;
    const QString file = name + info.FileTypeText();
    if (info.Target() != PHG_DISK) {
        out = info.m_location + QString::fromUtf8(QUrl::toPercentEncoding(file));
        return true;
    }
    if (info.m_location.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(info.m_location));
    const QString full = QDir::cleanPath(folder + QLatin1Char('/') + file);
    // The file must lie in the folder itself, also past links.
    if (QFileInfo(full).absolutePath() != QFileInfo(folder).absoluteFilePath())
        return false;
    const QFileInfo target(full);
    if (target.exists()) {
        const QString realFolder = QFileInfo(folder).canonicalFilePath();
        if (realFolder.isEmpty() || target.canonicalPath() != realFolder || !target.isFile())
            return false;
    }
    out = full;
    return true;
}

CPhotoMgr::CPhotoImage CPhotoMgr::GetPhotoImage(const QString &fullName, int targetType,
                                                 int storeType)
{
    CPhotoImage found;
    found.m_link = storeType == PHG_LINK;
    if (!m_imgMgr || fullName.isEmpty())
        return found;
    if (targetType == PHG_FTP || targetType == PHG_HTTP) {
        found.m_image = m_imgMgr->getUrlImage(fullName, true);
        if (found.m_image && !found.m_link)
            found.m_image->requestDownload();
    } else {
        found.m_image = m_imgMgr->getLocalImage(fullName, true);
    }
    return found;
}

zt::IZtImage *CPhotoMgr::FindImage(XChPosition *box, long photoField) const
{
    const auto it = m_images.find(EntryKey(box, photoField));
    return it == m_images.end() ? nullptr : it->second.image.m_image;
}

XPtr<XChField> CPhotoMgr::FieldOf(XChPosition *box, long fieldId)
{
    CPosition *own = CPosition::Of(box);
    XPtr<XObj> held;
    if (!own || !own->FindField(int(fieldId), &held) || !held)
        return {};
    return XPtr<XChField>(dynamic_cast<XChField *>(held.Get()));
}

std::vector<SPhotoBox> CPhotoMgr::WalkBoxes(XChart *chart, unsigned level)
{
    std::vector<SPhotoBox> boxes;
    CChart *own = CChart::Of(chart);
    if (CPosition *root = own ? own->MainRootBox() : nullptr)
        walk(root, 1, level, boxes);
    return boxes;
}

int CPhotoMgr::LevelCount(XChart *chart)
{
    int deepest = 0;
    for (const SPhotoBox &box : WalkBoxes(chart, 0))
        deepest = std::max(deepest, box.depth);
    return deepest;
}

void CPhotoMgr::Store(XChPosition *box, long photoField, XChField *field,
                      const CPhotoImage &image, std::vector<zt::IZtImage *> *candidates)
{
    SEntry &entry = m_images[EntryKey(box, photoField)];
    if (candidates && entry.image.m_image &&
        (entry.image.m_image != image.m_image || entry.image.m_link != image.m_link))
        candidates->push_back(entry.image.m_image);
    entry.box = box;
    if (field)
        entry.field = field;
    entry.image = image;
}

void CPhotoMgr::ReleaseIfUnused(zt::IZtImage *image)
{
    if (!image)
        return;
    for (const auto &[key, entry] : m_images)
        if (entry.image.m_image == image)
            return;
    image->release();
}

void CPhotoMgr::UpdateGeneration()
{
    m_refused = 0;
    if (m_photoList) {
        for (const auto &[id, info] : m_genInfos)
            FillPhotoField(id, *info);
        return;
    }
    for (const auto &[id, info] : m_genInfos) {
        if (!fieldDefOf(m_chart.Get(), info->m_genField))
            continue;
        for (const SPhotoBox &box : WalkBoxes(m_chart.Get(), m_level)) {
            XPtr<XChField> photo = FieldOf(box.box.Get(), id);
            if (!photo || !FieldOf(box.box.Get(), info->m_genField))
                continue;
            const QString name = PictureName(box.box.Get(), *info);
            if (name.isEmpty())
                continue;
            QString full;
            if (!FullName(*info, name, full)) {
                ++m_refused;
                continue;
            }
            Store(box.box.Get(), id, photo.Get(),
                  GetPhotoImage(full, info->Target(), info->m_storeType), nullptr);
        }
    }
}

void CPhotoMgr::FillPhotoField(long photoField, const CPhotoGenInfo7 &info)
{
    if (!m_photoList)
        return;
    m_refused = 0;
    const int photoColumn = m_photoList->ColumnOf(photoField);
    if (photoColumn < 0 || m_photoList->ColumnOf(info.m_genField) < 0 ||
        !fieldDefOf(m_chart.Get(), info.m_genField))
        return;
    std::vector<zt::IZtImage *> candidates;
    for (QTreeWidgetItem *row : m_photoList->Rows()) {
        XChPosition *box = CPhotoList::BoxOf(row);
        XPtr<XChField> photo = box ? FieldOf(box, photoField) : XPtr<XChField>();
        if (!photo) {
            row->setText(photoColumn, QString());
            continue;
        }
        const QString name = PictureName(box, info);
        if (name.isEmpty()) {
            CPhotoImage clear;
            clear.m_clear = true;
            Store(box, photoField, photo.Get(), clear, &candidates);
            row->setText(photoColumn, QString());
            continue;
        }
        QString full;
        if (!FullName(info, name, full)) {
            ++m_refused;
            Store(box, photoField, photo.Get(), CPhotoImage{}, &candidates);
            row->setText(photoColumn, QString());
            continue;
        }
        row->setText(photoColumn, name + info.FileTypeText());
        CPhotoImage image = GetPhotoImage(full, info.Target(), info.m_storeType);
        if (image.m_image && info.Target() != PHG_DISK)
            image.m_image->requestDownload();
        Store(box, photoField, photo.Get(), image, &candidates);
    }
    for (zt::IZtImage *image : candidates)
        ReleaseIfUnused(image);
    if (!m_photoList->currentItem() && m_photoList->topLevelItemCount() > 0)
        m_photoList->setCurrentItem(m_photoList->topLevelItem(0));
}

void CPhotoMgr::ReleaseUnusedImages()
{
    if (!m_photoList)
        return;
    std::set<XChPosition *> shown;
    for (QTreeWidgetItem *row : m_photoList->Rows())
        shown.insert(CPhotoList::BoxOf(row));
    std::vector<zt::IZtImage *> taken;
    for (auto &[key, entry] : m_images) {
        if (shown.count(key.first) || !entry.image.m_image)
            continue;
        taken.push_back(entry.image.m_image);
        entry.image.m_image = nullptr;
    }
    for (zt::IZtImage *image : taken)
        ReleaseIfUnused(image);
}

void CPhotoMgr::CancelDownloadingUrlImages()
{
    for (auto &[key, entry] : m_images)
        if (entry.image.m_image && entry.image.m_link)
            entry.image.m_image->cancelDownload();
}

void CPhotoMgr::ApplyStyle(CZTEditStep &step, XChPosition *box, long photoField)
{
    CPosition *own = CPosition::Of(box);
    CRecord *record = own ? own->Record() : nullptr;
    CPerson *person = record ? record->OwnPerson() : nullptr;
    std::vector<XPtr<XChField>> fields;
    if (person) {
        struct SVisit
        {
            long id;
            std::vector<XPtr<XChField>> *fields;
        } visit{photoField, &fields};
        person->ForEachBox(
            [](CPosition &each, void *context) {
                auto *v = static_cast<SVisit *>(context);
                if (XPtr<XChField> field = CPhotoMgr::FieldOf(&each, v->id))
                    v->fields->push_back(field);
            },
            &visit);
    } else if (XPtr<XChField> field = FieldOf(box, photoField)) {
        fields.push_back(field);
    }
    for (const XPtr<XChField> &field : fields)
        step.Execute(XCommand(static_cast<XObj *>(field.Get()), static_cast<XProperty *>(&m_style)));
}

bool CPhotoMgr::DoPhotoGeneration(CZTEditStep &step)
{
    CProjectServices *services = servicesOf(m_chart.Get());
    for (auto &[key, entry] : m_images) {
        XChField *field = entry.field.Get();
        const CPhotoImage &image = entry.image;
        if (field && image.m_clear && !image.m_image) {
            XPtr<kvxpu::IPUPicture> current = pictureOf(field);
            if (current && current->GetImage())
                step.Execute(XCommand(static_cast<XObj *>(field), XVariant()));
        }
        if (!field || !image.m_image || !services)
            continue;
        XPtr<kvxpu::IPUPicture> made;
        if (!image.m_link) {
            image.m_image->requestDownload();
            if (m_imgMgr)
                m_imgMgr->waitForImage(image.m_image);
            QSizeF size;
            image.m_image->getPhysicalSize(size); // a folder's picture is read here
            const int state = image.m_image->getState();
            if (state != 0 && state != 4) {
                XPtr<kvxpu::IPUPicture> fallback;
                services->Pictures().GetPicture0(&fallback);
                XVariant value;
                value.SetObject(static_cast<XObj *>(fallback.Get()));
                step.Execute(XCommand(static_cast<XObj *>(field), value));
                ApplyStyle(step, key.first, key.second);
                continue;
            }
            zt::EImgType type = zt::eImgUnknown;
            std::unique_ptr<zt::platform::MemoryStream> bytes =
                image.m_image->createStreamFile(type, true);
            if (!bytes || bytes->bytes().isEmpty() || type == zt::eImgUnknown)
                continue;
            services->Pictures().GetPictureForData(&made, int(type),
                                                   std::uint32_t(bytes->bytes().size()),
                                                   bytes->bytes().constData(), QString());
        } else {
            const int kind = image.m_image->getSourceKind() == zt::eSourceUrl ? 2 : 1;
            services->Pictures().GetPictureForFile(&made, image.m_image->getName(), kind);
        }
        if (!made)
            continue;
        XVariant value;
        value.SetObject(static_cast<XObj *>(made.Get()));
        step.Execute(XCommand(static_cast<XObj *>(field), value));
        ApplyStyle(step, key.first, key.second);
    }
    return true;
}

bool GetPhotoManagerGenFields(XChart *chart, std::vector<long> &out)
{
    CPhotoMgr manager(chart);
    if (!manager.LoadInfo())
        return false;
    manager.GetFieldsIds(out);
    return true;
}

bool DoApplyPhotoManager(XChart *chart)
{
    CPhotoMgr manager(chart);
    if (!manager.LoadInfo())
        return false;
    manager.UpdateGeneration();
    auto *object = dynamic_cast<XObject *>(static_cast<XObj *>(chart));
    CZTEditStep step(object ? object->GetProject() : nullptr, kPhotoManagerEdit);
    const bool done = manager.DoPhotoGeneration(step);
    step.End();
    return done;
}

} // namespace kvx::PhotoManager
