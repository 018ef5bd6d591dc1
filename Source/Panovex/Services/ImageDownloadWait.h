#pragma once
// The waits for picture downloads of the user-interface thread: the image manager's wait runs
// on a worker thread (which handles the download's events), while the calling thread runs an
// event loop of its own, without user input, until the worker is done, so that the window
// keeps painting and nothing the worker needs from the calling thread can deadlock it. How
// long a wait lasts is the manager's (its abort object and its limit of ticks), or the
// caller's limit for the limited wait of one picture.

namespace zt {
class IZtImage;
class IZtImgAbort;
class IZtImgMgr;
} // namespace zt

namespace kvx {

/// Returns when `image` is no longer downloading (a pending web picture is asked to start
/// first). Nothing for a null image or an image without a manager.
void g_fnWaitForImgDownloading(zt::IZtImage *image);
/// The same wait for at most `limitMs` milliseconds: a download still running then is
/// cancelled. True when the picture was no longer downloading within the limit (whether it
/// arrived or failed); false past the limit, for a null image or one without a manager.
bool g_fnWaitForImgDownloadingWithin(zt::IZtImage *image, int limitMs);
/// Returns when every pending download of `manager` is over, or `abort` says to stop.
void g_fnWaitForAllImgDownloading(zt::IZtImgMgr *manager, zt::IZtImgAbort *abort);

} // namespace kvx
