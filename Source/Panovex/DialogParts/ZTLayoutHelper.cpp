#include "Panovex/DialogParts/ZTLayoutHelper.h"

#include "Panovex/Resources/DialogUnits.h"

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

namespace kvx::nmZTUI {

namespace {

constexpr bool kHeight = true;
constexpr bool kWidth = false;

} // namespace

CZTLayoutHelper &CZTLayoutHelper::GetInstance()
{
    static CZTLayoutHelper instance;
    return instance;
}

CZTLayoutHelper::CZTLayoutHelper()
    : m_standards{{{14, -1, kHeight},
                   {50, -1, kWidth},
                   {10, -1, kHeight},
                   {10, -1, kHeight},
                   {10, -1, kHeight},
                   {14, -1, kHeight},
                   {8, -1, kHeight},
                   {7, -1, kHeight},
                   {7, -1, kWidth},
                   {4, -1, kWidth},
                   {4, -1, kHeight},
                   {11, -1, kHeight},
                   {7, -1, kHeight},
                   {9, -1, kWidth},
                   {2, -1, kWidth},
                   {2, -1, kHeight}}}
{
}

int CZTLayoutHelper::GetInDLUs(ELayoutStandarts standard) const
{
    if (standard < 0 || standard >= kCount)
        return -1;
    return m_standards[std::size_t(standard)].dialogUnits;
}

bool CZTLayoutHelper::IsVertical(ELayoutStandarts standard) const
{
    return standard >= 0 && standard < kCount && m_standards[std::size_t(standard)].vertical;
}

int CZTLayoutHelper::GetInPixels(ELayoutStandarts standard, const QWidget *dialog)
{
    if (standard < 0 || standard >= kCount)
        return -1;
    Standard &entry = m_standards[std::size_t(standard)];
    if (entry.pixels == -1 && dialog) {
        const QRect units = entry.vertical ? QRect(0, 0, 0, entry.dialogUnits)
                                           : QRect(0, 0, entry.dialogUnits, 0);
        const QRect pixels = mapDialogRect(units, dialog->font());
        entry.pixels = entry.vertical ? pixels.height() : pixels.width();
    }
    return entry.pixels;
}

} // namespace kvx::nmZTUI
