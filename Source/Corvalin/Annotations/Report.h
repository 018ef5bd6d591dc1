#pragma once

// CReport: a report definition of the project: the columns (selection items), grouping levels
// (group items with their summaries) and sort keys of a tabular report over a chart's
// positions, the filter that selects its rows, the text styles of its parts, the backgrounds of
// odd and even rows, widths, level ranges and a few switches. The engine stores and keeps the
// definition; computing and drawing the report belong to the view.

#include "Corvalin/Annotations/RepTextRefs.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChReport.h"

#include <QString>

#include <cstdint>
#include <vector>

class CExpression;

namespace kvx {

template <class T> class TClassCreator;

class CReportStyle;
class CTextStyle;
class XIterator;

class CReport final : public XChReport, public CDataTNamed
{
public:
    friend class TClassCreator<CReport>;
    friend struct CReportFields;

    enum ETag : int {
        tagFilter = 17,
        tagFlags = 160,
        tagOddBackground = 186,
        tagEvenBackground = 202,
        tagPairMode = 212,
        tagValuePair = 233,
        tagTotalWidth = 244,
        tagCountWidth = 260,
        tagFieldWidth = 276,
        tagLoRange = 356,
        tagLoLevel = 372,
        tagHiRange = 388,
        tagHiLevel = 404,
        tagPredefinedKey = 419,
        tagHidden = 432,
        tagMoveBefore = -20,
        tagMoveAfter = -36,
    };
    enum EFlag : std::uint8_t {
        flagExpand = 0x01,
        flagPercentage = 0x02,
        flagLandscape = 0x04,
        flagShowGrid = 0x40,
        flagIncludePeers = 0x80,
    };
    /// The first file version with level ranges and the peers flag.
    static constexpr std::int32_t versionLevels = fileVersion6;
    /// The first file version with predefined reports (their key and the hidden flag).
    static constexpr std::int32_t versionPredefined = fileVersion9;
    /// The text parts, in the order the report keeps and writes them.
    static constexpr int textPartCount = 6;
    static constexpr int textPartKinds[textPartCount] = {35, 36, 37, 38, 28, 4};
    /// The tags of each text part's font and text format references.
    static constexpr int textPartTags[textPartCount][2] = {{42, 58},   {74, 90},   {106, 122},
                                                           {138, 154}, {298, 314}, {330, 346}};

    // XChReport
    int GetId() override;
    void MakeGroupItem(int id) override;
    void MakeSortItem(int id) override;
    void MakeSelectionItem(int id) override;

    bool IsShowGrid() const { return (m_flags & flagShowGrid) != 0; }
    bool IsExpand() const { return (m_flags & flagExpand) != 0; }
    bool IsPredefined() const { return !m_predefinedKey.isEmpty(); }
    /// Whether the report style's hidden member comes back set.
    bool IsHidden();
    /// A copy of the filter into `out` (may be null); false without a filter.
    bool GetFilter(XPtr<CExpression> *out) const;
    bool GetReportStyle(CReportStyle &style);
    /// The text style of a part (kinds 35, 36, 37, 38, 28 or 4).
    bool GetPartTextStyle(int kind, CTextStyle &style);
    /// Get or create the item of that class (-58, -57, -56) and id and place it directly
    /// before `before` (last when null or not listed); null when it could not be made.
    CDataUnknown *AddItem(int classId, int id, CDataUnknown *before);
    /// The items of one list, in order.
    const std::vector<XPtr<CDataUnknown>> &Items(int classId) const;

    // XDataUnknown
    int GetClassId() override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void ApplyTypeChanges(const std::map<XObj *, const ITypeChange *> &changes) override;
    int GetPropIds(const int **ids) override;

    // XObject
    std::int64_t GetKey64() override;

    // CDataHolded
    void RemapRefs(XRecache &mapper) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;

private:
    CReport(CDataUnknown *holder, int id);
    ~CReport() override;

    std::vector<XPtr<CDataUnknown>> *listOf(int classId);
    CDataUnknown *findItem(int classId, int id) const;
    void moveItem(int tag, CDataUnknown *item, CDataUnknown *neighbour, int classId);
    void changed();
    void takeValuePair(const void *data);
    void takeKey(const void *data, int count);
    void takeFilter(const void *data, int count);
    CRepTextRefs *textPart(int kind);
    bool fillReportStyle(CReportStyle &style);
    void applyReportStyle(const CReportStyle &style);
    void deleteItems(std::vector<XPtr<CDataUnknown>> &list);

    std::vector<XPtr<CDataUnknown>> m_groupItems;
    std::vector<XPtr<CDataUnknown>> m_sortItems;
    std::vector<XPtr<CDataUnknown>> m_selItems;
    XPtr<CExpression> m_filter;
    CRepTextRefs m_text[textPartCount] = {
        {textPartTags[0][0], textPartTags[0][1]}, {textPartTags[1][0], textPartTags[1][1]},
        {textPartTags[2][0], textPartTags[2][1]}, {textPartTags[3][0], textPartTags[3][1]},
        {textPartTags[4][0], textPartTags[4][1]}, {textPartTags[5][0], textPartTags[5][1]}};
    std::uint8_t m_flags = 0;
    XPtr<CDataUnknown> m_oddBackground;
    XPtr<CDataUnknown> m_evenBackground;
    double m_valuePair[2] = {0.0, 0.0};
    std::int32_t m_pairMode = 0;
    std::int32_t m_totalWidth = 0;
    std::int32_t m_countWidth = 0;
    std::int32_t m_fieldWidth = 0;
    std::int32_t m_loRange = 0;
    std::int32_t m_loLevel = 0;
    std::int32_t m_hiRange = 0;
    std::int32_t m_hiLevel = 0;
    QString m_predefinedKey;
    std::uint8_t m_hidden = 0;
    /// Moves that an undo replayed while their item was out of its list (the item's deletion
    /// is undone after its move to the end): applied when the item comes back.
    struct PendingMove
    {
        CDataUnknown *item;
        int tag;
        XPtr<CDataUnknown> neighbour;
    };
    std::vector<PendingMove> m_pendingMoves;
};

} // namespace kvx
