#pragma once

// CEmbedPictureAction: makes every picture a project refers to part of the chart before the
// chart is saved with its pictures. Each picture source met (a file or an address) is replaced
// by an embedded source holding the picture's data, once per source however often it is met;
// the objects that referred to it then refer to the embedded one.
//
// Web pictures must be downloaded first. The wait for them is bounded: what has not arrived
// when the limit runs out stays a link (its source unchanged), and the action says so, so that
// the caller can tell the user instead of saving a chart that silently lacks pictures.

#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XRecache.h"

#include <chrono>
#include <unordered_map>

namespace zt {
class IZtImgMgr;
}

namespace kvx {

class CPictureUrl;

/// How embedding pictures behaves; the defaults suit a save the user waits for.
struct CEmbedSettings
{
    /// The longest time spent waiting for web pictures to arrive, for all of them together.
    std::chrono::milliseconds downloadWait{30000};
};

/// How a pass of embedding ended.
enum class EEmbedResult {
    Complete,          ///< every picture that could be read is embedded
    DownloadsTimedOut, ///< some web pictures did not arrive in time and stay links
};

class CEmbedPictureAction final : public XDataAction, public XRecache
{
public:
    explicit CEmbedPictureAction(const CEmbedSettings &settings = {});
    ~CEmbedPictureAction();
    CEmbedPictureAction(const CEmbedPictureAction &) = delete;
    CEmbedPictureAction &operator=(const CEmbedPictureAction &) = delete;

    /// Starts the downloads `manager` still owes and waits for them, at most the settings'
    /// limit. Call before the walk: a picture still downloading afterwards is not waited for.
    void WaitForDownloads(zt::IZtImgMgr *manager);

    /// The object's references are offered to Recache.
    void Apply(CDataUnknown *object) override;
    /// A picture source of a file or an address becomes its embedded counterpart; every other
    /// object, and a source whose picture cannot be read, is answered unchanged.
    XDataUnknown *Recache(XDataUnknown *cached) override;

    EEmbedResult Result() const;
    /// Sources embedded so far.
    int EmbeddedCount() const { return m_embedded; }
    /// Web pictures left as links because they had not arrived in time.
    int LateCount() const { return m_late; }

private:
    XPtr<XObj> embed(CPictureUrl &source);

    CEmbedSettings m_settings;
    /// Each source met, held so that its address stays its own, and what replaces it.
    struct CEmbedded
    {
        XPtr<XObj> source;
        XPtr<XObj> replacement;
    };
    std::unordered_map<XDataUnknown *, CEmbedded> m_done;
    int m_embedded = 0;
    int m_late = 0;
};

} // namespace kvx
