#include "Corvalin/Cache/DownloadNotices.h"

#include "ImageHelper/ZtImage.h"

#include <algorithm>
#include <utility>

namespace kvx {

CDownloadNotices::CDownloadNotices() = default;
CDownloadNotices::~CDownloadNotices() = default;

void CDownloadNotices::SetClientSink(zt::IDwnldNotify *sink)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_client = sink;
}

bool CDownloadNotices::HasPendingDownloads() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return !m_finished.empty();
}

std::vector<zt::IZtImage *> CDownloadNotices::TakeFinished()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    std::vector<zt::IZtImage *> taken = std::move(m_finished);
    m_finished.clear();
    return taken;
}

std::vector<zt::IZtImage *> CDownloadNotices::ApplyFinished()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Taken first: applying an image tells this sink it was updated, which edits the list.
    std::vector<zt::IZtImage *> applied = std::move(m_finished);
    m_finished.clear();
    std::sort(applied.begin(), applied.end());
    applied.erase(std::unique(applied.begin(), applied.end()), applied.end());
    std::erase(applied, nullptr);
    for (zt::IZtImage *image : applied)
        image->applyDownloadState();
    return applied;
}

void CDownloadNotices::Clear()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_finished.clear();
}

template <typename Fn> void CDownloadNotices::passOn(Fn &&fn)
{
    if (!m_client)
        return;
    try {
        fn(*m_client);
    } catch (...) {
        // A failing client must not break the download thread or the list.
    }
}

void CDownloadNotices::notifyStartBinding(zt::IZtImage *image)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    passOn([image](zt::IDwnldNotify &sink) { sink.notifyStartBinding(image); });
}

void CDownloadNotices::notifyDownloaded(zt::IZtImage *image, bool ok)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_finished.push_back(image);
    passOn([image, ok](zt::IDwnldNotify &sink) { sink.notifyDownloaded(image, ok); });
}

void CDownloadNotices::failedStopBinding(zt::IZtImage *image, int32_t result, const QString &url,
                                         const QString &statusText)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_finished.push_back(image);
    passOn([&](zt::IDwnldNotify &sink) { sink.failedStopBinding(image, result, url, statusText); });
}

void CDownloadNotices::notifyUpdated(zt::IZtImage *image)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    passOn([image](zt::IDwnldNotify &sink) { sink.notifyUpdated(image); });
    std::erase(m_finished, image);
}

} // namespace kvx
