#pragma once
// CScratchDocuments: the builders of scratch documents (CScratchDocument) over a chart view.
// Each makes the project of the copy first (the view base's copies of positions or of the
// selection, or the engine's copy of persons), hands its reference to a new scratch document
// and gives that document one editable chart of the project's top sub-chart. A builder answers
// none when a step fails; what it made is closed then, and nothing is shown.
//
// The attribute flag makes the chart the one a clipboard picture wants: without the empty
// space around its content, without box symbols and without the view's margins.

#include "Smorvale/Model/XPtr.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <memory>

namespace kvx {

class CPageSettings;
class CScratchDocument;
class CZentrelViewBase;
class CZTSelection;
class XObj;
class XProject;

class CScratchDocuments
{
public:
    /// A scratch document that takes `project`'s reference; none without a project or when
    /// the project has no top sub-chart. `pageSettings` (when given) are copied into its chart.
    static std::unique_ptr<CScratchDocument> FromProject(XPtr<XProject> project,
                                                         bool attributeFlag,
                                                         const CPageSettings *pageSettings);
    /// The positions copied (the view's chart shown in its plain tree meanwhile), with the
    /// page settings of the view's chart.
    static std::unique_ptr<CScratchDocument> FromPositions(CZentrelViewBase &view,
                                                           CXPositionList *positions);
    /// The selection (the view's own when null) copied as CreateProjectBySelection does, with
    /// the page settings of the view's chart.
    static std::unique_ptr<CScratchDocument> FromSelection(CZentrelViewBase &view,
                                                           CZTSelection *selection, bool recalc,
                                                           bool attributeFlag,
                                                           bool withDependants,
                                                           bool sameLevelOnly);
    /// The persons `persons` yields (an iterator over them) copied into a new project: none
    /// unless they belong to `expected`.
    static std::unique_ptr<CScratchDocument> FromPersons(XObj *persons, XProject *expected,
                                                         bool attributeFlag);

private:
    /// The page settings of the view's chart; none without a chart.
    static const CPageSettings *ViewPageSettings(CZentrelViewBase &view);
};

} // namespace kvx
