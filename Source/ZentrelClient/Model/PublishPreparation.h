#pragma once
// CPublishPreparation: what publishing a chart does before the publishing wizard: it works on
// a private copy of the whole project, never on the document. In the copy every tracked change
// is accepted and the tracking turned off; for every target but the printer the comments of
// every chart of every scenario are removed in one delete (printing keeps them). The copy is
// handed to the wizard (IPublishWizard) when the wizard offers the target, and released after.
// No command of the program runs it yet: the publishing wizard does not exist.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class IPublishWizard;
class XChSubChart;
class XProject;

namespace nmPublish {
/// The publish targets.
inline constexpr int kPrinter = 2;
inline constexpr int kWord = 3;
inline constexpr int kPowerPoint = 4;
inline constexpr int kPlugIn = 5;
inline constexpr int kHtml = 7;
inline constexpr int kPdf = 8;
inline constexpr int kOnlineService = 9;
} // namespace nmPublish

class CPublishPreparation
{
public:
    /// What a publishing run did.
    enum class EResult {
        NoProject,    ///< nothing to publish
        CopyFailed,   ///< the project could not be copied
        NotAvailable, ///< the wizard does not offer the target
        Cancelled,    ///< the user left the wizard
        Published,    ///< the wizard took the copy
    };

    /// The copy of `source` made ready for `target`; null when it cannot be copied.
    static XPtr<XProject> PrepareCopy(XProject *source, int target);
    /// Accepts every tracked change of `project` and turns its tracking off; false when the
    /// project tracks nothing.
    static bool AcceptTracking(XProject *project);
    /// The charts of `project`, each once (scenarios share hierarchies), none deleted.
    static std::vector<XPtr<XObj>> ChartsOf(XProject *project);
    /// Removes every comment of every chart of `project` in one delete; how many it removed.
    static int RemoveComments(XProject *project);
    /// The run: the copy prepared and handed to `wizard` with `sourceFile` and `current`.
    static EResult Publish(XProject *source, int target, const QString &sourceFile,
                           XChSubChart *current, IPublishWizard &wizard);
};

} // namespace kvx
