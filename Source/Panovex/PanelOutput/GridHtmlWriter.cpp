#include "Panovex/PanelOutput/GridHtmlWriter.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Grid/GridWnd.h"
#include "Panovex/PanelOutput/GridTextStyleHolder.h"

#include <QtCore/QMimeData>
#include <QtCore/QRect>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace kvx {

namespace {

const char gridHtmlPrefix[] =
    "<HTML>\r\n<HEAD>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "<style>\r\n<!--table\r\ntd\r\n{padding-top:0;\r\n  padding-right:0;\r\n  padding-left:0;\r\n"
    "  color:windowtext;\r\n  font-style:normal;\r\n  text-decoration:none;\r\n  border:none;\r\n"
    "  white-space:nowrap;}\r\n";
const char gridHtmlMiddle[] = "-->\r\n</style>\r\n</HEAD>\r\n<BODY>\r\n";
const char gridHtmlSuffix[] = "</BODY>\r\n</HTML>";
const char gridHtmlHeader[] = "Version:0.9\r\nStartHTML:%04d\r\nEndHTML:%04d\r\n"
                              "StartFragment:%04d\r\nEndFragment:%04d\r\n\r\n";

/// 0x00BBGGRR as 0xRRGGBB.
unsigned gridHtmlRgb(unsigned long colour)
{
    return unsigned((colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF));
}

/// A face name as one CSS string: quoted, without the characters that would end the string,
/// the declaration or the style sheet.
QByteArray gridHtmlFace(const CTextStyle &style)
{
    QString face = QString::fromUtf16(style.m_font.lfFaceName,
                                      std::find(std::begin(style.m_font.lfFaceName),
                                                std::end(style.m_font.lfFaceName), u'\0') -
                                          std::begin(style.m_font.lfFaceName));
    face.removeIf([](QChar c) {
        return c == u'"' || c == u'\'' || c == u';' || c == u'{' || c == u'}' || c == u'<' ||
               c == u'>' || c == u'\\' || c.category() == QChar::Other_Control;
    });
    return "\"" + face.toUtf8() + "\"";
}

QByteArray gridHtmlClass(const QByteArray &name, const CTextStyle &style)
{
    QByteArray out = "." + name + "\r\n{\r\n";
    const std::int32_t present = style.m_members;
    const zt::platform::LogFontW &font = style.m_font;
    if (present & CTextStyle::mFaceName)
        out += " font-family:" + gridHtmlFace(style) + ";\r\n";
    if (present & CTextStyle::mHeight)
        out += QByteArray(" font-size:") + QByteArray::number(std::abs(font.lfHeight)) + "pt;\r\n";
    if (present & CTextStyle::mWeight)
        out += QByteArray(" font-weight:") + QByteArray::number(font.lfWeight) + ";\r\n";
    if (present & CTextStyle::mItalic)
        out += font.lfItalic ? " font-style:italic;\r\n" : " font-style:normal;\r\n";
    if (present & CTextStyle::mUnderline)
        out += font.lfUnderline
                   ? " text-decoration:underline;\r\n text-underline-style:single;\r\n"
                   : " text-decoration:none;\r\n";
    if (present & CTextStyle::mAlignment) {
        const int horizontal = style.m_alignment & CTextStyle::alignHorzMask;
        const int vertical = style.m_alignment & CTextStyle::alignVertMask;
        out += horizontal == CTextStyle::alignCenter  ? " text-align:center;\r\n"
               : horizontal == CTextStyle::alignRight ? " text-align:right;\r\n"
                                                       : " text-align:left;\r\n";
        out += vertical == CTextStyle::alignBottom   ? " vertical-align:bottom;\r\n"
               : vertical == CTextStyle::alignMiddle ? " vertical-align:middle;\r\n"
                                                      : " vertical-align:top;\r\n";
    }
    if (present & CTextStyle::mColor)
        out += QByteArray(" color:#") +
               QByteArray::number(gridHtmlRgb(style.m_color), 16).toUpper().rightJustified(6, '0') +
               ";\r\n";
    if (present & CTextStyle::mWordWrap)
        out += style.m_wordWrap ? " white-space:normal;\r\n" : " white-space:nowrap;\r\n";
    return out + "}\r\n";
}

} // namespace

class CGridHtmlWriter::CRowContext
{
public:
    bool withHeader = false;
    bool withText = false;
    int classCounter = 1;
    std::map<CTextStyle *, QByteArray> classes;
};

CGridHtmlWriter::CGridHtmlWriter(CZTGridWnd *grid, IGridTextStyleHolder *styles)
    : m_grid(grid)
    , m_styles(styles)
{
    if (m_grid && m_styles) {
        m_firstRow = 1;
        m_lastRow = m_grid->GetRowCount();
        m_firstColumn = 1;
        m_lastColumn = m_grid->GetColCount();
    }
}

bool CGridHtmlWriter::SelectionToRange()
{
    if (!m_grid || !m_styles)
        return false;
    const std::vector<QRect> areas = m_grid->SelectionAreas();
    if (areas.empty())
        return false;
    const QRect area = areas.front().normalized();
    if (area.width() <= 1 && area.height() <= 1) {
        m_firstRow = 0;
        m_lastRow = m_grid->GetRowCount() - 1;
        m_firstColumn = 0;
        m_lastColumn = m_grid->GetColCount() - 1;
        return true;
    }
    m_firstColumn = area.left();
    m_lastColumn = area.right();
    m_firstRow = area.top();
    m_lastRow = area.bottom();
    return true;
}

QByteArray CGridHtmlWriter::MakeHtml(bool withHeader, bool withText)
{
    if (!m_grid || !m_styles)
        return {};
    // The grid's rows and columns are numbered from 0: the last ones are the counts less one
    // (a range to the counts themselves would end in a row and a column the grid has not).
    const long rows = std::max(m_grid->GetRowCount() - 1, 1L);
    const long columns = std::max(m_grid->GetColCount() - 1, 1L);
    m_firstRow = std::min(std::max(m_firstRow, 1L), rows);
    m_lastRow = std::min(std::max(m_lastRow, 1L), rows);
    m_firstColumn = std::min(std::max(m_firstColumn, 1L), columns);
    m_lastColumn = std::min(std::max(m_lastColumn, 1L), columns);
    writeTable(withHeader, withText);
    const QByteArray before = gridHtmlPrefix + m_classes + gridHtmlMiddle;
    const QByteArray document = before + m_table + gridHtmlSuffix;
    if (!withHeader)
        return document;
    // The header's length is one of its own numbers: filled again until the two agree.
    const auto suffix = qsizetype(sizeof(gridHtmlSuffix) - 1);
    qsizetype n = qsizetype(sizeof(gridHtmlHeader) - 1);
    QByteArray header;
    for (int round = 0; round < 8; ++round) {
        const qsizetype startFragment = n + before.size();
        const qsizetype endFragment = startFragment + m_table.size();
        char filled[160];
        const int length = std::snprintf(filled, sizeof filled, gridHtmlHeader, int(n),
                                         int(endFragment + suffix), int(startFragment),
                                         int(endFragment));
        header = QByteArray(filled, std::clamp(length, 0, int(sizeof filled) - 1));
        if (header.size() == n)
            break;
        n = header.size();
    }
    return header + document;
}

bool CGridHtmlWriter::CopyToClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!m_grid || !m_styles || !clipboard)
        return false;
    auto *data = new QMimeData;
    data->setHtml(QString::fromUtf8(MakeHtml(false, true)));
    data->setText(m_plainText);
    clipboard->setMimeData(data);
    return true;
}

void CGridHtmlWriter::writeTable(bool withHeader, bool withText)
{
    m_classes.clear();
    m_plainText.clear();
    m_table = "<TABLE border=1 cellpadding=0 cellspacing=0 "
              "style='border-collapse:collapse;table-layout:fixed'>\r\n";
    CRowContext context;
    context.withHeader = withHeader;
    context.withText = withText;
    if (m_firstRow > 1)
        writeRow(context, 1);
    for (long row = m_firstRow; row <= m_lastRow; ++row)
        writeRow(context, row);
    m_table += "</TABLE>\r\n";
}

void CGridHtmlWriter::writeRow(CRowContext &context, long row)
{
    m_table += " <TR>\r\n";
    for (long column = m_firstColumn; column <= m_lastColumn; ++column) {
        CTextStyle *style = m_styles->GetCellTextStyle(row, column);
        if (style) {
            auto found = context.classes.find(style);
            if (found == context.classes.end()) {
                const QByteArray name = QByteArray("zt") +
                                        QByteArray::number(context.classCounter++).rightJustified(2, '0');
                found = context.classes.emplace(style, name).first;
                m_classes += gridHtmlClass(name, *style);
            }
            m_table += "   <TD class=" + found->second + " ";
        } else {
            m_table += "   <TD";
        }
        if (m_styles->IsTextCell(row, column, context.withHeader))
            m_table += " style =\" mso-number-format:'\\@';\r\n\"";
        unsigned long colour = 0;
        if (m_styles->GetCellBkColor(row, column, colour))
            m_table += " BGCOLOR=#" +
                       QByteArray::number(gridHtmlRgb(colour), 16).toUpper().rightJustified(6, '0') +
                       " >";
        else
            m_table += ">";
        QString text;
        if (row == 1)
            m_grid->GetHeaderText(column, text);
        else if (!m_grid->GetInnerText(column, row, text))
            text.clear();
        if (context.withText) {
            m_plainText += text;
            if (column != m_lastColumn)
                m_plainText += u'\t';
        }
        const bool struck = style && (style->m_members & CTextStyle::mStrikeOut) &&
                            style->m_font.lfStrikeOut;
        const QByteArray escaped = text.toHtmlEscaped().toUtf8();
        m_table += struck ? "<S>" + escaped + "</S>" : escaped;
        m_table += "</TD>\r\n";
    }
    if (context.withText && row != m_lastRow)
        m_plainText += QStringLiteral("\r\n");
    m_table += " </TR>\r\n";
    for (const auto &[style, name] : context.classes)
        m_styles->ReleaseTextStyle(style);
}

} // namespace kvx
