#include "Corvalin/Project/Actions/DownloadedPictures.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "ImageHelper/ZtImage.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace downloaded_pictures {

/// A box whose picture sizes the box must be laid out again; otherwise it is only redrawn.
constexpr int boxResized = 4096;
constexpr int boxRedrawn = 8192;
/// What a changed field value tells.
constexpr int valueChanged = 4;
constexpr std::int32_t scaledToFit = 1;

CDataUnknown *dataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

template <class Fn> void forChildren(CDataUnknown &holder, int classId, Fn &&fn)
{
    XPtr<XIterator> children;
    holder.GetChildren(classId, &children);
    if (children)
        children->xiRestart();
    XPtr<XObj> child;
    while (children && children->Next(child)) {
        if (CDataUnknown *data = dataOf(child.Get()))
            fn(*data);
    }
}

// Restores the project's temporary-work switch as it was.
class CTemporaryWork
{
public:
    explicit CTemporaryWork(CProject &project)
        : m_project(project)
        , m_was(project.SetTemporaryWork(true))
    {}
    ~CTemporaryWork() { m_project.SetTemporaryWork(m_was); }
    CTemporaryWork(const CTemporaryWork &) = delete;
    CTemporaryWork &operator=(const CTemporaryWork &) = delete;

private:
    CProject &m_project;
    bool m_was;
};

} // namespace downloaded_pictures

CDownloadedPictures::CDownloadedPictures(CProject &project, const std::set<zt::IZtImage *> &arrived)
    : m_project(project)
    , m_arrived(arrived)
{}

bool CDownloadedPictures::arrived(CDataUnknown *picture) const
{
    auto *source = dynamic_cast<kvxpu::IPUPicture *>(picture);
    zt::IZtImage *image = source ? source->GetImage() : nullptr;
    return image && image->getSourceKind() == zt::eSourceUrl && m_arrived.count(image) != 0;
}

void CDownloadedPictures::Announce()
{
    if (m_arrived.empty())
        return;
    downloaded_pictures::CTemporaryWork temporary(m_project);
    m_project.Walks().ForEachPosition(
        [](XChPosition *position, void *data) {
            auto *self = static_cast<CDownloadedPictures *>(data);
            CDataUnknown *box = downloaded_pictures::dataOf(position);
            if (!box)
                return;
            downloaded_pictures::forChildren(
                *box, ciFieldFmt, [&](CDataUnknown &format) { self->fieldFormat(*box, format); });
        },
        this);
    m_project.Walks().ForEachChart(
        [](XChart *chart, void *data) {
            auto *self = static_cast<CDownloadedPictures *>(data);
            CDataUnknown *holder = downloaded_pictures::dataOf(chart);
            if (!holder)
                return;
            downloaded_pictures::forChildren(
                *holder, ciDrawing, [&](CDataUnknown &drawing) { self->drawing(drawing); });
        },
        this);
}

void CDownloadedPictures::fieldFormat(CDataUnknown &box, CDataUnknown &format)
{
    CFieldFmt *field = format.AsFieldFmt();
    XPtr<XChFieldVal> value;
    if (!field || !field->GetFieldVal(&value) || !value)
        return;
    CDataUnknown *valueObject = downloaded_pictures::dataOf(value.Get());
    XVariant picture;
    if (!valueObject || !valueObject->GetValue(picture) || picture.GetKind() != xvObject ||
        !arrived(downloaded_pictures::dataOf(picture.GetObject())))
        return;
    CZtImageStyle style(CZtImageStyle::mSize | CZtImageStyle::mKeepAspect);
    field->GetPictureStyle(style, true);
    const bool resized =
        style.m_sizeMode != downloaded_pictures::scaledToFit && style.m_keepAspect != 0;
    m_project.NotifyChanged(&box, resized ? downloaded_pictures::boxResized
                                          : downloaded_pictures::boxRedrawn);
    XPtr<XChFieldDef> definition;
    if (field->GetFieldDef(&definition) && definition &&
        (definition->GetKind() == 1 || definition->GetKind() == 2))
        m_project.NotifyChanged(valueObject, downloaded_pictures::valueChanged);
    ++m_boxes;
}

void CDownloadedPictures::drawing(CDataUnknown &object)
{
    CDrawing *drawing = object.AsDrawing();
    XVariant picture;
    if (!drawing || drawing->Type() != CDrawing::typePicture || !drawing->GetValue(picture) ||
        picture.GetKind() != xvObject || !arrived(downloaded_pictures::dataOf(picture.GetObject())))
        return;
    drawing->NotifyDrawingChanged();
    ++m_drawings;
}

} // namespace kvx
