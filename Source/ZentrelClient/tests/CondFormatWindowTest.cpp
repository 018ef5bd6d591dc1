// Conditional formatting in the real program, on an X server, driven with xdotool as a user
// drives it: a box of a designed chart clicked, Conditional Formatting clicked on the ribbon,
// Add: the condition editor's first row set to the box's title (Title, equal to, the title
// typed) and Return; Format Box: the fill picker of the Color and Lines page, a strong colour
// of its popup and the sheet's OK; the dialog's OK. The box with that title
// shows the colour, the others keep their fill; the file saved with Ctrl+S and read again
// holds the format, on, with that fill; one Ctrl+Z takes the fill away from the screen. The
// window report (ZT_WINDOW_REPORT) places the boxes, the ribbon, the dialogs' controls and the
// popup's cells; the screen is photographed. Runs only on the xcb platform (ctest's
// ZentrelClientCondFormatWindow runs it under a virtual X server); elsewhere it is skipped.

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XObject.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Pickers/ColorRef.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kvx::test::CondFormatWindowTest {
namespace {

constexpr int kFillPicker = 4077;
constexpr int kSheetOk = 1;
constexpr int kAddButton = 5377;
constexpr int kFormatBoxButton = 5344;

/// What the file at `path` holds of its first chart: the boxes' titles by position id, and
/// its conditional format `name` (whether there is one, on, and the fill it sets).
struct SSaved
{
    std::map<long, QString> titles;
    bool hasFormat = false;
    bool on = false;
    std::uint32_t fill = 0;
};

XPtr<CChart> firstChart(CProject &project)
{
    XPtr<XIterator> scenarios;
    XPtr<XObj> first;
    project.GetScenarios(&scenarios);
    XPtr<XChScenario> scenario;
    if (scenarios && scenarios->Next(first))
        scenario = XPtr<XChScenario>(first.Get());
    XPtr<XIterator> charts;
    if (scenario)
        scenario->GetCharts(&charts);
    XPtr<XObj> chartObject;
    if (charts && charts->Next(chartObject))
        return XPtr<CChart>(CChart::Of(chartObject.Get()));
    return {};
}

SSaved savedOf(const QString &path, const QString &name)
{
    SSaved found;
    XProject *read = nullptr;
    XOpenProjectFile(&read, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    if (!project)
        return found;
    project->Attach();
    int titleField = -1;
    for (const XPtr<CDataUnknown> &definition : project->Fields().FieldDefsInOrder()) {
        auto *named = dynamic_cast<XObject *>(static_cast<XDataUnknown *>(definition.Get()));
        XVariant text;
        if (named && named->HasName())
            named->GetDisplayName(text);
        if (CFieldDef *field = definition->AsFieldDefinition();
            field && text.GetText() == QLatin1String("Title"))
            titleField = field->GetId();
    }
    if (XPtr<CChart> chart = firstChart(*project)) {
        std::vector<CPosition *> boxes;
        chart->ForEachOwnBox(
            [](CPosition &box, void *data) {
                static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
            },
            &boxes, false, false);
        for (CPosition *box : boxes) {
            XPtr<XObj> field;
            XVariant text;
            if (titleField >= 0 && box->FindField(titleField, &field) && field)
                CZTEditFieldValidator::FieldValueOf(dynamic_cast<XChField *>(field.Get()), text);
            if (!text.GetText().isEmpty()) // not the chart's hidden main root
                found.titles[box->GetID()] = text.GetText();
        }
        CClamping *rules = CApplyTemplateFile::RuleSetOf(static_cast<XChart *>(chart.Get()), false);
        for (const XPtr<CClampingItem> &item :
             rules ? rules->Items() : std::vector<XPtr<CClampingItem>>{}) {
            if (XGroup::Load(static_cast<XChExpGroup *>(item->ExpGroup()))->Name() != name)
                continue;
            found.hasFormat = true;
            found.on = item->IsOn();
            XPtr<XChBoxDesign> design;
            XPtr<CDesignList> list;
            XPtr<CDesignItem> look;
            CDesignMap *map = item->GetBoxDesign(&design) ? CDesignMap::Of(design.Get()) : nullptr;
            XPropAuto<CBoxStyleProp> style(CBoxStyle::mBackground);
            if (map && map->FindList(CDesignList::defaultListId, &list) && list &&
                list->FindItem(xpBoxStyle, &look) && look &&
                (look->HeldMembers() & CBoxStyle::mBackground) && look->GetProp(&style, false))
                found.fill = style.m_background.m_color;
        }
    }
    project->ClearHistory(true, true);
    project->Detach();
    return found;
}

/// How many pixels of `rect` on `shot` have `colour` (within a little).
int pixelsOf(const QImage &shot, const QRect &rect, const QColor &colour)
{
    int count = 0;
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel(shot.pixel(x, y));
            if (std::abs(pixel.red() - colour.red()) < 8 &&
                std::abs(pixel.green() - colour.green()) < 8 &&
                std::abs(pixel.blue() - colour.blue()) < 8)
                ++count;
        }
    return count;
}

/// The line of `key` whose first field is `id`, from that field on, placed elsewhere than
/// `besides`; empty for none.
QStringList lineOf(const QString &report, const QString &key, const QString &id,
                   const QRect &besides = {})
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() > 1 && words[0] == key && words[1] == id &&
            (besides.isEmpty() || rectAt(words, 2) != besides))
            return words.mid(1);
    }
    return {};
}

class ZentrelWindowCondFormat : public CZentrelWindowFixture
{
protected:
    template <class Holds> QString When(Holds holds) { return reportWhen(reportFile, holds); }
    QString WaitFor(const QString &head)
    {
        return When([&head](const QString &text) { return text.contains(QLatin1Char('\n') + head); });
    }
    /// Clicks the dialog's numbered control `id` once it shows and is enabled (not the one
    /// at `besides`, another dialog's of the same number).
    bool ClickControl(const QString &key, int id, const QRect &besides = {})
    {
        const QString report = When([&](const QString &text) {
            const QStringList words = lineOf(text, key, QString::number(id), besides);
            return words.size() >= 6 && words[5] == QLatin1String("1");
        });
        const QRect place = rectAt(lineOf(report, key, QString::number(id), besides), 1);
        return !place.isEmpty() && clickAt(place.center());
    }
    /// Opens the drop-down list `name`, types `text` and takes it with Return; into an
    /// editable box (`typed`) the text is only typed.
    bool ChooseIn(const QString &name, const QString &text, bool typed = false)
    {
        const QString report = When([&](const QString &now) {
            return !reportLine(now, QStringLiteral("combo ") + name).isEmpty();
        });
        const QRect place = rectAt(reportLine(report, QStringLiteral("combo ") + name), 0);
        if (place.isEmpty() || !clickAt(place.center()))
            return false;
        QThread::msleep(300);
        return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text}) &&
               (typed || (QThread::msleep(300), key(QStringLiteral("Return"))));
    }
    static QString ComboText(const QString &report, const QString &name)
    {
        const QStringList words = reportLine(report, QStringLiteral("combo ") + name);
        return words.size() > 5 ? words.mid(5).join(QLatin1Char(' ')) : QString();
    }
    /// The ribbon's button of `command`, the tabs tried in turn until one shows it.
    QRect RibbonButton(unsigned command)
    {
        const QString head = QStringLiteral("ribbonbutton %1").arg(command);
        for (int tab = 0; tab < 8; ++tab) {
            const QString now = reportText(reportFile);
            const QRect place = rectAt(reportLine(now, QStringLiteral("ribbontab %1").arg(tab)), 0);
            if (place.isEmpty())
                break;
            if (!clickAt(place.center()))
                return {};
            const QString shown = reportWhen(
                reportFile, [&head](const QString &text) { return text.contains(QLatin1Char('\n') + head + QLatin1Char(' ')); },
                4000);
            const QStringList button = reportLine(shown, head);
            if (button.size() >= 5 && button[4] == QLatin1String("1"))
                return rectAt(button, 0);
        }
        return {};
    }

    QString reportFile;
};

TEST_F(ZentrelWindowCondFormat, AFormatOnATitleFillsThatBoxIsSavedAndCtrlZTakesItBack)
{
    const QString chart = file(QStringLiteral("condformat.ztx"));
    reportFile = file(QStringLiteral("report.txt"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    const SSaved written = savedOf(chart, QStringLiteral("CondForm1"));
    ASSERT_EQ(written.titles.size(), 3u);
    ASSERT_FALSE(written.hasFormat);
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, reportFile, report, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    QThread::msleep(500);
    const std::map<long, QRect> boxes = boxesById(settledReport(reportFile));
    ASSERT_EQ(boxes.size(), 3u) << reportText(reportFile).toStdString();
    // A subordinate (a box drawn whole, below the top one) whose title no other box has.
    long chosen = -1;
    for (const auto &[id, title] : written.titles) {
        int same = 0;
        for (const auto &[other, text] : written.titles)
            same += text == title ? 1 : 0;
        if (same == 1 && !title.contains(QLatin1Char('"')) && boxes.count(id) &&
            (chosen < 0 || boxes.at(id).top() > boxes.at(chosen).top()))
            chosen = id;
    }
    ASSERT_GE(chosen, 0) << "a box with a title of its own";
    const QString title = written.titles.at(chosen);
    const QRect target = boxes.at(chosen);

    // The box clicked, then Conditional Formatting on the ribbon.
    ASSERT_TRUE(clickAt(target.center()));
    ASSERT_FALSE(When([&](const QString &text) {
                     return text.contains(QStringLiteral("\nselected 0 %1\n").arg(chosen));
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    const QRect command = RibbonButton(nmCommand::kConditionalFormatting);
    ASSERT_FALSE(command.isEmpty()) << reportText(reportFile).toStdString();
    ASSERT_TRUE(clickAt(command.center()));
    ASSERT_FALSE(WaitFor(QStringLiteral("dialog Conditional Formatting\n")).isEmpty())
        << reportText(reportFile).toStdString();

    // Add: the condition editor's first row, the title, Return (its OK).
    ASSERT_TRUE(ClickControl(QStringLiteral("sheetbutton"), kAddButton));
    ASSERT_TRUE(ChooseIn(QStringLiteral("field0"), QStringLiteral("Title")));
    ASSERT_TRUE(ChooseIn(QStringLiteral("comparison0"), QStringLiteral("equal to")));
    ASSERT_TRUE(ChooseIn(QStringLiteral("contents0"), title, true));
    report = When([&](const QString &text) {
        return ComboText(text, QStringLiteral("field0")) == QLatin1String("Title") &&
               ComboText(text, QStringLiteral("contents0")) == title;
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(When([](const QString &text) {
                     return text.contains(QLatin1String("\nticks conditions CondForm1\n")) &&
                            !text.contains(QLatin1String("\ncombo field0 "));
                 }).isEmpty())
        << reportText(reportFile).toStdString();

    // Format Box: the fill picker, a strong colour, the sheet's OK.
    const QRect dialogOk =
        rectAt(lineOf(reportText(reportFile), QStringLiteral("sheetbutton"), QString::number(kSheetOk)), 1);
    ASSERT_FALSE(dialogOk.isEmpty()) << reportText(reportFile).toStdString();
    ASSERT_TRUE(ClickControl(QStringLiteral("sheetbutton"), kFormatBoxButton));
    ASSERT_TRUE(ClickControl(QStringLiteral("sheetpicker"), kFillPicker))
        << reportText(reportFile).toStdString();
    report = WaitFor(QStringLiteral("colorcell 39 "));
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    QRect cell;
    QColor colour;
    for (int i = 0; i < 40 && cell.isEmpty(); ++i) {
        const QStringList words = reportLine(report, QStringLiteral("colorcell %1").arg(i));
        if (words.size() < 5)
            continue;
        const QColor candidate = nmZTUI::Popup::qColorOf(words[4].toUInt());
        if (candidate.saturation() > 200 && candidate.value() > 150) {
            cell = rectAt(words, 0);
            colour = candidate;
        }
    }
    ASSERT_FALSE(cell.isEmpty()) << report.toStdString();
    const QImage before = screen();
    const int area = target.width() * target.height();
    const int already = pixelsOf(before, target, colour);
    ASSERT_TRUE(clickAt(cell.center()));
    QThread::msleep(300);
    ASSERT_TRUE(ClickControl(QStringLiteral("sheetbutton"), kSheetOk, dialogOk));
    ASSERT_FALSE(When([](const QString &text) {
                     return text.contains(QLatin1String("\ndialog Conditional Formatting\n")) &&
                            !text.contains(QStringLiteral("\nsheetpicker %1 ").arg(kFillPicker));
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    // The dialog's OK: one step.
    QThread::msleep(300);
    ASSERT_TRUE(clickAt(dialogOk.center()));
    ASSERT_FALSE(When([](const QString &text) {
                     return text.contains(QLatin1String(" modified=1")) &&
                            !text.contains(QLatin1String("\ndialog Conditional Formatting\n"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();

    // Empty paper clicked: the boxes show their fills without the selection's tint.
    QRect lowest = target;
    for (const auto &[id, place] : boxes)
        if (place.bottom() > lowest.bottom())
            lowest = place;
    ASSERT_TRUE(clickAt(QPoint(lowest.center().x(), lowest.bottom() + 150)));
    ASSERT_FALSE(When([](const QString &text) { return text.contains(QLatin1String("\nselected 0\n")); })
                     .isEmpty())
        << reportText(reportFile).toStdString();
    QThread::msleep(500);
    const QImage coloured = screen();
    EXPECT_GT(pixelsOf(coloured, target, colour), already + area / 4) << "the box meeting it is filled";
    for (const auto &[id, place] : boxes) {
        if (id != chosen) {
            EXPECT_LT(pixelsOf(coloured, place, colour), area / 10) << "box " << id << " keeps its fill";
        }
    }

    // Saved and read again: the format is there, on, with the fill.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    ASSERT_FALSE(When([](const QString &text) { return text.contains(QLatin1String(" modified=0")); })
                     .isEmpty())
        << reportText(reportFile).toStdString();
    const SSaved saved = savedOf(chart, QStringLiteral("CondForm1"));
    EXPECT_TRUE(saved.hasFormat);
    EXPECT_TRUE(saved.on);
    EXPECT_EQ(nmZTUI::Popup::qColorOf(saved.fill), colour);

    // One Ctrl+Z takes the fill away.
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    QThread::msleep(800);
    const QImage undone = screen();
    EXPECT_LT(pixelsOf(undone, target, colour), already + area / 10) << "Ctrl+Z took it back";
}

} // namespace
} // namespace kvx::test::CondFormatWindowTest
