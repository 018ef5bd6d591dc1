#pragma once

// QY5::CLoadStorage: the storage that rebuilds a decoded object stream in an existing project.
// Every record is found or made under the object that is open (the root record, of class -48,
// is the project itself) and takes its properties through the object's own property input
// (each checked first with CheckField: a damaged record is dropped, and the first one is kept
// as the read's record error, which the readers turn into their result). Every record is fed
// inside the holder's reading scope (CDataHolder::ReadingScope): the setters take it as stored,
// converting older forms (a version 5 formula) and leaving out what a user's edit would bring
// along (a default formula, a new rule set, a table's new cells, a converted value map). The
// scope is taken at an object's first record and held over the records that follow in a row
// (the decoder does nothing else between them) until the end of the object's records, the next
// object or the end of the read: objects are made outside it.
// A record the model can neither find nor make is skipped with its whole subtree, and the read
// goes on with the next sibling. The byte properties of field definitions (tag 161) are held back
// until the root record (the project's) closes, when every object they may name exists. Charts,
// box-layout roots and the change tracking are filled between their factory's BeginObjectCopy and
// EndObjectCopy, as a copy fills them. Files before 7.0 keep the criteria of their rules inside
// each rule: the rule conversion (RuleConversion.h) turns them into the project's shared criteria
// as they are read. Files of 7.1 and earlier keep the persons of records in offices, and before 7.1
// a profile item's caption text served as its link: OldFileLinks.h rebuilds both. A person's values
// go straight into its value table where nothing is recorded (see CLoadedPersonValues); a value
// object is made only for a value the table cannot keep. The project's counter of key numbers ends
// as the file has it (or at the highest number an object holds, when that is higher). The format
// code of the project record tells whether the file predates 7.0, whose rules kept their criteria
// in each rule (ConversionOn). A connector record under a box that implies that connector (see
// CPositionConnectors) makes no object while its records are those a new connector writes: the
// box goes on implying it; its first other record, or a record nested in it, makes the object
// (as a find would have made it) and is fed to it.
//
// An EndObject without an open record throws the int -5: the viewer reader turns it into 121.

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DesignLinkMemo.h"
#include "Corvalin/Model/PerBoxFieldsMemo.h"
#include "Corvalin/Model/RecordError.h"
#include "Corvalin/ObjectStream/LoadedPersonValues.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XPtr.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kvx {
class CDataUnknown;
class CProjectServices;
} // namespace kvx

namespace QY5 {

class COldFileLinks;
class CRuleConversion;

class CLoadStorage : public kvx::XStorage, public kvx::CObj
{
public:
    /// What an EndObject without an open record throws.
    static constexpr int errorUnbalanced = -5;
    /// The byte property of field definitions that waits for the project's end.
    static constexpr int fieldDefBytesTag = 161;
    /// The project's format code and the counter of its key numbers.
    static constexpr int formatCodeTag = 36;
    static constexpr int uniqueNumberTag = 20;
    /// A legend item's criteria reference (a var-int).
    static constexpr int legendCriteriaTag = 106;

    /// Fills `project` (the project as the root of its objects; may be null until SetProject).
    explicit CLoadStorage(kvx::CDataUnknown *project = nullptr);
    ~CLoadStorage() override;
    CLoadStorage(const CLoadStorage &) = delete;
    CLoadStorage &operator=(const CLoadStorage &) = delete;

    void SetProject(kvx::CDataUnknown *project);
    kvx::CDataUnknown *Project() const { return m_project.Get(); }
    /// The root record is read into `target` when it has the record's class and id, else
    /// found or made under it (null: the root record is the project).
    void SetRootTarget(kvx::CDataUnknown *target)
    {
        m_rootTarget = kvx::XPtr<kvx::CDataUnknown>(target);
    }
    /// The version of the data being read (`kvx::currentFileVersion` unless set).
    std::int32_t FileVersion() const { return m_fileVersion; }
    void SetFileVersion(std::int32_t version) { m_fileVersion = version; }
    /// The object open now; null before the root record and after it closed.
    kvx::CDataUnknown *Current() const;
    /// Whether the rule conversion of older files is on.
    bool ConversionOn() const;
    /// Objects whose records were skipped (the record itself, not its subtree).
    int SkippedRecords() const { return m_skipped; }
    /// The first damaged record met (its class, tag, place among its object's records and
    /// fault); none while every record was sound. The record itself was dropped.
    const std::optional<kvx::CRecordError> &RecordError() const { return m_recordError; }

    // XStorage
    bool BeginObject(int classId, int id, bool nested) override;
    void WriteField(int tag, const void *data, int count) override;
    void EndObject(int classId, int id, bool nested) override;

protected:
    /// The reading scope held over a row of records ends: before anything but a record, and
    /// where a read stops inside an object's records (a broken stream, a thrown record).
    void endReading()
    {
        if (m_readingIn)
            readIn(nullptr);
    }

private:
    struct Open
    {
        kvx::XPtr<kvx::CDataUnknown> object;
        int classId = 0; ///< the object's class, asked once
        bool bracketed = false;
        /// A person or a person's value: its record leaves the designs as they are.
        bool keepsLinkMemo = false;
        /// A person's value read by a passing value (m_personValues), not by its own object.
        bool passing = false;
        int records = 0; ///< the object's records met so far
        /// A field definition or an object inside one: its records may change what the
        /// boxes' memo remembers.
        bool inFieldDef = false;
        /// An object whose records the storage hands on as they are (no field definition's
        /// deferred bytes, no legend item's criteria, not the project's counter or format, not
        /// a passing value): checked and stored in one call.
        bool ownRecords = false;
        /// A box's connector that the box still implies (no object): its records are those a
        /// new connector writes so far, but for the arrow ends a layout wrote (not read back)
        /// and the hidden flag the box keeps for it (CPositionConnectors). `object` is null
        /// and `holder` the box; the connector is made at its first other record or nested
        /// record, or stays implied at its end.
        bool impliedConnector = false;
        int id = 0; ///< the record's id (for an implied connector)
        kvx::CDataUnknown *holder = nullptr;
    };

    kvx::XPtr<kvx::CDataUnknown> find(int classId, int id);
    kvx::XPtr<kvx::CDataUnknown> findUnder(kvx::CDataUnknown *holder, int classId, int id);
    /// The value of class `classId` under `person`: a passing value (`passing` set), or the
    /// person's own object found or made; the link the default design gives new values
    /// remembered from the previous one. `ownObject` asks for the person's own object alone.
    kvx::XPtr<kvx::CDataUnknown> findPersonValue(kvx::CDataUnknown *person, int classId, int id,
                                                 bool ownObject, bool &passing);
    /// Opens the passing value of the person open now (whose earlier value began the run) for
    /// its value of field `id`, as BeginObject would; false where BeginObject goes on, with
    /// `ownValue` set where the run already answered that the person's own object takes it.
    bool beginPassingValue(int classId, int id, bool &ownValue);
    /// The passing value open now gives way to the person's own object; false when none could
    /// be made.
    bool handOverPassing();
    /// A record other than a person's or its values': the run of persons ends (asked at
    /// almost every record, most often with no run to end).
    void endPersonRun()
    {
        if (m_linkMemo.Known() || m_personValues.Running())
            forgetPersonRun();
    }
    void forgetPersonRun();
    /// Opens a connector record under the box open now as an implied connector (Open), where
    /// the box implies it; false where BeginObject goes on.
    bool beginImpliedConnector(int classId, int id);
    /// The implied connector open now becomes an object, found or made as BeginObject makes
    /// one; where none can be, its record is skipped from here on.
    void makeImpliedConnector();
    /// Whether the box of the implied connector open now keeps the hidden flag `hidden` of its
    /// record `tag`, as the connector's object would take it from a flag word; it keeps it as
    /// far as it has room (ids 0 to 3). A box whose connectors take no line kind from a flag
    /// word (COnnector::TakesLineKind) keeps what it holds.
    static bool keepsHidden(const Open &implied, int tag, bool hidden);
    /// Whether the records of `object`, of class `classId`, go to it as they are (Open).
    bool takesOwnRecords(const kvx::CDataUnknown *object, int classId) const;
    /// A record of the open object other than those it takes as they are (Open::ownRecords).
    void writeCheckedField(int tag, const void *data, int count);
    /// The open object's record just met was damaged: the first such is the read's error.
    void noteFault(int tag, kvx::ERecordFault fault);
    /// WriteField of a record of the open object.
    void feedField(int tag, const void *data, int count);
    /// The records that follow are fed inside the reading scope of `holder` (none for null).
    void readIn(kvx::CDataHolder *holder);
    void applyDeferred();
    /// The boxes' memo is installed in the project's services while the root record is open.
    void installPerBoxMemo(kvx::CDataUnknown *root);
    void removePerBoxMemo();
    void restoreUniqueNumber();
    void turnConversionOn();

    kvx::XPtr<kvx::CDataUnknown> m_project;
    kvx::XPtr<kvx::CDataUnknown> m_rootTarget;
    std::vector<Open> m_open;
    bool m_rootSeen = false;
    int m_skipDepth = 0;
    int m_skipped = 0;
    std::optional<kvx::CRecordError> m_recordError;
    std::int32_t m_fileVersion = kvx::currentFileVersion;
    /// Field definitions' byte properties, in the order their objects first gave one; the
    /// later of two for one object replaces the earlier.
    std::vector<std::pair<kvx::XPtr<kvx::CDataUnknown>, QByteArray>> m_deferred;
    std::optional<std::int32_t> m_uniqueNumber; ///< the project record's counter
    bool m_conversionOn = false;
    std::unique_ptr<CRuleConversion> m_conversion; ///< made when the conversion turns on
    std::vector<std::int32_t> m_criteriaIds;       ///< criteria records met before any group
    /// Offices and profile links of files of 7.1 and earlier (OldFileLinks.h).
    std::unique_ptr<COldFileLinks> m_oldLinks;
    /// The default design's link for new values, kept while only persons and their values
    /// are read (a run of persons' records cannot change a design) and forgotten at any
    /// other record or property.
    kvx::CDesignLinkMemo m_linkMemo;
    /// The passing values of that run (persons' values read into their tables).
    CLoadedPersonValues m_personValues;
    /// Whether any field keeps values per box, asked by every box that joins its chart:
    /// remembered while the root record is open and forgotten at every record of a field
    /// definition.
    kvx::CPerBoxFieldsMemo m_perBoxMemo;
    kvx::CProjectServices *m_perBoxMemoServices = nullptr;
    kvx::CPerBoxFieldsMemo *m_perBoxMemoBefore = nullptr;
    /// The holder whose reading scope the records of the open object are fed in, and the scope.
    kvx::CDataHolder *m_readingIn = nullptr;
    std::optional<kvx::CDataHolder::ReadingScope> m_reading;
};

} // namespace QY5
