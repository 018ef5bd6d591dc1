#pragma once

// Small helpers that the project's constants, criteria and expression groups share: the
// factory as its recording front, the undo replay test, the target version of a write and
// the texts the built-in objects are named with.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ModelServices.h"
#include "Smorvale/Model/XAction.h"

#include <QString>

#include <cstdint>
#include <new>

class CExpression;

namespace kvx {

class CDataFactory;
class CTextStyle;
class XRichText;

namespace annot {

/// File versions at which records of these classes appeared or changed form.
inline constexpr std::int32_t versionConstantFlag = fileVersion9;
inline constexpr std::int32_t versionGroupOwnsCriteria = fileVersion7;
inline constexpr std::int32_t versionExpression600 = fileVersion6;
inline constexpr std::int32_t versionCurrent = currentFileVersion;

/// The text of a stored text record: `count` code units when positive, else up to the
/// terminator; a null text is empty.
QString RecordText(const char16_t *data, int count);
/// The file version the action writes.
std::int32_t TargetVersion(XAction &action);
/// The object's 64-bit key: the class scope in the high half, the id in the low half.
std::int64_t KeyOf(int scope, int id);

/// The auto-text tags of rich texts that older files do not know.
inline constexpr int pageAutoTextTag = 15;
inline constexpr int dateAutoTextTag = 16;
/// `text` (rich) loaded into `service` over `base`, with the date tag and, when `withPageTag`
/// is set, the page tag replaced by their values for `subChart`; `text` as it stands when the
/// service cannot load it or it holds neither tag.
QString TextWithoutAutoTags(XRichText &service, CTextStyle &base, const QString &text,
                            XObj *subChart, bool withPageTag);

/// The engine's texts by id, in the language of the user interface.
enum EEngineText : std::uint32_t {
    textAllBoxes = 7035,      ///< the name of the built-in criterion
    textFirstSubChart = 7041, ///< the name of a new chart's first sub-chart
    textToday = 7042,         ///< the name of the built-in constant
};
/// The engine's table (Model/EngineStrings.h) holds these texts.
QString EngineText(EEngineText id);

/// The typed style getters: a property of the style's kind with the members `style` asks for
/// (0: all) is filled by the object and copied into `style`; on failure `style` defines
/// nothing and the answer is false.
template <class Prop, class Style> bool FillTypedStyle(CDataUnknown &object, Style &style)
{
    XPtr<Prop> property;
    property.Assign(new (std::nothrow) Prop());
    if (property) {
        property->m_members = style.m_members;
        if (object.GetProp(property.Get(), false)) {
            style.AssignMembers(*property);
            return true;
        }
    }
    style.m_members = 0;
    return false;
}

/// An expression's record, produced when the writer asks for it, in the stored form that
/// the writer's file version reads.
class ExpressionRecordSource final : public XOnDmnd
{
public:
    ExpressionRecordSource(int tag, const CExpression *expression)
        : m_tag(tag)
        , m_expression(expression)
    {}
    void Deliver(XAction &action) override;

private:
    int m_tag;
    const CExpression *m_expression;
};

} // namespace annot
} // namespace kvx
