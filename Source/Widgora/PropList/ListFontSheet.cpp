#include "Widgora/PropList/ListFontSheet.h"

#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFontDialog>

#include <cstdlib>

namespace kvx {
namespace {

constexpr std::int32_t kFontMembers = CTextStyle::mFaceName | CTextStyle::mHeight |
                                      CTextStyle::mWeight | CTextStyle::mItalic |
                                      CTextStyle::mUnderline | CTextStyle::mStrikeOut;

QFont fontOf(const CTextStyle &style)
{
    QFont font = QApplication::font();
    if ((style.m_members & CTextStyle::mFaceName) && !style.FaceName().isEmpty())
        font.setFamily(style.FaceName());
    if ((style.m_members & CTextStyle::mHeight) && style.m_font.lfHeight != 0)
        font.setPointSize(std::abs(style.m_font.lfHeight));
    if (style.m_members & CTextStyle::mWeight)
        font.setBold(style.m_font.lfWeight >= 700);
    if (style.m_members & CTextStyle::mItalic)
        font.setItalic(style.m_font.lfItalic != 0);
    if (style.m_members & CTextStyle::mUnderline)
        font.setUnderline(style.m_font.lfUnderline != 0);
    if (style.m_members & CTextStyle::mStrikeOut)
        font.setStrikeOut(style.m_font.lfStrikeOut != 0);
    return font;
}

/// The members in which `chosen` differs from `before`, their values written into `style`.
std::int32_t writeChanges(const QFont &before, const QFont &chosen, CTextStyle &style)
{
    std::int32_t changed = 0;
    if (chosen.family() != before.family()) {
        style.SetFaceName(chosen.family());
        changed |= CTextStyle::mFaceName;
    }
    if (chosen.pointSize() > 0 && chosen.pointSize() != before.pointSize()) {
        style.m_font.lfHeight = -chosen.pointSize();
        changed |= CTextStyle::mHeight;
    }
    if (chosen.bold() != before.bold()) {
        style.m_font.lfWeight = chosen.bold() ? 700 : 400;
        changed |= CTextStyle::mWeight;
    }
    if (chosen.italic() != before.italic()) {
        style.m_font.lfItalic = chosen.italic() ? 1 : 0;
        changed |= CTextStyle::mItalic;
    }
    if (chosen.underline() != before.underline()) {
        style.m_font.lfUnderline = chosen.underline() ? 1 : 0;
        changed |= CTextStyle::mUnderline;
    }
    if (chosen.strikeOut() != before.strikeOut()) {
        style.m_font.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
        changed |= CTextStyle::mStrikeOut;
    }
    return changed & kFontMembers;
}

} // namespace

int CListFontSheet::Run(CStdPropList &list, QWidget *parent, const QString &caption)
{
    auto *style = dynamic_cast<CTextStyle *>(list.Find(xpTextStyle));
    if (!style)
        return 0;
    QFontDialog sheet(fontOf(*style), parent);
    sheet.setWindowTitle(caption);
    sheet.setObjectName(QLatin1String(kObjectName));
    // What the sheet shows at its start (the desktop may show a stand-in face).
    QFont shown = sheet.currentFont();
    const auto change = [&list, style, &shown](const QFont &chosen) {
        const std::int32_t held = style->m_members;
        const std::int32_t changed = writeChanges(shown, chosen, *style);
        shown = chosen;
        if (changed == 0)
            return;
        // The sink hears only what changed; the list keeps every member set so far.
        style->m_members = changed;
        if (IXPropEvent *event = list.GetEvent())
            event->ApplyPropList(&list);
        style->m_members = held | changed;
    };
    QObject::connect(&sheet, &QFontDialog::currentFontChanged, &sheet, change);
    if (zt::platform::prompter().RunModal(&sheet) != QDialog::Accepted)
        return 0;
    change(sheet.selectedFont());
    return 1;
}

} // namespace kvx
