#pragma once

// ZTX::CReader: the reader of chart files (".ztx"). The whole source is loaded once into
// memory (a 4-byte prefix before the magic skipped; a file stored as "protected." deciphered
// with the command-line password or through the host's password dialog), checked with the
// record walk every chart reader shares (ChartFile/RecordWalk.h), then walked three times.
// Each pass starts with the top-level records' handler as the current one; a group with a
// handler of its own (the embedded copy's here, the older layouts' groups registered through
// ChartFile/GroupHandler.h) makes that handler current for its records and markers (the
// enclosing one is suspended on a stack), every other group keeps the enclosing handler.
// Handlers look at the pass and at the innermost open group to know what a record means,
// skip what they do not know, and fail the read by throwing CReadError.
//
// A current file carries the project as an embedded viewer copy (group 0x4023), read at its
// end in the last pass: it stands for the whole project, so the older layouts' groups before
// it (a placeholder body for older readers) are not read into the project at all. A file cut
// inside its copy (the copy's group never ends) is read from those groups instead: it opens as
// the placeholder chart, never as an empty project. The file
// image is released as soon as the passes end. A file without a copy ends with the box designs
// taken from the boxes it gave and the down-level file type; the end of the document group
// restores the hierarchy the file names (ChartFile/ReadCompletion.h).
//
// Results: 0; 11 stopped by the host during the first two passes or while the box designs of
// a file without a copy were set (or those could not be set); 104 nothing to load; 135
// shorter than 18 bytes; 136 broken records; 137 any other failure while reading; 200 no
// password opened the copy; the embedded copy's own read result otherwise.

#include "Corvalin/ChartFile/EmbeddedCopy.h"
#include "Corvalin/ChartFile/KeyedTables.h"
#include "Corvalin/Hierarchy/AuthorBlock.h"
#include "Corvalin/Model/ReadDamage.h"
#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XObj.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

class XReadFilter;

namespace kvx {
class CProject;
class CSerializer;
class CSubChart;
class XIFHolder;
} // namespace kvx

namespace ZTX {

struct CStreamRecord;
struct CWalkResult;
class IGroupHandler;
class CPictureRecords;

class CReader : public kvx::XDataReader, public kvx::CObj
{
public:
    /// Fails a read with `code`; thrown by the group handlers, caught by Read.
    class CReadError
    {
    public:
        explicit CReadError(int code)
            : m_code(code)
        {}
        int Code() const { return m_code; }

    private:
        int m_code;
    };

    /// The flags word's bits that the file information record hands on.
    static constexpr std::uint32_t flagProtectedCopy = 0x10;
    static constexpr std::uint32_t flagCompressedCopy = 0x4000;

    /// How many bytes precede the magic when `ahead` (`count` bytes) starts a chart file
    /// ("UOCF" or "protected." at offset 0 or 4); -1 when it does not.
    static int ProbePrefix(const char *ahead, long count);

    /// A reader of `source` (held) whose first `prefix` bytes are skipped; `registry` (not
    /// owned; null: the engine's) reads the embedded copy.
    CReader(XReadFilter *source, int prefix, kvx::CSerializer *registry = nullptr);
    ~CReader() override;
    CReader(const CReader &) = delete;
    CReader &operator=(const CReader &) = delete;

    // XDataReader
    int QueryOptions(sm::XAccessFilter *) override { return 0; }
    int Read(kvx::XDataFactory *target) override;
    /// 0, 104 (nothing to load) or 136 (a cut record); asks for no password.
    int GetFileInfo(kvx::CProjectFileInfo *info) override;

    /// Reads the prepared embedded copy into the project; the read's result.
    /// A reader that keeps only part of the copy replaces it.
    virtual int ReadEmbeddedCopy();
    /// The embedded copy as prepared for ReadEmbeddedCopy (deciphered and expanded).
    std::shared_ptr<sm::CMemoryStream> EmbeddedCopyStream() const { return m_copy.Stream(); }

    // ---- group handlers (the dispatch table's) ----
    /// Group 0x4023, last pass: gathers the chunks and, at the group's end, prepares the copy
    /// and reads it; the project then holds the copy alone.
    void OnEmbeddedCopyGroup(std::uint16_t tag, std::uint16_t length, const char *data);

    // ---- services of the group handlers ----
    int Pass() const { return m_pass; }
    /// The innermost open group's start tag (0 when none is open).
    std::uint16_t GroupTop() const { return m_groups.empty() ? 0 : m_groups.back(); }
    kvx::CProject *Project() const { return m_project; }
    /// The sub-chart the older layouts' groups fill: the project's own, taken when the read
    /// starts and again after an embedded copy was read. A project without one is given a
    /// scenario with a hierarchy and a chart on the first call (a file that only carries an
    /// embedded copy adds nothing). Null when none could be made.
    kvx::CSubChart *SubChart();
    void SetSubChart(kvx::CSubChart *subChart);
    /// The project's document mode when the read started; the groups that switch the mode
    /// for their commands set this one back.
    int ProjectMark() const { return m_projectMark; }
    /// Inches per file unit of the older layouts' distances: 1/144 until a units record
    /// replaces it.
    double DistanceScale() const { return m_distanceScale; }
    void SetDistanceScale(double scale) { m_distanceScale = scale; }
    static constexpr double defaultDistanceScale = 100.0 / 14400.0;
    struct CPaperInches
    {
        double width;
        double height;
    };
    /// The size in inches, portrait, of a printer paper id (the standard sizes of ids 1 to 41
    /// and 69 to 118, metric ones at 25.4 mm to the inch); any other id 8.5 x 11.
    static CPaperInches PaperSizeInches(int paperId);
    /// The bytes of the record being dispatched, from its tag word.
    const char *CurrentRecord() const { return m_current; }
    /// How many bytes of the file image follow the record being dispatched (its header and
    /// data included): the most any size a record declares can stand for.
    long RemainingBytes() const;
    /// The objects made from keyed records during this read.
    CKeyedTables &Keyed() { return m_keyed; }
    /// This read's handler of group `group` (its begin tag), null when the group has none of
    /// its own; lets one group's handler ask another for what it read.
    IGroupHandler *GroupHandler(std::uint16_t group) const;
    /// The handler that receives the next record; a reader of records that span several
    /// (the picture records) stands in for the group's handler until it has them all.
    IGroupHandler *CurrentHandler() const { return m_handler; }
    void SetCurrentHandler(IGroupHandler *handler) { m_handler = handler; }
    /// The reader of picture records of this read (ChartFile/PictureRecords.h).
    CPictureRecords &Pictures() { return *m_pictures; }
    [[noreturn]] static void Fail(int code) { throw CReadError(code); }
    /// The bytes of a record's text up to `length` or a NUL, into the reader's buffer; CR, LF
    /// and CR LF each become `replacement` unless it is 0. The buffer's text.
    const char *RecordText(const char *bytes, int length, char replacement);

    /// The loaded size (the file image without prefix; 0 before loading or after a read).
    long LoadedSize() const { return long(m_data.size()); }
    /// What the check of the stream passed over as damaged (a missing or wrong trailer, groups
    /// the bytes end inside, records after the document's end), or, when the stream's record
    /// structure is broken or a record's content is refused as broken, the record where it
    /// broke; Read hands it to the project (CFileInfoSource::ReadDamage).
    const kvx::CReadDamage &Damage() const { return m_damage; }

private:
    bool loadData(bool decrypt);
    int checkStream();
    /// Records what the check's walk passed over, or where it broke (see Damage), and hands
    /// it to the project.
    void noteDamage(const CWalkResult &walk);
    /// Notes the record the passes are at as the place where the file breaks (a record whose
    /// content its reader refused as broken), and hands it to the project.
    void noteBrokenRecord();
    /// The records between the end of the document and the trailer, its description aside.
    int recordsAfterDocument(const CWalkResult &walk) const;
    void runPass(int pass);
    void dispatch(const CStreamRecord &record);
    /// Fails the read with 137 when the model refused a change the read asked for: inside the
    /// open's step the failure stays pending and every later change would do nothing, so what
    /// the file holds could no longer reach the project (and the open would roll it back).
    void failOnRefusedChange() const;
    kvx::XIFHolder *host() const;

    void onTopLevel(std::uint16_t tag, std::uint16_t length, const char *data);
    /// The handlers of this read; the older layouts' only with `olderLayouts`.
    void makeGroupHandlers(bool olderLayouts);
    /// The file carries a whole embedded copy (group 0x4023 with its end), which replaces
    /// whatever the older layouts' records would build: their groups are not read then. A copy
    /// cut short (no end) is never read, so the older records are.
    bool carriesCopy() const;

    friend class CReaderPassVisitor;

    struct CGroupSlot
    {
        std::uint16_t group;
        std::unique_ptr<IGroupHandler> handler;
    };

    kvx::XPtr<XReadFilter> m_source;
    int m_prefix;
    kvx::CSerializer *m_registry;
    kvx::CProject *m_project = nullptr; ///< held during Read only
    bool m_loaded = false;
    QByteArray m_data;
    QByteArray m_text;
    kvx::CSubChart *m_subChart = nullptr;
    bool m_subChartTaken = false;
    int m_projectMark = 0;
    double m_distanceScale = defaultDistanceScale;
    std::unique_ptr<IGroupHandler> m_topLevel;
    std::vector<CGroupSlot> m_groupSlots; ///< one handler per group that has one, this read's
    std::unique_ptr<CPictureRecords> m_pictures;
    IGroupHandler *m_handler = nullptr;
    std::vector<IGroupHandler *> m_handlers;
    CKeyedTables m_keyed;
    std::vector<std::uint16_t> m_groups;
    int m_pass = 0;
    const char *m_current = nullptr;
    std::uint32_t m_flags = 0;
    std::int32_t m_keyLow = -1;
    std::int32_t m_keyHigh = -1;
    kvx::CAuthorBlock m_authorBlock;
    CEmbeddedCopy m_copy;
    bool m_legacy = true;
    kvx::CReadDamage m_damage;
};

} // namespace ZTX
