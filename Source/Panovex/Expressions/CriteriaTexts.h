#pragma once
// The texts of the criteria editor, in the library's string table. The messages that the
// criteria text parser also shows (a name that names nothing, a type mismatch, a wrong
// expression) are the parser's own texts.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

struct CriteriaTexts
{
    static constexpr std::uint32_t kEqualTo = 12845;
    static constexpr std::uint32_t kNotEqualTo = 12846;
    static constexpr std::uint32_t kGreaterThan = 12847;
    static constexpr std::uint32_t kGreaterOrEqual = 12849;
    static constexpr std::uint32_t kLessOrEqual = 12850;
    static constexpr std::uint32_t kLessThan = 12851;
    static constexpr std::uint32_t kLike = 13106;
    static constexpr std::uint32_t kNotLike = 13107;
    static constexpr std::uint32_t kContains = 12059;
    static constexpr std::uint32_t kIsHidden = 12213;
    static constexpr std::uint32_t kIsNotHidden = 12214;
    static constexpr std::uint32_t kIsEmpty = 12238;
    static constexpr std::uint32_t kIsNotEmpty = 12239;
    static constexpr std::uint32_t kAnyField = 12075;
    static constexpr std::uint32_t kOr = 12074;
    static constexpr std::uint32_t kAnd = 12073;
    static constexpr std::uint32_t kChart = 12170;
    static constexpr std::uint32_t kSubChart = 12126;
    static constexpr std::uint32_t kTranslate = 12120;
    static constexpr std::uint32_t kTextFieldOnly = 12151;
    static constexpr std::uint32_t kEnterNumber = 12152;
    static constexpr std::uint32_t kEnterDate = 12159;
    static constexpr std::uint32_t kEnterLevels = 12171;
    // Numbers the library's table already gives to other texts: ids of the editor's block.
    static constexpr std::uint32_t kInternalError = 48000;
    static constexpr std::uint32_t kSelectExistingField = 48001;
    // The form's labels.
    static constexpr std::uint32_t kMatchCase = 48010;
    static constexpr std::uint32_t kMatchWholeWord = 48011;
    static constexpr std::uint32_t kByWizard = 48012;
    static constexpr std::uint32_t kManually = 48013;
    static constexpr std::uint32_t kCriteriaLabel = 48014;
    static constexpr std::uint32_t kLimitTo = 48015;
    static constexpr std::uint32_t kLevelLabel = 48016;
    static constexpr std::uint32_t kLevelHint = 48017;
    static constexpr std::uint32_t kConstants = 48018;
    static constexpr std::uint32_t kAndOrLabel = 48019;
    static constexpr std::uint32_t kFieldLabel = 48020;
    static constexpr std::uint32_t kComparisonLabel = 48021;
    static constexpr std::uint32_t kContentsLabel = 48022;
    static constexpr std::uint32_t kCaption = 48023;

    static QString Text(std::uint32_t id);
};

} // namespace kvx
