#include "Panovex/ValueEntry/ScaleHolderEx.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/ValueEntry/HolderButton.h"
#include "Panovex/ValueEntry/ToolbarSink.h"
#include "Panovex/WindowUtils/CommonAtoI.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QListWidget>

#include <algorithm>
#include <climits>
#include <optional>

namespace kvx::nmZTUI::ToolBar {

namespace {

static_assert(CScaleHolderEx::kNotAScaleMessageId == kNotAMeasurementMessageId);
static_assert(CScaleHolderEx::kOutOfRangeMessageId == kNumberOutOfRangeMessageId);

const zt::platform::StringTableRegistration
    scaleHolderTexts("Panovex", {{CScaleHolderEx::kFitToWidthTextId, "Fit to Width"},
                                 {CScaleHolderEx::kFitToWindowTextId, "Fit to Window"},
                                 {CScaleHolderEx::kCustomTextId, "Custom..."}});

constexpr int scaleHolderScales[] = {400, 200, 150, 100, 75, 50, 25, 10};
struct CScaleHolderSpecial
{
    int code;
    std::uint32_t textId;
};
constexpr CScaleHolderSpecial scaleHolderSpecials[] = {
    {CScaleHolderEx::kFitToWidth, CScaleHolderEx::kFitToWidthTextId},
    {CScaleHolderEx::kFitToWindow, CScaleHolderEx::kFitToWindowTextId},
    {CScaleHolderEx::kCustom, CScaleHolderEx::kCustomTextId},
};

void scaleHolderMessage(const QString &text)
{
    zt::platform::prompter().Message(nullptr, text, QGuiApplication::applicationDisplayName(),
                                     zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
}

} // namespace

CScaleHolderEx::CScaleHolderEx(IHolderSite *site, unsigned commandId)
    : CToolbarDataHolder(site, commandId)
    , m_nScale(-1)
    , m_nMinScale(10)
    , m_nMaxScale(400)
{}

CScaleHolderEx::CScaleHolderEx()
    : CToolbarDataHolder(nullptr, 0xFFFFFFFFu)
    , m_nScale(-1)
    , m_nMinScale(10)
    , m_nMaxScale(400)
{}

CScaleHolderEx::~CScaleHolderEx() = default;

int CScaleHolderEx::GetScale(int index)
{
    return index >= 0 && index < GetScalesSize() ? scaleHolderScales[index] : 0;
}

int CScaleHolderEx::GetSpecialScaleCode(int index)
{
    return index >= 0 && index < GetSpecialScalesSize() ? scaleHolderSpecials[index].code : 0;
}

QString CScaleHolderEx::GetSpecialScaleDescription(int index)
{
    if (index < 0 || index >= GetSpecialScalesSize())
        return {};
    return panovexString(scaleHolderSpecials[index].textId);
}

int CScaleHolderEx::ToPercent(float factor)
{
    // The product is taken in single precision, as the factor is (0.755f gives 76).
    const double percent = double(factor * 100.0f) + 0.5;
    if (!(percent > double(INT_MIN)) || !(percent < double(INT_MAX)))
        return percent > 0 ? INT_MAX : INT_MIN;
    return int(percent);
}

bool CScaleHolderEx::SetScale(int percent, bool notify)
{
    if (percent > m_nMaxScale || percent < m_nMinScale || percent == m_nScale)
        return false;
    m_nScale = percent;
    if (notify)
        Redraw();
    return true;
}

void CScaleHolderEx::Update(double minimum, double maximum, double current)
{
    SetMinScale(float(minimum));
    SetMaxScale(float(maximum));
    SetScale(float(current));
}

QString CScaleHolderEx::ScaleToStr(int percent)
{
    return QStringLiteral("%1 %").arg(percent);
}

bool CScaleHolderEx::StrToScale(const QString &text, int &percent, bool showErrors)
{
    const auto fail = [showErrors] {
        if (showErrors)
            ShowError(kNotAScaleMessageId);
        return false;
    };
    QString number = text.trimmed();
    if (number.isEmpty())
        return fail();
    const qsizetype sign = number.indexOf(QLatin1Char('%'));
    if (sign >= 0) {
        if (sign == 0 || sign != number.size() - 1)
            return fail();
        number = number.left(sign).trimmed();
    }
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(number).hasMatch())
        return fail();
    bool ok = false;
    const long long value = number.toLongLong(&ok, 10);
    // A number too long for the conversion counts as the largest one.
    const long long read = ok ? value : (number.startsWith(QLatin1Char('-')) ? -1 : INT_MAX);
    if (read <= 0)
        return fail();
    percent = int(std::min<long long>(read, INT_MAX));
    return true;
}

bool CScaleHolderEx::VerifyScale(int percent, bool showErrors) const
{
    if (percent >= m_nMinScale && percent <= m_nMaxScale)
        return true;
    if (showErrors)
        ShowError(kOutOfRangeMessageId, m_nMinScale, m_nMaxScale);
    return false;
}

void CScaleHolderEx::ShowError(std::uint32_t textId)
{
    scaleHolderMessage(panovexString(textId));
}

void CScaleHolderEx::ShowError(std::uint32_t textId, int first, int second)
{
    QString text = panovexString(textId);
    qsizetype from = 0;
    for (int number : {first, second}) {
        const qsizetype at = text.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        const QString digits = QString::number(number);
        text.replace(at, 2, digits);
        from = at + digits.size();
    }
    scaleHolderMessage(text);
}

QString CScaleHolderEx::GetStringValue() const
{
    return ScaleToStr(m_nScale);
}

void CScaleHolderEx::FillToolbarListBox(QListWidget *list)
{
    if (!list)
        return;
    list->clear();
    for (int scale : scaleHolderScales) {
        auto *item = new QListWidgetItem(ScaleToStr(scale), list);
        item->setData(kItemDataRole, scale);
    }
    for (int index = 0; index < GetSpecialScalesSize(); ++index) {
        auto *item = new QListWidgetItem(GetSpecialScaleDescription(index), list);
        item->setData(kItemDataRole, scaleHolderSpecials[index].code);
    }
    SelectEntry(list, GetStringValue());
}

bool CScaleHolderEx::OnTextFieldTextSet(IToolbarSink *sink, const QString &text)
{
    int percent = 0;
    if (!StrToScale(text, percent, true) || !VerifyScale(percent, true))
        return false;
    if (sink)
        sink->OnToolbarValue(unsigned(percent), m_nCmdID);
    return true;
}

bool CScaleHolderEx::OnListBoxSelEndOK(IToolbarSink *sink, QListWidget &list)
{
    int data = 0;
    if (SelectedItemData(list, data) && sink)
        sink->OnToolbarValue(unsigned(data), m_nCmdID);
    return true;
}

bool CScaleHolderEx::GetListSize(const CHolderButton *button, QSize &size)
{
    static std::optional<QSize> computed;
    if (!button)
        return false;
    if (!computed) {
        const QFontMetrics metrics(button->barFont);
        const QSize width = metrics.size(Qt::TextSingleLine, panovexString(kFitToWidthTextId));
        const QSize window = metrics.size(Qt::TextSingleLine, panovexString(kFitToWindowTextId));
        computed = QSize(std::max(width.width(), window.width()) + 4,
                         (width.height() + 2) * (GetScalesSize() + GetSpecialScalesSize()));
    }
    size = *computed;
    if (button->textField)
        size.setWidth(std::max(size.width(), button->dropDownWidth));
    return true;
}

} // namespace kvx::nmZTUI::ToolBar
