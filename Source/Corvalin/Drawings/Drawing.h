#pragma once

// CDrawing: a free object of a chart page: a line, a box (which may carry one legend or one
// table), a free text, a rich-text label, a date, a picture, a comment or the label of a line.
// It lies in its chart, has a rectangle in chart coordinates, a value that depends on its type,
// up to six references to shared format objects of the project and a few texts. Every stored
// field changes only through ExchAttr, which records the change for undo.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/DrawingBind.h"
#include "Corvalin/Styles/StyleGeometry.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kvxpu {
class IPUPicture;
}

namespace kvx {

template <class T> class TClassCreator;

/// A text's code units for a stored record (never null: an empty text is a lone terminator).
inline const char16_t *drawingUtf16(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

class CBoxStyle;
class XChart;
class XChDrawingLegend;
class XChDrawingTable;
class CDataFactory;
class CDateTimeStyle;
class CDrawingLegend;
class CDrawingStyle;
class CDrawingTable;
class CLineStyle;
class CShadowStyle;
class CTextStyle;
class CZtImageStyle;
class XRichText;

/// The property kinds a drawing of `type` carries, in their order; type -1 stands for the
/// auxiliary lines. Answers their number; 0 and null for a type no drawing has.
int XGetDrawingPropIds(const int **ids, int type);

class CDrawing final : public CDataHolded, public CDrawingBind
{
public:
    friend class TClassCreator<CDrawing>;
    friend struct CDrawingFields;

    /// Drawing types.
    enum EType : std::int16_t {
        typeNone = 0,
        typeLine = 1,
        typeBox = 2,
        typeFreeText = 3,
        typeLabel = 4,
        typeDate = 5,
        typePicture = 6,
        typeComment = 7,
        typeLineLabel = 8,
    };

    /// Stored records.
    enum ETag : int {
        tagType = 18,
        tagChildKind = 322,
        tagFlags = 34,
        tagRect = 57,
        tagFmt1 = 170,
        tagFmt2 = 186,
        tagFmt3 = 202,
        tagFmt4 = 218,
        tagFmt5 = 234,
        tagFmt6 = 250,
        tagDateFormat = 259,
        tagDateKind = 84,
        tagPicture = 106,
        tagText = 67,
        tagLinkTitle = 339,
        tagLinkAddress = 355,
        tagCommentExtra = 371,
        tagSize = 297,   ///< undo items only: width and height
        tagCorner = 313, ///< undo items only: left and top
        tagBoundSubChart = 138,
        tagBoundBox = 154,
        tagBoundLine = 394,
        tagBoundDrawing = 410,
        tagUnbound = 284,
        tagRebind = -4, ///< undo items only: the bound object itself (null: unbound)
    };

    /// What a drawing is bound to, as its drawing style tells it.
    enum EBinding : std::int32_t {
        bindNone = -1,
        bindPage = 0,
        bindSubChart = 256,
        bindBox = 512,
        bindDrawing = 4096,
        bindAuxLine = 8192,
    };

    /// What record 322 asks a box drawing to hold.
    enum EChildKind : std::int16_t { childNone = 0, childLegend = 1, childTable = 2 };

    /// Flag bits.
    enum EFlag : std::uint16_t {
        flagHorizontalBinding = 0x000F,
        flagVerticalBinding = 0x00F0,
        flagForceShow = 0x0400,
        flagForceHide = 0x0800,
        flagLineLabelMarker = 0x4000, ///< in stored records only
    };

    /// Change masks.
    static constexpr int maskCommentChanged = 0x4000;
    static constexpr int maskLinkChanged = 0x8000;

    /// The class codes of the children a box drawing may hold.
    static constexpr int legendClassId = 4001;
    static constexpr int tableClassId = 4003;

    /// File versions at which the records changed form.
    static constexpr std::int32_t versionLineLabel = fileVersion9;
    static constexpr std::int32_t versionCommentExtra = fileVersion7;
    static constexpr std::int32_t versionBoundLines = fileVersion82;
    /// Labels written for older files lose the auto-text tags those files do not know: both
    /// below the first version, the date tag alone below the second.
    static constexpr std::int32_t versionPageTags = fileVersion6;
    static constexpr std::int32_t versionDateTag = 393714;

    // Type groups.
    static bool IsBoxKind(int type) { return type != typeLine; }
    static bool IsTextKind(int type)
    {
        return type >= typeFreeText && type <= typeLineLabel && type != typePicture;
    }
    static bool IsRichTextKind(int type)
    {
        return type == typeLabel || type == typeComment || type == typeLineLabel;
    }

    std::int16_t Type() const { return m_type; }
    std::uint16_t Flags() const { return m_flags; }
    const CDRect &Rect() const { return m_rect; }
    const QString &DateFormat() const { return m_dateFormat; }
    const QString &LinkTitle() const { return m_linkTitle; }
    const QString &LinkAddress() const { return m_linkAddress; }
    /// The format reference 1 to 6; null outside that range or when not set.
    CDataUnknown *Format(int index) const;
    /// The legend or table a box drawing holds; null when it holds none.
    CDataUnknown *Child() const { return m_child.Get(); }
    /// The same child as the engine's table or legend; null when the drawing holds none of
    /// that class.
    CDrawingTable *Table() const { return m_child ? m_table : nullptr; }
    CDrawingLegend *Legend() const { return m_child ? m_legend : nullptr; }

    bool IsForceHidden() const { return (m_flags & flagForceHide) != 0; }
    /// Moves the right and bottom edges so that the drawing has that size; an undo item of the
    /// old size when it differs.
    void SetSize(double width, double height);
    /// Moves the drawing to `rect` as two undo items (corner, then size).
    void SetRect(const CDRect &rect);
    /// Stores the extra text of a comment in an undo step of its own; a null text is empty.
    bool SetCommentExtra(const char16_t *text);
    const QString &GetCommentExtra() const { return m_commentExtra; }

    /// The object the drawing is bound to (a box, a sub-chart, an auxiliary line, a drawing or
    /// its chart's page binding); null when unbound.
    CDataUnknown *Anchor() const { return m_anchor.Get(); }
    /// The binding kind with the object the drawing style names beside it.
    EBinding BindingKind(CDataUnknown **object = nullptr) const;
    // Text services (text kinds only; other types answer false)
    /// The text style built from the drawing's font and text format alone, for the members
    /// `style` asks for (all when it asks for none).
    bool GetBaseTextStyle(CTextStyle &style);
    /// The text as the host's rich-text service builds it, with the auto-text tags filled in
    /// for `subChart`; an empty free text leaves `out` as it is. A date drawing shows the
    /// project's date of its date kind, written by the locale in its date format.
    bool GetRichText(XVariant &out, XObj *subChart);
    bool GetPlainText(XVariant &out, XObj *subChart);

    // Typed views of the property kinds, for the members each style asks for (all when it asks
    // for none); false, with no members, for a kind the drawing's type does not carry.
    bool GetDrawingStyle(CDrawingStyle &style);
    bool GetBoxStyle(CBoxStyle &style);
    bool GetBoxShadowStyle(CShadowStyle &style);
    bool GetLineStyle(CLineStyle &style);
    bool GetLineShadowStyle(CShadowStyle &style);
    bool GetTextStyle(CTextStyle &style);
    bool GetTextShadowStyle(CShadowStyle &style);
    bool GetPictureShadowStyle(CShadowStyle &style);
    bool GetImageStyle(CZtImageStyle &style);
    /// A date drawing's date format (member 0x1) as the chart library reads it.
    bool GetDateTimeStyle(CDateTimeStyle &style);
    /// The chart the drawing lies in (the first chart up its holders); null outside a chart.
    XChart *GetChart();
    /// The table or legend a box drawing holds; null when it holds none of that kind (no
    /// reference is added).
    XChDrawingTable *GetTable() const;
    XChDrawingLegend *GetLegend() const;
    /// A picture drawing's picture into `out`; false and null for any other drawing.
    bool GetPicture(XPtr<kvxpu::IPUPicture> &out) const;

    /// Reports a changed stored field to whoever draws the drawing: its holder while it lies on
    /// the page, else the object it is bound to (or that object's sub-chart).
    void NotifyDrawingChanged();

    // XDataUnknown
    int GetClassId() override;
    CDrawing *AsDrawing() override { return this; }
    /// The engine's drawing that `object` stands for, asked of the object's class; null for
    /// null and for any other class.
    static CDrawing *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsDrawing() : nullptr;
    }
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    bool GetValue(XVariant &out) override;
    void SetValue(const XVariant &value) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    void Finalize() override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    int GetPropIds(const int **ids) override;

    // XObject
    bool HasName() override { return false; }
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    void RemapRefs(XRecache &mapper) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;

private:
    /// Bit of an apply step's answer: a stored field changed and the holder hears of it.
    static constexpr int answerFieldChanged = 0x1;

    CDrawing(CDataUnknown *holder, int id);
    ~CDrawing() override;

    CDataFactory *recorder();
    bool replaying();
    /// The class code a format reference record resolves to for the current type; 0: none.
    int formatClassFor(int tag) const;
    XPtr<CDataUnknown> findInProject(int classId, int id);

    int applyType(std::int16_t type);
    int applyFlags(std::uint16_t flags);
    int applyRect(const double *values, int count);
    int applyText(const char16_t *data, int count);
    int applyString(int tag, QString &field, const char16_t *data, int count);
    int applyDateKind(std::int32_t kind);
    int applyPicture(std::int32_t id);
    int applyFormat(int tag, std::int32_t id);
    int applyChildKind(std::int16_t kind);
    void applySize(const double *values, int count);
    void applyCorner(const double *values, int count);

    void releaseFormatsLeaving(int oldType, int newType);
    /// The formats `newType` uses and `oldType` did not, from the project's drawing defaults
    /// for `newType`; nothing is recorded (undo restores what the old type held by itself).
    void takeDefaultFormatsEntering(int oldType, int newType);
    /// A new drawing's look: a box, no flags, the default rectangle and the box's formats.
    void takeAttachDefaults();
    /// Puts the drawing in the chart's list that its binding calls for: a drawing brought back
    /// by undo comes back bound before its chart takes it in as a page drawing.
    void settleInChartList();
    void recordOldValue();
    void resetValueFor(int type);

    // DrawingText.cpp
    XRichText *richTextService();
    bool builtText(XVariant &out, XObj *subChart, bool rich);
    /// A date drawing's date, the project's date of its date kind written by the locale in the
    /// drawing's date format; empty when the project keeps no such date.
    QString writtenDate();
    /// Brings the font and text format in line with the look of the text's first character.
    void alignFormatsWithText();
    /// The text written for a file version: a label loses the auto-text tags it cannot keep.
    QString textForVersion(std::int32_t version);
    /// The sub-chart a label's auto-text tags are filled in for.
    XObj *tagSubChart();

    // DrawingProps.cpp, DrawingFormatKinds.cpp
    bool servesKind(int kind);
    bool fillFormatKind(XProperty *property, bool mode);
    void applyFormatKind(XProperty *property);
    bool fillLineLabel(XProperty *property);
    void applyLineLabel(XProperty *property);
    bool fillImage(XProperty *property);
    /// The picture's own size in inches, for a picture drawing whose picture can tell it;
    /// false (and 0 by 0) otherwise.
    bool pictureNaturalSize(double &cx, double &cy);
    /// The rectangle the drawing style reports: a picture whose format keeps its proportions
    /// reports them, with the area and top-left corner of the stored rectangle.
    CDRect reportedRect();
    void applyImage(XProperty *property);

    // DrawingBinding.cpp
    int applyBinding(int tag, const void *data);
    int applyBindingObject(CDataUnknown *object);
    bool canBindTo(CDataUnknown *object) const;
    void rebind(CDataUnknown *removed, CDataUnknown *bound, bool wasPage);
    XPtr<CDataUnknown> unbindForRecord();
    CDataUnknown *newBinding(int tag, std::int32_t id, CDataUnknown *removed);
    CDataUnknown *boxForBinding(std::int32_t id, CDataUnknown *subChart);
    void bindTo(CDataUnknown *object);
    void dropAnchorQuietly();
    void writeBinding(XAction &action, std::int32_t version);
    void fillBindingStyle(CDrawingStyle &style);
    void applyBindingStyle(const CDrawingStyle &style);
    CDataUnknown *pageBinding() const;
    std::int32_t subChartRecordId(CDataUnknown *subChart) const;

    std::int16_t m_type = typeNone;
    std::uint16_t m_flags = 0;
    CDRect m_rect;
    XVariant m_value; ///< text or date kind
    XPtr<CDataUnknown> m_picture;
    XPtr<CDataUnknown> m_child;  ///< the legend or table of a box drawing
    CDrawingTable *m_table = nullptr;   ///< m_child when it is a table (held by m_child)
    CDrawingLegend *m_legend = nullptr; ///< m_child when it is a legend (held by m_child)
    XPtr<CDataUnknown> m_anchor; ///< the bound object; it lists this drawing when it can
    std::array<XPtr<CDataUnknown>, 6> m_fmt;
    QString m_dateFormat;
    QString m_linkTitle;
    QString m_linkAddress;
    QString m_commentExtra;
};

} // namespace kvx
