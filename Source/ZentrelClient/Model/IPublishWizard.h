#pragma once
// IPublishWizard: the publishing wizard a chart is handed to (the wizards library's, not part
// of this system yet). It takes the private copy of the project made ready for the target,
// the target, the path of the document the copy was made from and the sub-chart the user looks
// at, and answers what became of it: -1 or 2 when the user cancelled.

#include <QtCore/QString>

namespace kvx {

class XChSubChart;
class XProject;

class IPublishWizard
{
public:
    virtual ~IPublishWizard() = default;
    /// Whether the wizard can publish to `target` at all.
    virtual bool IsTargetAvailable(int target) = 0;
    virtual int Run(XProject *copy, int target, const QString &sourceFile,
                    XChSubChart *current) = 0;
};

} // namespace kvx
