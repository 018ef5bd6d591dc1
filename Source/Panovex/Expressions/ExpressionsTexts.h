#pragma once
// The texts of the expressions warning and the constants dialog, in the library's string
// table.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

struct ExpressionsTexts
{
    static constexpr std::uint32_t kItemName = 12113;
    static constexpr std::uint32_t kGroup = 12128;
    static constexpr std::uint32_t kReport = 12133;
    static constexpr std::uint32_t kFormattingGroup = 12127;
    static constexpr std::uint32_t kChartRule = 12264;
    static constexpr std::uint32_t kSubcharting = 12265;
    static constexpr std::uint32_t kFormulaField = 13105;
    static constexpr std::uint32_t kWillBeDeleted = 12134;
    static constexpr std::uint32_t kWillBeDeletedFrom = 12135;
    static constexpr std::uint32_t kConstantNameEmpty = 12429;
    static constexpr std::uint32_t kUnnamedConstant = 12430;
    static constexpr std::uint32_t kNameColumn = 12431;
    static constexpr std::uint32_t kTypeColumn = 12432;
    static constexpr std::uint32_t kValueColumn = 12433;
    static constexpr std::uint32_t kInvalidNumber = 12434;
    static constexpr std::uint32_t kInvalidDate = 12435;
    static constexpr std::uint32_t kDeleteConstant = 12436;
    static constexpr std::uint32_t kUniqueName = 12438;
    static constexpr std::uint32_t kCorrectName = 12440;
    // The dialogs' own labels.
    static constexpr std::uint32_t kWarningCaption = 45510;
    static constexpr std::uint32_t kInfluenced = 45511;
    static constexpr std::uint32_t kContinue = 45512;
    static constexpr std::uint32_t kDefineConstants = 45513;
    static constexpr std::uint32_t kAdd = 45514;
    static constexpr std::uint32_t kDelete = 45515;
    static constexpr std::uint32_t kTextType = 45516;
    static constexpr std::uint32_t kDateType = 45517;
    static constexpr std::uint32_t kNumberType = 45518;
    static constexpr std::uint32_t kPercentageType = 45519;
    static constexpr std::uint32_t kConstantsStep = 45520;

    static QString Text(std::uint32_t id);
};

} // namespace kvx
