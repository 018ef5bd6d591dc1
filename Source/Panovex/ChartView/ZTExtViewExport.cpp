// CZTExtView's table export: the field choice, the boxes of the chosen scope, the table text,
// and where it goes (the clipboard, a workbook opened for the user, or a file: a workbook or
// comma- or tab-separated values in the encoding the user chose).

#include "Panovex/ChartView/ZTExtView.h"

#include "Corvalin/SubCharts/SubChart.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/ChartView/SelectedBoxFields.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Panovex/TableExport/SaveEncodingMgr.h"
#include "Panovex/Transfer/XCopyHelper.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Chart/Tessarin.h"

#include <QtCore/QSaveFile>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration extExportTexts(
    "Panovex.TableExport",
    {{12191, "Excel Workbook (*.xlsx)|*.xlsx|"},
     {12193, "Comma Separated (*.csv)|*.csv|Tab Separated (*.txt)|*.txt||"},
     {12598, "File creating error:\r\n%s"},
     {12613, "Nothing to copy"},
     {72300, "Can't open Excel application"}});

QString extExportText(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex.TableExport"), id);
}

constexpr int extExportCoBox = 1;
constexpr int extExportRoot = 5;
constexpr int extExportGroup = 6;
constexpr std::uint32_t extExportLeftOutFlag = 0x4;

/// The children of `position` in the model's order.
std::vector<XPtr<XChPosition>> extExportChildren(XChPosition *position)
{
    std::vector<XPtr<XChPosition>> out;
    XPtr<XIterator> children;
    if (position->GetChildren(&children))
        for (const XPtr<XObj> &object : listedObjects(children.Get()))
            if (auto *child = dynamic_cast<XChPosition *>(object.Get()))
                out.emplace_back(child);
    return out;
}

bool extExportPutOnClipboard(const QString &text)
{
    CXCopyHelper copy(text, false);
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

/// The text file of separated values: written whole or not at all.
bool extExportWriteText(const QString &path, const QString &text, bool unicode)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    if (unicode) {
        bytes = QByteArray("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    } else {
        bytes = zt::platform::unicodeToAnsi(text);
    }
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

void CZTExtView::GetPositionTree(XChPosition *top, CXPositionList &list, bool intoSubCharts)
{
    // Depth first on a stack of its own: a chain of boxes is as deep as it is long.
    std::vector<XPtr<XChPosition>> pending;
    if (top)
        pending.emplace_back(top);
    std::unordered_set<XChPosition *> linkedSeen;
    while (!pending.empty()) {
        XPtr<XChPosition> position = std::move(pending.back());
        pending.pop_back();
        const int kind = position->GetKind();
        if (kind != extExportCoBox && kind != extExportRoot && kind != extExportGroup &&
            !(position->GetFlags(false) & extExportLeftOutFlag))
            list.AddItemRef(position.Get());
        XPtr<XChSubChart> linked;
        if (!position->GetLinkedSubChart(&linked) || !linked) {
            std::vector<XPtr<XChPosition>> children = extExportChildren(position.Get());
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.push_back(*child);
            continue;
        }
        XPtr<XChPosition> continued;
        // A linked sub-chart is followed once, however many boxes lead into it.
        if (intoSubCharts && position->GetLinkedPosition(&continued) && continued &&
            linkedSeen.insert(continued.Get()).second)
            pending.push_back(continued);
    }
}

bool CZTExtView::ExportTable(int target, EExportMode mode)
{
    // This system writes workbooks itself; there is no word-processor target.
    if (target == CCopyTableInfo::TARGET_WORD)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct SRestore
    {
        ~SRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    CZTSelection *selection = GetSelection();
    XChart *chart = GetXChart();
    XChSubChart *subChart = GetXSubChart();
    CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr;
    XProject *project = data ? data->GetProject() : nullptr;
    if (!selection || !chart || !subChart || !project)
        return false;
    CCopyTableInfo info(project);
    if (info.m_allFields.isEmpty())
        return false;
    info.m_target = target;
    const bool positionsSelected = !selection->IsEmpty() && selection->IsPositions();
    info.m_noPositionsSelected = !positionsSelected;
    info.m_scope = positionsSelected          ? CSortInfoExt::scopeSelection
                   : !IsOneSubchartChart(chart) ? CSortInfoExt::scopeSubChart
                                                : CSortInfoExt::scopeChart;
    if (mode == exportImmediate &&
        (target == CCopyTableInfo::TARGET_CLIPBOARD || target == CCopyTableInfo::TARGET_EXCEL))
        info.m_mode = CCopyTableInfo::modeImmediate;
    QApplication::restoreOverrideCursor();
    const int chosen = info.doCopyTableDlgModal(this, 12313);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (chosen != zt::platform::IDOK)
        return false;
    // Opened without a target (Export Data), the export goes where the user chose.
    if (target == CCopyTableInfo::TARGET_NONE)
        target = info.m_target;
    // Sent at once (no field choice shown), the table takes the fields the selected boxes, or
    // else the sub-chart's first-level boxes, show; when they show none of them, every field.
    if (info.m_mode == CCopyTableInfo::modeImmediate) {
        QStringList shownFields = info.m_fields;
        CorrectFieldArrayBySelectedBoxes(shownFields, subChart, selection);
        if (!shownFields.isEmpty())
            info.m_fields = shownFields;
    }

    CXPositionList positions;
    switch (info.m_scope) {
    case CSortInfoExt::scopeChart: {
        XPtr<XChSubChart> main;
        CSubChart *own = chart->GetChartSubChart(&main) ? dynamic_cast<CSubChart *>(main.Get()) : nullptr;
        if (own)
            GetPositionTree(own->GetLayoutRoot(), positions, true);
        break;
    }
    case CSortInfoExt::scopeSubChart: {
        auto *own = dynamic_cast<CSubChart *>(subChart);
        CXPositionList walk;
        if (own && own->OwnerChart())
            GetPositionTree(own->GetLayoutRoot(), walk, false);
        for (XChPosition *position : walk)
            if (const int kind = position->GetKind(); kind >= 2 && kind <= 4)
                positions.AddItemRef(position);
        break;
    }
    default: {
        CXObjList objects;
        selection->GetBoxList(objects, false);
        for (XObj *object : objects)
            if (auto *position = dynamic_cast<XChPosition *>(object))
                positions.AddItemRef(position);
        break;
    }
    }
    if (positions.IsEmpty())
        return false;
    info.SortPositions(&positions);
    QString text;
    std::list<CAdvExportExcelInfo> records;
    info.CopyTable(text, &positions, &records);
    if (text.isEmpty()) {
        zt::platform::prompter().Message(this, extExportText(12613), windowTitle(),
                                         zt::platform::MB_OK, zt::platform::MB_ICONERROR);
        return false;
    }
    return SendTable(this, target, records, text, QStringLiteral("Save As"),
                     extExportText(12191) + extExportText(12193));
}

bool CZTExtView::SendTable(QWidget *owner, int target, std::list<CAdvExportExcelInfo> &records,
                           QString &text, const QString &title, const QString &filter)
{
    switch (target) {
    case CCopyTableInfo::TARGET_CLIPBOARD:
        CCopyTableInfo::PrepareExportBuffer(text, CCopyTableInfo::TARGET_CLIPBOARD);
        return extExportPutOnClipboard(text);
    case CCopyTableInfo::TARGET_EXCEL: {
        CCopyTableInfo::PrepareExportBuffer(text, CCopyTableInfo::TARGET_EXCEL);
        if (g_fnDoXlPaste(true, QString(), &records, true, CXCopyHelper::IsNT(), text, false))
            return true;
        // Said, not answered quietly: the user asked for a workbook and none opened.
        const bool waiting = QApplication::overrideCursor() != nullptr;
        if (waiting)
            QApplication::restoreOverrideCursor();
        zt::platform::prompter().Message(owner, extExportText(72300), QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONERROR);
        if (waiting)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        return false;
    }
    case CCopyTableInfo::TARGET_FILE:
        break;
    default:
        return false; // this system has no word-processor target
    }

    // The file: a workbook, or separated values in the encoding chosen. The old workbook
    // format and the word processor's are not offered: this system writes neither.
    const std::vector<int> targets = {CCopyTableInfo::TARGET_EXCEL, CCopyTableInfo::TARGET_CSV,
                                      CCopyTableInfo::TARGET_TXT};
    const std::u16string types = filter.toStdU16String();
    const std::u16string caption = title.toStdU16String();
    TSaveEncodingMgr encodings(false);
    encodings.AddFileType(1).AddFileType(2);
    std::u16string file(260, u'\0');
    tagXOFN ofn;
    ofn.hwndOwner = owner;
    ofn.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    ofn.extraFlags = XOFN_SAVE_TYPE;
    ofn.title = caption.c_str();
    ofn.filter = types.c_str();
    ofn.defExt = u"xlsx";
    ofn.file = file.data();
    ofn.maxFile = std::intptr_t(file.size());
    ofn.helpId = 72;
    ofn.saveOption = &encodings;
    QApplication::restoreOverrideCursor();
    const int saved = CommonGetSaveFileName(ofn);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!saved || ofn.fileType < 0 || std::size_t(ofn.fileType) >= targets.size())
        return false;
    const bool unicode = ofn.saveType == TSaveEncodingMgr::encodingUnicode;
    return ExportTableByTarget(targets[std::size_t(ofn.fileType)], QString::fromUtf16(file.c_str()),
                               records, text, unicode, true);
}

bool CZTExtView::ExportTableByTarget(int target, const QString &path,
                                     std::list<CAdvExportExcelInfo> &records, QString &text,
                                     bool unicode, bool keepOpen)
{
    CCopyTableInfo::PrepareExportBuffer(text, CCopyTableInfo::ETARGET_TYPE(target));
    bool written = false;
    switch (target) {
    case CCopyTableInfo::TARGET_EXCEL:
        written = g_fnDoXlPaste(true, path, &records, keepOpen, CXCopyHelper::IsNT(), text, false);
        break;
    case CCopyTableInfo::TARGET_CSV:
        text.replace(QLatin1Char('\t'), CCopyTableInfo::ListSeparator());
        written = extExportWriteText(path, text, unicode);
        break;
    case CCopyTableInfo::TARGET_TXT:
        written = extExportWriteText(path, text, unicode);
        break;
    default:
        return false;
    }
    if (!written)
        zt::platform::prompter().Message(QApplication::activeWindow(),
                                         extExportText(12598).replace(QStringLiteral("%s"), path),
                                         QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONWARNING);
    return written;
}

} // namespace kvx
