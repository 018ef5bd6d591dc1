// The ribbon's Bold in the real program, on an X server, driven with xdotool as a user drives
// it: two boxes selected with a click and a Ctrl+click, Bold clicked in the Font group of the
// Home tab, one Ctrl+Z taking it back (the file saved then has no bold name) and Ctrl+Y doing
// it again; then the third box's name edited in place (Enter), its text selected and Bold
// clicked while it is edited; Ctrl+S; the saved file gives all three names a bold font. The window report
// (ZT_WINDOW_REPORT) gives the places of the boxes and the buttons. Runs only on the xcb
// platform (ctest's ZentrelClientTextFormatWindow runs it under a virtual X server); elsewhere
// it is skipped.

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XProped.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::TextFormatWindowTest {

/// A box of the report: its rectangle and the name it shows.
struct SShownBox
{
    QRect rect;
    QString name;
};

/// The boxes of the report's first chart by their position's id ("box 0 <id> x y w h name").
std::map<long, SShownBox> shownBoxes(const QString &report)
{
    std::map<long, SShownBox> boxes;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("box 0 ")))
            continue;
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() < 7)
            continue;
        boxes[words[2].toLong()] = {rectAt(words, 3), words.mid(7).join(QLatin1Char(' '))};
    }
    return boxes;
}

/// The weight of the font the saved chart at `path` gives each box's field that shows its
/// name, by the box's id; none for a box whose name field is not found.
std::map<long, int> nameWeights(const QString &path, const std::map<long, SShownBox> &boxes)
{
    std::map<long, int> weights;
    XProject *read = nullptr;
    XOpenProjectFile(&read, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    if (!project)
        return weights;
    project->Attach();
    // The boxes of the first chart by their ids.
    std::map<long, CPosition *> byId;
    XPtr<XIterator> scenarios;
    XPtr<XObj> first;
    project->GetScenarios(&scenarios);
    XPtr<XChScenario> scenario;
    if (scenarios && scenarios->Next(first))
        scenario = XPtr<XChScenario>(first.Get());
    XPtr<XIterator> charts;
    if (scenario)
        scenario->GetCharts(&charts);
    XPtr<XObj> chartObject;
    if (CChart *chart = charts && charts->Next(chartObject) ? CChart::Of(chartObject.Get())
                                                             : nullptr)
        chart->ForEachOwnBox(
            [](CPosition &box, void *data) {
                (*static_cast<std::map<long, CPosition *> *>(data))[box.GetID()] = &box;
            },
            &byId, false, false);
    std::vector<int> fieldIds;
    for (const XPtr<CDataUnknown> &definition : project->Fields().FieldDefsInOrder())
        if (CFieldDef *field = definition ? definition->AsFieldDefinition() : nullptr)
            fieldIds.push_back(field->GetId());
    for (const auto &[id, shown] : boxes) {
        CPosition *position = byId.count(id) ? byId.at(id) : nullptr;
        for (int fieldId : fieldIds) {
            XPtr<XObj> found;
            if (!position || !position->FindField(fieldId, &found) || !found)
                continue;
            XVariant value;
            CZTEditFieldValidator::FieldValueOf(dynamic_cast<XChField *>(found.Get()), value);
            auto *proped = dynamic_cast<XProped *>(found.Get());
            XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
            if (value.GetText() == shown.name && proped && proped->GetProp(true, &style)) {
                weights[id] = style.m_font.lfWeight;
                break;
            }
        }
    }
    project->ClearHistory(true, true);
    project->Detach();
    return weights;
}

class ZentrelWindowTextFormat : public CZentrelWindowFixture
{
protected:
    static bool clickAt(QPoint at, bool control = false)
    {
        QStringList words{QStringLiteral("mousemove"), QString::number(at.x()),
                          QString::number(at.y())};
        if (control)
            words << QStringLiteral("keydown") << QStringLiteral("ctrl");
        words << QStringLiteral("click") << QStringLiteral("1");
        if (control)
            words << QStringLiteral("keyup") << QStringLiteral("ctrl");
        return xdo(words);
    }
};

TEST_F(ZentrelWindowTextFormat, BoldFromTheRibbonMakesTheSelectedNamesBoldUndoableAndSaved)
{
    const QString chart = file(QStringLiteral("bold.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    const QString reportFile = file(QStringLiteral("report.txt"));
    start(chart, reportFile);
    QString report = settledReport(reportFile);
    ASSERT_FALSE(report.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(report);
    ASSERT_NE(window, 0u) << report.toStdString();
    ASSERT_TRUE(fillScreen(window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    QThread::msleep(500);
    report = settledReport(reportFile);
    const std::map<long, SShownBox> boxes = shownBoxes(report);
    ASSERT_EQ(boxes.size(), 3u) << report.toStdString();
    const auto firstBox = boxes.begin();
    const auto secondBox = std::next(firstBox);
    const long third = std::next(secondBox)->first;
    for (const auto &[id, box] : boxes)
        ASSERT_FALSE(box.name.isEmpty()) << "box " << id << " shows its name";

    ASSERT_TRUE(clickAt(firstBox->second.rect.center()));
    ASSERT_TRUE(clickAt(secondBox->second.rect.center(), true));
    report = reportWhen(reportFile, [&](const QString &text) {
        return text.contains(QStringLiteral("\nselected 0 %1 %2\n")
                                 .arg(firstBox->first)
                                 .arg(secondBox->first)) ||
               text.contains(QStringLiteral("\nselected 0 %2 %1\n")
                                 .arg(firstBox->first)
                                 .arg(secondBox->first));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    const QRect bold = ribbonButton(report, nmCommand::kFontBold, false);
    ASSERT_FALSE(bold.isEmpty()) << "Bold in the Home tab\n" << report.toStdString();

    // Bold, then Ctrl+Z takes it back and Ctrl+Y does it again: each a change of the file.
    ASSERT_TRUE(clickAt(bold.center()));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=1"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    QThread::msleep(400);
    ASSERT_TRUE(key(QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=0"));
                 }).isEmpty());
    std::map<long, int> weights = nameWeights(chart, boxes);
    ASSERT_EQ(weights.size(), 3u);
    for (const auto &[id, weight] : weights)
        EXPECT_LT(weight, 700) << "box " << id << ": one Ctrl+Z took the bold back";

    ASSERT_TRUE(key(QStringLiteral("ctrl+y")));
    QThread::msleep(400);

    // The third box's name edited in place (Enter on the box), its text selected, and Bold
    // clicked in the ribbon while it is edited; Escape ends the edit, keeping it.
    ASSERT_TRUE(clickAt(boxes.at(third).rect.center()));
    ASSERT_FALSE(reportWhen(reportFile, [third](const QString &text) {
                     return text.contains(QStringLiteral("\nselected 0 %1\n").arg(third));
                 }).isEmpty());
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String("\ntool 0 10 "));
                 }).isEmpty())
        << "Enter edits the box's name\n" << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    QThread::msleep(300);
    ASSERT_TRUE(clickAt(bold.center()));
    QThread::msleep(400);
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    QThread::msleep(400);
    ASSERT_TRUE(key(QStringLiteral("ctrl+s")));
    QThread::msleep(300);
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=0"));
                 }).isEmpty());
    program->kill();
    program->waitForFinished(10000);
    program.reset();
    weights = nameWeights(chart, boxes);
    ASSERT_EQ(weights.size(), 3u);
    EXPECT_GE(weights[firstBox->first], 700);
    EXPECT_GE(weights[secondBox->first], 700);
    EXPECT_GE(weights[third], 700) << "the name edited in place turned bold from the ribbon";
}

} // namespace kvx::test::TextFormatWindowTest
