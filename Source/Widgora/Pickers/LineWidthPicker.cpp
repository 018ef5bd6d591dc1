#include "Widgora/Pickers/LineWidthPicker.h"

#include "Platform/Prompter/Prompter.h"
#include "Widgora/Pickers/LnWdDlg.h"
#include "Widgora/Pickers/StyleTables.h"
#include "Widgora/Pickers/ValueListPopup.h"

#include <QtGui/QPainter>

#include <cmath>
#include <vector>

namespace kvx {

using namespace nmZTUI::Popup;

CXLineWidthPicker::CXLineWidthPicker(QWidget *parent)
    : CZTBasePicker(parent)
{}

CXLineWidthPicker::~CXLineWidthPicker() = default;

unsigned CXLineWidthPicker::GetStringID() const
{
    return CStyleTables::WidthRow(m_width).string;
}

unsigned CXLineWidthPicker::GetIconID() const
{
    return CStyleTables::WidthRow(m_width).icon;
}

CValueListPopup *CXLineWidthPicker::OpenPopup() const
{
    for (QObject *child : children())
        if (auto *popup = dynamic_cast<CValueListPopup *>(child); popup && popup->isVisible())
            return popup;
    return nullptr;
}

void CXLineWidthPicker::SetWidth(double width)
{
    m_width = width;
    handleSelEndOK(std::uintptr_t(std::trunc(width)));
}

void CXLineWidthPicker::SetCustomWidth(double width)
{
    m_width = width;
    CLnWdDlg dialog(width, this);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted) {
        setActive(false);
        update();
        return;
    }
    m_width = dialog.getLnVal();
    handleSelEndOK(std::uintptr_t(std::trunc(m_width)));
}

void CXLineWidthPicker::doPopup(const QRect &windowRect)
{
    const auto table = CStyleTables::LineWidths();
    std::vector<SStyleRow> rows(table.begin(), table.end());
    const SStyleRow &current = CStyleTables::WidthRow(m_width);
    const int currentRow = int(&current - table.data());
    auto *popup = new CValueListPopup(rows, currentRow, this);
    popup->Chosen = [this, rows](int row) {
        const SStyleRow &chosen = rows[std::size_t(row)];
        if (chosen.value < 0)
            SetCustomWidth(m_width);
        else
            SetWidth(double(chosen.value) / 144.0);
    };
    popup->Cancelled = [this] { handleSelEndCancel(std::uintptr_t(std::trunc(m_width))); };
    popup->Popup(windowRect.bottomLeft() + QPoint(0, 1), windowRect.width());
}

void CXLineWidthPicker::drawBkgnd(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, palette().color(isEnabled() ? QPalette::Base : QPalette::Button));
}

void DDX_LineWidth(bool save, CXLineWidthPicker &picker, double &value)
{
    if (save)
        value = picker.getLineWidth();
    else
        picker.setLineWidth(value);
}

} // namespace kvx
