#pragma once

// The resolved format objects: each distinct value of a fixed set of style members is kept
// once per project and model objects refer to it by id. A format object takes its value from
// a property (SetValue), fills a property with it (GetValue), matches a property (IsEqual)
// and is stored as tagged records. Its value never changes once it is shared; a model object
// whose look changes interns the new value.
//
// Values that could never equal themselves (a NaN length, a height without a negation, an
// out-of-range code) are normalised when they are taken or read, so that interning the same
// value again finds the object instead of making another one.

#include <cstddef>
#include <cstdint>

#include <QString>

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XAction.h"

namespace kvx {

class XProperty;

/// Files written for this version or earlier have no word-wrap record in a text format.
inline constexpr int textWordWrapVersion = 458993;

/// The error a format object reports to its project when a property cannot give it a value.
inline constexpr int formatTakeError = -4;

// The common part of the format objects of this folder: the error report of a failed take.
class CFormatObject : public CDataCached
{
protected:
    CFormatObject(CDataUnknown *holder, int id)
        : CDataCached(holder, id)
    {}
    /// Tells the project that a take failed; the project keeps the first error.
    void reportTakeError();
    /// The version the writer of `action` writes.
    static int versionOf(XAction &action);
};

/// The face and character set of a font (text style members 0x1 and 0x40).
class CLogFont final : public CFormatObject
{
public:
    class Creator;
    static constexpr int faceLimit = 32;
    static constexpr std::int32_t Covered = 0x41;

    /// Whether `property` is a text style defining both covered members.
    static bool CanTake(const XProperty *property);
    /// The hash of a text style's covered members, equal to that of the matching object.
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciLogFont; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    QString m_face;
    std::uint8_t m_charSet = 0;

private:
    using CFormatObject::CFormatObject;
};

/// The size, weight, effects and colour of a text (text style members 0x3BE).
class CTextFmt final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0x3be;
    enum : std::uint16_t {
        effItalic = 0x100,
        effUnderline = 0x200,
        effStrikeOut = 0x400,
        effWordWrap = 0x800,
    };

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciTextFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::int32_t m_height = 0; ///< always zero or negative
    std::int32_t m_weight = 0;
    std::uint32_t m_color = 0;
    std::uint16_t m_effects = 0;
    std::uint8_t m_wordWrap = 0;

private:
    using CFormatObject::CFormatObject;
};

/// A line: pattern, direction code, colour and width (line style members 0xF).
class CLineFmt final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0xf;
    static constexpr std::int32_t noLinePattern = 5;
    static constexpr double noLineWidth = 1.0 / 72;

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciLineFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::int32_t m_pattern = 0;
    std::uint32_t m_color = 0;
    double m_width = 0.0;
    std::int8_t m_direction = 0;

private:
    using CFormatObject::CFormatObject;
};

/// One arrow head of a line style: its start arrow when member 0x10 is defined, else its end
/// arrow (member 0x20).
class CArrowFmt final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0x30;

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciArrowFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::uint8_t m_kind = 0;
    double m_height = 0.0;
    double m_length = 0.0;
    double m_offset = 0.0;

private:
    using CFormatObject::CFormatObject;
};

/// A shadow (every member of a shadow style).
class CShadow final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0x3f;
    static constexpr double defaultOffset = 1.0 / 18;
    static constexpr std::uint32_t defaultHighlight = 0xffffff;

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciShadow; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    std::uint8_t m_style = 0;
    std::uint8_t m_direction = 0;
    std::uint32_t m_color = 0;
    std::uint32_t m_highlight = defaultHighlight;
    double m_offsetX = defaultOffset;
    double m_offsetY = defaultOffset;

private:
    using CFormatObject::CFormatObject;
    void resetToNoShadow();
};

/// The four spacings of a branch (spacing style members 0xF).
class CSpacingFmt final : public CFormatObject
{
public:
    class Creator;
    static constexpr std::int32_t Covered = 0xf;

    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciSpacingFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;

    double m_top = 0.0;
    double m_bottom = 0.0;
    double m_horizontal = 0.0;
    double m_vertical = 0.0;

private:
    using CFormatObject::CFormatObject;
};

/// Finds the format object of class `classId` whose value equals `property`, or makes and
/// attaches one. A property that cannot give the class a value (another style class, a
/// covered member missing) makes nothing: the project is told error -4 and the answer is null.
/// Null as well for a class this folder does not know or the project does not cache.
XPtr<CDataCached> InternFormat(CDataHolder &project, XProperty &property, int classId);
/// The same answering the object's id, -1 for none.
int InternFormatId(CDataHolder &project, XProperty &property, int classId);

} // namespace kvx
