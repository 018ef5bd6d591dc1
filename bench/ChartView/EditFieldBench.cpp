// BM_EditField: a field of a box in the middle of the 100,000-box chart (persons with their
// values) edited in place in a 1920 x 1080 view at zoom 1, as the editing controller does it:
// the field's editor made and its window opened with the focus, five characters typed, the
// edit ended (the validator read, the value written in one undo step), the box laid out again
// and the view repainted. Target under 50 ms; `median_ms` and `least_ms` of 20 rounds. The
// generated design shows no field of its own, so the box shows the surname as the only item
// of its content. Then the same box's text written by a command of the project twenty times,
// each step's change record bringing the chart up to date as its owner does it and the view
// repainted whole once, as an update scope around it ends (`command_median_ms`, target under
// 16 ms; the chart's update and the repaint apart in `command_layout_median_ms` and
// `command_paint_median_ms`). Last the same
// box shows a content of one cell, the surname on one line, and takes its width and height
// from it; its text is written twenty times more, a short and a long one in turn, so that
// every write changes the box's size (`resized_command_median_ms`, the chart's update and the
// repaint apart in `resized_command_layout_median_ms` and `resized_command_paint_median_ms`; a
// round whose box kept its size ends the benchmark with an error). Everything is made and let
// go inside the benchmark (main lets the application go last).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "GeneratedChart.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/tests/BoxContentFakes.h"
#include "Tessarin/tests/BoxContentLayouts.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

/// The owner of the edit: values and properties as undoable commands of the project.
class CBenchOwner final : public ITextObjectChangesController
{
public:
    explicit CBenchOwner(CProject &project)
        : m_project(project)
    {}
    void NotifySelectionChanged() override {}
    bool ApplyProperty(XProperty *property, XObj *object) override
    {
        return m_project.ExecuteCommand(XCommand::ForValue(object, property)) == 0;
    }
    bool ApplyValue(XVariant &value, XObj *object) override
    {
        auto *field = dynamic_cast<XChField *>(object);
        XPtr<XChPosition> box;
        auto *position =
            field && field->GetPosition(&box) ? dynamic_cast<CPosition *>(box.Get()) : nullptr;
        XPtr<XChPerson> person;
        if (!position || !position->Record()->GetPerson(&person) || !person)
            return false;
        XPtr<XObj> held;
        auto *own = dynamic_cast<CPerson *>(person.Get());
        if (!own || !own->GetFieldValue(field->GetId(), &held) || !held)
            return false;
        ++written;
        return m_project.ExecuteCommand(XCommand::ForVariant(held.Get(), value)) == 0;
    }
    void EditNextItem(bool) override {}
    void EditPreviousItem() override {}
    void ShowEditorMenu() override {}
    bool RunLinkDialog(QString &, QString &, bool) override { return false; }
    void ApplyLink(XChField *, const wchar_t *, const wchar_t *) override {}
    void CloseEditor(CZTEditor *) override {}
    void CopyText(const QString &) override {}
    bool GetClipboardText(QString &) override { return false; }
    int written = 0;

private:
    CProject &m_project;
};

double percentileOf(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

void BM_EditField(benchmark::State &state)
{
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    {
        test::COrgGenerator generator(*project, 100000);
        generator.SetWithPersons(true);
        XPtr<XChSubChart> subChart;
        if (generator.Build() != test::COrgGenerator::EBuild::Built ||
            !bench::GeneratedSubChart(generator, subChart)) {
            state.SkipWithError("the organisation was not built");
            project->Detach();
            return;
        }
        project->ClearHistory(true, true);
        CZTEditorFactory::Install();
        auto view = std::make_unique<CZTView>();
        view->resize(1920, 1080);
        view->show();
        view->SetFitOnNavigate(false);
        view->OnInitialUpdate();
        view->Init(subChart.Get());
        view->ZoomCommands().DoSetZoomLevel(1.0);
        CTessarin *chart = view->GetTessarin();
        CZTBoxList list;
        if (chart)
            chart->GetBoxList(&list, 0);
        std::vector<CZTBox *> boxes(list.begin(), list.end());
        CZTBox *box = boxes.empty() ? nullptr : boxes[boxes.size() / 2];
        CFieldDef *surname = generator.Fields().Fields()[test::COrgFields::surnameField];
        auto *position = box ? dynamic_cast<CPosition *>(box->GetRecord()) : nullptr;
        XPtr<XObj> found;
        if (!position || !position->FindField(surname->GetId(), &found) || !found) {
            state.SkipWithError("no box with a surname field");
        } else {
            view->Scrolling().ScrollToBox(box, false, false);
            QCoreApplication::processEvents();
            CZTBoxLayoutInfo info(box);
            CZTBoxLayoutInfo *previous = box->GetBoxLayoutInfo();
            box->SetBoxLayoutInfo(&info);
            auto *item = new test::boxfakes::CFakeFieldItem(surname->GetId());
            XPtr<XObj> heldItem(item);
            auto *field = new CZTField(box, item, &info, dynamic_cast<XChField *>(found.Get()));
            field->SetItemRect(CDRect(0.05, 0.05, 1.1, 0.3));
            info.AddElement(field);
            CBenchOwner editorOwner(*project);
            std::vector<double> times;
            int round = 0;
            for (auto _ : state) {
                const auto start = Clock::now();
                std::unique_ptr<CZTEditor> editor(field->CreateEditor(view.get()));
                if (!editor) {
                    state.SkipWithError("the field made no editor");
                    break;
                }
                editor->SetStartChar(0, 0);
                editor->SetStartSelection(CZTEditor::smSelectAll, 0, 0);
                editor->SetChangesController(&editorOwner);
                editor->SetZoomFactor(view->GetZoomLevel());
                QWidget *control = editor->CreateControlWindow(view.get(), true);
                if (!control) {
                    state.SkipWithError("the editor opened no window");
                    break;
                }
                control->setFocus();
                QTest::keyClicks(control,
                                 round++ % 2 ? QStringLiteral("Quist") : QStringLiteral("Rambo"));
                editor->HideEditor();
                editor->SetEditMode(false);
                view->SetEditElem(nullptr);
                {
                    CDoingScope step(project.Get());
                    editor->Update();
                }
                editor.reset();
                // The change reaches the view: the box laid out again and the view repainted.
                QCoreApplication::processEvents();
                view->UpdateWindowOffscreen();
                times.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
            if (editorOwner.written != int(times.size()))
                state.SkipWithError("a round wrote no value");
            state.counters["median_ms"] = percentileOf(times, 0.5);
            state.counters["least_ms"] = percentileOf(times, 0.0);
            // The same box's text changed by a command of the project in a step of its own
            // (as a dialog or a paste writes it), the chart brought up to date from the step's
            // change record as the chart's owner does it (the views told before and after the
            // chart's update), and the view repainted whole.
            // The chart brought up to date from a step's record, as its owner does it.
            auto bringUpToDate = [&](XUpdator *record) {
                {
                    CViewUpdateInfo update(chart, record);
                    if (update.IsNeedReconstruction()) {
                        view->PreReconstruct(update);
                        chart->Reconstruct(update);
                        view->PostReconstruct(update);
                    }
                }
                record->Reset();
            };
            // One text written by a command in a step of its own, the chart brought up to date
            // and the view repainted whole: the whole round's time, the update's and the
            // repaint's, in milliseconds.
            struct RoundTimes
            {
                double whole = 0, layout = 0, paint = 0;
            };
            auto commandRound = [&](const QString &text, RoundTimes &times) {
                XVariant value;
                value.SetText(text);
                const auto start = Clock::now();
                project->OpenStep(0, 0, true);
                const bool applied = editorOwner.ApplyValue(value, found.Get());
                XUpdator *record = project->FinishStep();
                if (!applied || !record) {
                    state.SkipWithError("the command wrote no value");
                    return false;
                }
                const auto written = Clock::now();
                Clock::time_point laidOut;
                {
                    // The update's own repaint waits for this scope, whose end repaints the
                    // window whole, once.
                    CZTViewUpdator scope(view.get());
                    bringUpToDate(record);
                    laidOut = Clock::now();
                    view->Invalidate(true);
                }
                const auto painted = Clock::now();
                using Ms = std::chrono::duration<double, std::milli>;
                times = {Ms(painted - start).count(), Ms(laidOut - written).count(),
                         Ms(painted - laidOut).count()};
                return true;
            };
            std::vector<double> commands, layouts, paints;
            for (int i = 0; i < 20; ++i) {
                RoundTimes times;
                if (!commandRound(
                        i % 2 ? QStringLiteral("Quistorp") : QStringLiteral("Rambouillet"), times))
                    break;
                commands.push_back(times.whole);
                layouts.push_back(times.layout);
                paints.push_back(times.paint);
            }
            state.counters["command_median_ms"] = percentileOf(commands, 0.5);
            state.counters["command_layout_median_ms"] = percentileOf(layouts, 0.5);
            state.counters["command_paint_median_ms"] = percentileOf(paints, 0.5);
            box->SetBoxLayoutInfo(previous);
            // The same box made to take its width and height from its text (one step, the
            // chart brought up to date: the chart may make its boxes again), then its text
            // written twenty times, a short and a long one in turn, so that every write
            // changes the box's size.
            // Its content: a content layout of one cell showing the surname on one line.
            test::boxcontent::CContentLayout shownLayout(project.Get());
            {
                XPtr<kvxl6::ILSItem> item, placed;
                if (shownLayout.root) {
                    shownLayout.SetGrid(1, 1);
                    CL6Cell *cell = shownLayout.root->CellAt(0, 0);
                    if (cell &&
                        shownLayout.root->GetItemByKey(static_cast<int>(surname->GetId()), &item) &&
                        item)
                        cell->InsertItem(0, item.Get(), &placed);
                }
                if (placed) {
                    XPropAuto<CTextStyleProp> oneLine(CTextStyle::mWordWrap);
                    oneLine.m_wordWrap = 0;
                    placed->SetStyle(&oneLine);
                }
                XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
                shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(shownLayout.root.Get());
                XPropAuto<CPosLayoutProp> sizing(CPosLayout::mAutoWidth | CPosLayout::mAutoHeight |
                                                 CPosLayout::mFixedSize);
                sizing.m_options = poAutoWidth | poAutoHeight;
                project->OpenStep(0, 0, true);
                const bool made = placed &&
                                  project->ExecuteCommand(XCommand(position, &shown)) == 0 &&
                                  project->ExecuteCommand(XCommand(position, &sizing)) == 0;
                XUpdator *record = project->FinishStep();
                if (made && record) {
                    bringUpToDate(record);
                } else {
                    state.SkipWithError("the box was not made to follow its text");
                }
            }
            auto *node = dynamic_cast<CZTGroupBox *>(chart->Finder().Find(position, true));
            CZTBox *resized = node ? node->AsBox() : nullptr;
            if (!resized)
                state.SkipWithError("the box is gone from the chart");
            std::vector<double> grown, grownLayouts, grownPaints, firstMoves;
            CDSize sizeBefore = resized ? resized->GetAdjustedSize() : CDSize();
            for (int i = 0; resized && i < 20; ++i) {
                RoundTimes times;
                if (!commandRound(i % 2 ? QStringLiteral("Ng")
                                        : QStringLiteral("Featherstonehaugh-Cholmondeley"),
                                  times))
                    break;
                const CDSize sizeAfter = resized->GetAdjustedSize();
                if (sizeAfter.cx == sizeBefore.cx && sizeAfter.cy == sizeBefore.cy) {
                    state.SkipWithError("the box's size did not follow its text");
                    break;
                }
                sizeBefore = sizeAfter;
                grown.push_back(times.whole);
                grownLayouts.push_back(times.layout);
                grownPaints.push_back(times.paint);
                // Then the mouse moved over the written box (timed apart from the round): the
                // first hit test after the repaint, which finishes what the index's refresh
                // left for it.
                CDRect rect = resized->GetDrawRect();
                view->ABStoDP(rect);
                const zt::platform::Point point{int((rect.left + rect.right) / 2),
                                                int((rect.top + rect.bottom) / 2)};
                QString tipText;
                const auto moved = Clock::now();
                const int cursor = view->CursorIdAt(point, false);
                const int tip = view->OnToolHitTest(point, tipText);
                firstMoves.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - moved).count());
                if (cursor < 0 || tip < -1) {
                    state.SkipWithError("the mouse move over the written box was not answered");
                    break;
                }
            }
            state.counters["resized_command_median_ms"] = percentileOf(grown, 0.5);
            state.counters["resized_command_layout_median_ms"] = percentileOf(grownLayouts, 0.5);
            state.counters["resized_command_paint_median_ms"] = percentileOf(grownPaints, 0.5);
            state.counters["resized_first_move_median_ms"] = percentileOf(firstMoves, 0.5);
        }
        view.reset();
        CZTEditorFactory::Uninstall();
        subChart.Release();
        project->ClearHistory(true, true);
    }
    project->Detach();
}
BENCHMARK(BM_EditField)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
