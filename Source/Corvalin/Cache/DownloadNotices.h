#pragma once

// CDownloadNotices: the project's sink for the picture manager's download notices. The manager
// reports from the thread that runs the downloads; the sink keeps the images whose download
// finished and whose new state the project has not applied yet, and passes every notice on to
// a client sink when one is set. One lock serialises the notices with the project's queries and
// with the project taking the finished images.

#include "ImageHelper/DwnldNotify.h"

#include <mutex>
#include <vector>

namespace kvx {

class CDownloadNotices final : public zt::IDwnldNotify
{
public:
    CDownloadNotices();
    ~CDownloadNotices() override;
    CDownloadNotices(const CDownloadNotices &) = delete;
    CDownloadNotices &operator=(const CDownloadNotices &) = delete;

    /// The sink every notice is passed on to (null: none). Exceptions it raises are swallowed.
    void SetClientSink(zt::IDwnldNotify *sink);
    /// Whether finished images wait to be applied.
    bool HasPendingDownloads() const;
    /// Hands out the finished images and empties the list.
    std::vector<zt::IZtImage *> TakeFinished();
    /// Makes the end of every finished download visible (each image's applyDownloadState,
    /// once per image) and empties the list; answers the images, in address order. The lock
    /// is held throughout, so that no image can go away while it is applied.
    std::vector<zt::IZtImage *> ApplyFinished();
    /// Forgets every finished image (the picture manager stops notifying).
    void Clear();

    // zt::IDwnldNotify
    void notifyStartBinding(zt::IZtImage *image) override;
    /// Adds the image to the finished list.
    void notifyDownloaded(zt::IZtImage *image, bool ok) override;
    /// Adds the image to the finished list.
    void failedStopBinding(zt::IZtImage *image, int32_t result, const QString &url,
                           const QString &statusText) override;
    /// Removes every entry of the image from the list, whatever the client sink does: the
    /// notice also comes when an image is destroyed, and the list must never keep it.
    void notifyUpdated(zt::IZtImage *image) override;

private:
    template <typename Fn> void passOn(Fn &&fn);

    // Recursive: a client sink may ask HasPendingDownloads while it is told something.
    mutable std::recursive_mutex m_lock;
    zt::IDwnldNotify *m_client = nullptr;
    std::vector<zt::IZtImage *> m_finished;
};

} // namespace kvx
