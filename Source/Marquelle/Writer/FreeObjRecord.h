#pragma once
// ZT4_WRITE::ChCopFreeObjInfo and its kinds: one drawing that lies freely on the chart (a line,
// a box, a text or a picture), written at once as a "freeObject" of the hierarchy's
// "freeObjects": its rectangle, what it looks like (the line, box, text and photo records it
// names, collected into their lists as usual) and the record of the box it is anchored to. A
// drawing anchored to a box the hierarchy section wrote no element for is written without its
// anchor, so the document never names a missing position. Free objects are never collected
// into a list and never merged.

#include "Marquelle/Writer/StyleRecord.h"
#include "Smorvale/Model/XPtr.h"

#include <unordered_map>

namespace kvx {
class CDrawing;
class CSubChart;
}

namespace ZT4_WRITE {

class ChCopFreeObjInfo : public ChCop
{
public:
    /// `numbers`: the record number each written box took, by the box's identifier.
    ChCopFreeObjInfo(kvx::CDrawing *drawing, const std::unordered_map<long, int> &numbers);

    /// True for another free object of the same drawing.
    bool IsEqual(const ChCop &other) const override;
    /// Appends the "freeObject" element to `list` ("freeObjects") on its own line.
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("FreeObj_"); }
    std::size_t ExactHash() const override;

    /// The "type" word of a line running in `direction`: "horizLine" for 3 and 4, "vertLine"
    /// for 5 and 6, "diagLine" for any other.
    static QString LineTypeName(std::int32_t direction);

protected:
    /// The part of the element that depends on the kind.
    virtual bool WriteKind(ZT4::CBodyWriter &writer, _xmlNode *element) const = 0;

    kvx::CDrawing *Drawing() const { return m_drawing.Get(); }

private:
    kvx::XPtr<kvx::CDrawing> m_drawing;
    const std::unordered_map<long, int> &m_numbers;
};

class ChCopFreeObjLineInfo final : public ChCopFreeObjInfo
{
public:
    using ChCopFreeObjInfo::ChCopFreeObjInfo;

protected:
    bool WriteKind(ZT4::CBodyWriter &writer, _xmlNode *element) const override;
};

/// The kinds drawn in a box: their box look ("boxInfoRef"), then what each kind adds.
class ChCopFreeObjBoxStyleInfo : public ChCopFreeObjInfo
{
public:
    using ChCopFreeObjInfo::ChCopFreeObjInfo;

protected:
    bool WriteKind(ZT4::CBodyWriter &writer, _xmlNode *element) const override;
    virtual bool WriteBoxKind(ZT4::CBodyWriter &writer, _xmlNode *element) const = 0;
};

class ChCopFreeObjBoxInfo final : public ChCopFreeObjBoxStyleInfo
{
public:
    using ChCopFreeObjBoxStyleInfo::ChCopFreeObjBoxStyleInfo;

protected:
    bool WriteBoxKind(ZT4::CBodyWriter &writer, _xmlNode *element) const override;
};

class ChCopFreeObjTextInfo final : public ChCopFreeObjBoxStyleInfo
{
public:
    /// `subChart`: the sub-chart the text is fetched for (not owned).
    ChCopFreeObjTextInfo(kvx::CDrawing *drawing, const std::unordered_map<long, int> &numbers,
                         kvx::CSubChart *subChart)
        : ChCopFreeObjBoxStyleInfo(drawing, numbers)
        , m_subChart(subChart)
    {}

protected:
    bool WriteBoxKind(ZT4::CBodyWriter &writer, _xmlNode *element) const override;

private:
    kvx::CSubChart *m_subChart;
};

class ChCopFreeObjPictureInfo final : public ChCopFreeObjBoxStyleInfo
{
public:
    using ChCopFreeObjBoxStyleInfo::ChCopFreeObjBoxStyleInfo;

protected:
    bool WriteBoxKind(ZT4::CBodyWriter &writer, _xmlNode *element) const override;
};

} // namespace ZT4_WRITE
