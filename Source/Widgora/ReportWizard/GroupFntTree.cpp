#include "Widgora/ReportWizard/GroupFntTree.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Tessarin/Services/FontEnumerator.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/ReportWizard/ReportFields.h"
#include "Widgora/Texts/ReportFormatTexts.h"
#include "Widgora/Texts/ReportWizardTexts.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <algorithm>

namespace kvx {

namespace {

QString groupFntText(std::uint32_t id)
{
    return nmReportFormatText::reportFormatString(id);
}

constexpr int kFontTreeStyleRole = Qt::UserRole;
constexpr int kFontTreeImageRole = Qt::UserRole + 1;

/// One 16 by 16 picture on white, white taken as transparent.
QIcon fontTreePicture(int kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QColor ink(0, 0, 128);
        painter.setPen(QPen(ink, 1));
        switch (kind) {
        case CGroupFntTree::imgSum: { // a sum sign
            const QPoint sigma[] = {{12, 3}, {4, 3}, {9, 8}, {4, 13}, {12, 13}};
            painter.drawPolyline(sigma, 5);
            break;
        }
        case CGroupFntTree::imgGroup: // two people
            painter.setBrush(ink);
            painter.drawEllipse(QRect(2, 3, 4, 4));
            painter.drawEllipse(QRect(9, 3, 4, 4));
            painter.drawRect(QRect(1, 9, 6, 5));
            painter.drawRect(QRect(8, 9, 6, 5));
            break;
        case CGroupFntTree::imgTitle: { // "TITLE"
            QFont font;
            font.setPixelSize(6);
            font.setBold(true);
            painter.setFont(font);
            painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("TITLE"));
            break;
        }
        case CGroupFntTree::imgColumn: // lines of text
            for (int y = 3; y <= 13; y += 3)
                painter.drawLine(2, y, 13, y);
            break;
        default: // a dot
            painter.setBrush(ink);
            painter.drawEllipse(QRect(5, 5, 5, 5));
            break;
        }
    }
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    return QIcon(pixmap);
}

QString fontTreePartName(const CRepGroupWrap &group)
{
    return group.m_field
               ? nmReportFields::FieldName(group.m_field.Get())
               : nmReportWizardText::reportWizardString(nmReportWizardText::kRelationship);
}

} // namespace

CGroupFntTree::CGroupFntTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QString::number(kControlId));
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

CGroupFntTree::~CGroupFntTree() = default;

CTextStyle *CGroupFntTree::StyleOf(const QTreeWidgetItem *item)
{
    return item
               ? reinterpret_cast<CTextStyle *>(item->data(0, kFontTreeStyleRole).value<quintptr>())
               : nullptr;
}

CGroupFntTree::EImage CGroupFntTree::ImageOf(const QTreeWidgetItem *item)
{
    return item ? EImage(item->data(0, kFontTreeImageRole).toInt()) : imgSection;
}

QFont CGroupFntTree::DrawnFont(const CTextStyle &style, const QString &text)
{
    zt::platform::LogFontW face = style.m_font;
    CFontEnumerator::CorrectLogfont(text, face);
    QFont font(CFontEnumerator::FaceGet(face));
    font.setPointSize(kDrawnPoints);
    if (face.lfWeight > 0)
        font.setWeight(QFont::Weight(std::clamp(int(face.lfWeight), 1, 1000)));
    font.setItalic(face.lfItalic != 0);
    font.setUnderline(face.lfUnderline != 0);
    font.setStrikeOut(face.lfStrikeOut != 0);
    return font;
}

void CGroupFntTree::ApplyLook(QTreeWidgetItem *item)
{
    const CTextStyle *style = StyleOf(item);
    if (!style) {
        item->setData(0, Qt::FontRole, QVariant());
        item->setData(0, Qt::ForegroundRole, QVariant());
        return;
    }
    item->setFont(0, DrawnFont(*style, item->text(0)));
    // The view draws a selected item in the selection's colours, every other in the part's.
    item->setForeground(0, QBrush(nmZTUI::Popup::qColorOf(style->m_color & 0xFFFFFFu)));
}

QTreeWidgetItem *CGroupFntTree::AddItem(QTreeWidgetItem *parent, int at, const QString &text,
                                        EImage image, CTextStyle *style)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setIcon(0, m_images[std::size_t(image)]);
    item->setData(0, kFontTreeStyleRole, QVariant::fromValue(quintptr(style)));
    item->setData(0, kFontTreeImageRole, int(image));
    ApplyLook(item);
    if (!parent) {
        addTopLevelItem(item);
        return item;
    }
    if (at < 0)
        parent->addChild(item);
    else
        parent->insertChild(at, item);
    return item;
}

void CGroupFntTree::AddSummaries(QTreeWidgetItem *parent, CRepGroupWrap &group)
{
    for (int kind = stMaximum; kind >= stTotals; --kind) {
        CRepSumWrap &summary = group.m_summaries[std::size_t(kind)];
        if (!summary.m_fields.empty())
            AddItem(parent, 0, CReportWrap::GetSumNameStr(ESummaryType(kind)), imgSum,
                    &summary.m_font);
    }
}

void CGroupFntTree::FillTree(CReportWrap &report)
{
    if (m_images[0].isNull())
        for (int kind = 0; kind < int(m_images.size()); ++kind)
            m_images[std::size_t(kind)] = fontTreePicture(kind);
    setUpdatesEnabled(false);
    clear();
    report.FillDefaultFonts();

    AddItem(nullptr, -1, groupFntText(nmReportFormatText::kHeader), imgTitle, &report.m_headerFont);
    QTreeWidgetItem *section = AddItem(
        nullptr, -1, groupFntText(nmReportFormatText::kGroupingSection), imgSection, nullptr);
    if (report.m_totals)
        AddSummaries(section, *report.m_totals);
    QTreeWidgetItem *level = section;
    bool countColumn = false;
    for (const XPtr<CRepGroupWrap> &group : report.m_groups) {
        if (!group)
            continue;
        QTreeWidgetItem *item =
            AddItem(level, 0, fontTreePartName(*group), imgGroup, &group->m_font);
        level->setExpanded(true);
        AddSummaries(item, *group);
        countColumn = countColumn || group->m_groupType == 2;
        level = item;
    }
    if (countColumn)
        AddItem(section, -1, groupFntText(nmReportFormatText::kCountColumn), imgSum,
                &report.m_countFont);
    if (report.m_totals && report.m_totals->m_groupType == 2)
        AddItem(section, -1, groupFntText(nmReportFormatText::kTotalCountRow), imgSum,
                &report.m_totalCountFont);
    level->setExpanded(true);

    QTreeWidgetItem *columns = AddItem(nullptr, -1, groupFntText(nmReportFormatText::kColumns),
                                       imgSection, &report.m_columnFont);
    for (CRepSelWrap &column : report.m_selected)
        AddItem(columns, -1,
                column.m_field
                    ? nmReportFields::FieldName(column.m_field.Get())
                    : nmReportWizardText::reportWizardString(nmReportWizardText::kRelationship),
                imgColumn, &column.m_font);
    columns->setExpanded(true);
    setUpdatesEnabled(true);
}

void CGroupFntTree::ReinsertItem(QTreeWidgetItem *item)
{
    if (!item)
        return;
    ApplyLook(item);
    // The row takes the height of its new font.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

} // namespace kvx
