#include "Corvalin/Project/Actions/EmbedPictureAction.h"

#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <QDeadlineTimer>
#include <QFileInfo>

namespace kvx {

namespace embed_picture_action {

// Stops the manager's wait once the deadline has passed.
class CWaitDeadline final : public zt::IZtImgAbort
{
public:
    explicit CWaitDeadline(std::chrono::milliseconds limit)
        : m_deadline(limit)
    {}
    bool isAborted() override { return m_deadline.hasExpired(); }

private:
    QDeadlineTimer m_deadline;
};

bool stillArriving(const zt::IZtImage &image)
{
    const int state = image.getState();
    return state == zt::eStatePending || state == zt::eStateDownloading;
}

/// The name an embedded picture keeps: the location's last part without its extension.
QString embeddedName(const QString &location)
{
    QString last = location;
    const auto slash = last.lastIndexOf(QLatin1Char('/'));
    const auto backslash = last.lastIndexOf(QLatin1Char('\\'));
    const auto cut = std::max(slash, backslash);
    if (cut >= 0)
        last = last.mid(cut + 1);
    return QFileInfo(last).completeBaseName();
}

XObj *asObj(CDataUnknown *object)
{
    return object ? static_cast<XObj *>(static_cast<XObject *>(object)) : nullptr;
}

} // namespace embed_picture_action

CEmbedPictureAction::CEmbedPictureAction(const CEmbedSettings &settings)
    : m_settings(settings)
{}

CEmbedPictureAction::~CEmbedPictureAction() = default;

void CEmbedPictureAction::WaitForDownloads(zt::IZtImgMgr *manager)
{
    if (!manager)
        return;
    embed_picture_action::CWaitDeadline deadline(m_settings.downloadWait);
    manager->waitForDownloads(&deadline);
}

void CEmbedPictureAction::Apply(CDataUnknown *object)
{
    if (object)
        object->RemapRefs(*this);
}

XDataUnknown *CEmbedPictureAction::Recache(XDataUnknown *cached)
{
    CDataUnknown *object = cached ? cached->AsDataUnknown() : nullptr;
    if (!object || object->GetClassId() != fciPictureUrl)
        return cached;
    CPictureUrl *source = object->AsPictureUrl();
    // Nothing to embed for the empty picture or a picture that is already part of the chart.
    if (!source || source->m_sourceKind == 0 || source->m_sourceKind == 3)
        return cached;
    if (auto found = m_done.find(cached); found != m_done.end()) {
        CDataUnknown *replacement =
            found->second.replacement ? found->second.replacement->AsDataUnknown() : nullptr;
        return replacement ? replacement : cached;
    }
    XPtr<XObj> replacement = embed(*source);
    m_done[cached] = {XPtr<XObj>(embed_picture_action::asObj(source)), replacement};
    CDataUnknown *answer = replacement ? replacement->AsDataUnknown() : nullptr;
    return answer ? answer : cached;
}

XPtr<XObj> CEmbedPictureAction::embed(CPictureUrl &source)
{
    zt::IZtImage *image = source.GetImage();
    if (!image)
        return {};
    if (image->getSourceKind() == zt::eSourceUrl) {
        // Only the bounded wait (WaitForDownloads) waits for a web picture: asking for the
        // data of one that has not arrived would wait for its download without any limit.
        if (embed_picture_action::stillArriving(*image)) {
            ++m_late;
            return {};
        }
    }
    zt::EImgType type = zt::eImgUnknown;
    std::unique_ptr<zt::platform::MemoryStream> stream = image->createStreamFile(type, true);
    if (!stream || type == zt::eImgUnknown)
        return {};
    XPtr<kvxpu::IPUPicture> embedded;
    if (!source.PictureFromStream(embedded, static_cast<std::int32_t>(type), stream.get(),
                                  embed_picture_action::embeddedName(source.m_text)) ||
        !embedded)
        return {};
    ++m_embedded;
    return XPtr<XObj>(static_cast<XObj *>(embedded.Get()));
}

EEmbedResult CEmbedPictureAction::Result() const
{
    return m_late > 0 ? EEmbedResult::DownloadsTimedOut : EEmbedResult::Complete;
}

} // namespace kvx
