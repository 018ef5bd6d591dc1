#pragma once
// A download sink that writes down what it is told, and by which thread.

#include "ImageHelper/ZtImgMgr.h"

#include <QtCore/QStringList>
#include <QtCore/QThread>

#include <functional>
#include <set>

namespace zt::test {

class RecordingSink : public IDwnldNotify
{
public:
    void notifyStartBinding(IZtImage *image) override { note("begin", image); }
    void notifyDownloaded(IZtImage *image, bool ok) override
    {
        note(ok ? "done" : "done-false", image);
    }
    void failedStopBinding(IZtImage *image, int32_t result, const QString &url,
                           const QString &) override
    {
        lastFailure = result;
        lastFailedUrl = url;
        note("failed", image);
    }
    void notifyUpdated(IZtImage *image) override
    {
        note("updated", image);
        if (onUpdated)
            onUpdated(image);
    }

    /// Events about one image, in order.
    QStringList eventsOf(const IZtImage *image) const
    {
        QStringList list;
        for (const auto &[who, what] : log)
            if (who == image)
                list.append(what);
        return list;
    }
    int count(const QString &what) const
    {
        int n = 0;
        for (const auto &entry : log)
            n += entry.second == what;
        return n;
    }

    std::vector<std::pair<const IZtImage *, QString>> log;
    std::set<QThread *> threads;
    int32_t lastFailure = 0;
    QString lastFailedUrl;
    std::function<void(IZtImage *)> onUpdated;

private:
    void note(const char *what, IZtImage *image)
    {
        log.emplace_back(image, QString::fromLatin1(what));
        threads.insert(QThread::currentThread());
    }
};

} // namespace zt::test
