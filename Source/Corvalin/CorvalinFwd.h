#pragma once

// Forward declarations of the engine's classes and of the model interfaces its headers name,
// so that a header that only passes them by pointer or reference includes nothing more.

namespace zt {
class IDwnldNotify;
}

namespace sm {
class XAccessFilter;
}

namespace kvxpu {
class IPUPicture;
}
namespace kvxls {
class ILSBoxLayout;
}
namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

// The model root and the persistent base
class XObj;
class XObject;
class XIterator;
class XVariant;
class XProperty;
class XAction;
class XCommand;
class XDataUnknown;
class CDataUnknown;
class CDataHolded;
class CDataHolder;
class CDataFactory;
class CDataCacher;
class CDataUseGuard;
class XEnvironment;
class XTrackingLog;

// The project and its collaborators
class XProject;
class XChProject;
class XVersion;
class CProject;
// The project's collaborators, one per job (Project.h hands them out)
class CDefaultsStore;
class CDocumentState;
class CFileInfoSource;
class CHolderServices;
class CProjectImpl;
class CProjectCreation;
class CProjectFields;
class CProjectKeys;
class CProjectServices;
class CProjectSteps;
class CProjectPictures;
class CProjectParameters;
class CProjectVersionInfo;
class CProjectWalks;
class CRecordMap;
struct CProjectFileInfo;
struct CPreviewPicture;
class CUpdateInfo;
class CUndoHistory;
class CDoing;
class CStepEndWorker;
class CAutoTempObj;
class CDoingScope;

// The application's services
class XIFHolder;
class XBacking;
class XNotify;

// The chart content the project hands out
class XChart;
class XChSubChart;
class XChPosition;
class XChFieldDef;
class XChScenario;
class XChEasyDesign;
class XChBoxDesign;
class XChCriteria;
class XChExpGroup;
class XChProfile;
class XChReport;
class XChSummary;
class XChConstant;
class XChIndex;
class XChTracking;
class XUpdator;

} // namespace kvx
