#pragma once

// CProjectImpl: what a project keeps, behind its header. Each collaborator owns one job; the
// project itself only ties them together and answers the model interfaces.

#include "Corvalin/Completion/RecordMap.h"
#include "Corvalin/FieldValues/ValueFolds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/PersonValueReports.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/HolderServices.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Project/ProjectKeys.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/ProjectVersion.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/Project/StepEndWorker.h"
#include "Corvalin/Project/TopLevelCollections.h"
#include "Smorvale/AccessFilter/XAccessFilter.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

namespace kvx {

class CValueFolds;
class CDataUnknown;
class CProject;
class XIFHolder;
class XObject;

class CProjectImpl
{
public:
    CProjectImpl(CProject &project, XIFHolder *holder);

    CProjectSteps steps; ///< steps, batches and recording
    /// Boxes whose values fold back when the step closes (made with the project).
    std::unique_ptr<CValueFolds> valueFolds = std::make_unique<CValueFolds>();
    /// Persons whose table values changed, reported once when the step closes.
    std::unique_ptr<CPersonValueReports> personReports = std::make_unique<CPersonValueReports>();
    CStepEndWorker stepEnd; ///< the work at the end of the outermost step (after the two above)
    CTopLevelCollections collections; ///< the top-level children and their order
    CProjectParameters parameters;
    CProjectPictures pictures;
    CProjectVersionInfo version;
    CProjectVersion versionFront; ///< the version information as the model hands it out
    CDefaultsStore defaults;
    CProjectFields fields;
    CDocumentState document;
    CProjectCreation creation;      ///< operations that make new content
    CProjectKeys keys;              ///< objects by their 64-bit key
    CFileInfoSource fileInfo;       ///< what the file information reports
    CProjectWalks walks;            ///< walks over the chart content
    CHolderServices holderServices; ///< what the application's services answer
    /// What the objects of the project reach through ProjectOf; made last, from the above.
    CProjectServices services;

    XIFHolder *holder = nullptr;      ///< the application's services, not counted
    XVariant projectBlob;             ///< attribute -111, opaque here
    XPtr<CDataUnknown> designated[3]; ///< designated field definitions 1 to 3
    XPtr<CDataUnknown> ownSubChart;   ///< attribute -68
    int documentMode = 0;
    XPtr<sm::XAccessFilter> accessFilter;
    CRecordMap recordMap; ///< read while records and scenarios are completed
    /// A place in an ordered list that an undo replayed while its object was out of the list
    /// (the object's deletion is undone after its move to the end): taken when it comes back.
    struct PendingPlace
    {
        XPtr<CDataUnknown> object;
        int tag;
        XPtr<CDataUnknown> partner;
    };
    std::vector<PendingPlace> pendingPlaces;

    /// Moves `object` inside `list` next to `partner` (ExchAttr -36 or -20, or lcCreated),
    /// recorded as one reference swap; an object a replay finds out of the list keeps its
    /// place for when it comes back. Always answers 0.
    int PlaceInList(CProject &project, std::vector<XPtr<CDataUnknown>> &list, int tag,
                    CDataUnknown *object, CDataUnknown *partner);
};

} // namespace kvx
