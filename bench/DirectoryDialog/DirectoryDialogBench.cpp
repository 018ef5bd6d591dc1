// The directory design dialog over a project of 500 person text fields:
// BM_OpenFiveHundred: the dialog built and shown on a new directory of all 500 fields (its
// entries made, the field list filled, every grid cell formatted from its entry); target
// under 200 ms (`first_ms` the first round, `warm_ms` the median of the others).
// BM_AddAllMoveDown: in the open dialog with an empty directory, Add All (500 rows), then
// Move Down of 250 scattered rows (every other one, the current cell on the last of them) as one block; the selection is made
// between the two, untimed; target under 100 ms.

#include "NamedField.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Grid/GridModel.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/Directories/DirectoryGrid.h"
#include "Widgora/EditCopies/XDirectory.h"
#include "Widgora/EditCopies/XProfDirItem.h"

#include "../Support/GuiBenchmarkMain.h"
#include "../Support/Rounds.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace kvx::directory_dialog_bench {

using Clock = std::chrono::steady_clock;

constexpr int kFields = 500;

class CBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

struct CFieldsProject
{
    CBenchApp app;
    XPtr<XChProject> project;

    CFieldsProject()
    {
        XProject *made = nullptr;
        if (XCreateProject(&made, &app, false, nullptr) == 0)
            project.Attach(dynamic_cast<XChProject *>(made));
        for (int i = 0; project && i < kFields; ++i)
            kvx::test::MakeNamedField(*project.Get(), QStringLiteral("Field %1").arg(i), 0x101);
    }
    ~CFieldsProject()
    {
        if (project)
            project->ClearHistory(true, true);
    }
    XProject *AsProject() const { return static_cast<XProject *>(project.Get()); }
};

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_OpenFiveHundred(benchmark::State &state)
{
    CFieldsProject fields;
    if (!fields.project) {
        state.SkipWithError("no project");
        return;
    }
    std::vector<double> rounds;
    for (auto _ : state) {
        XPtr<XDirectory> directory(new XDirectory(QStringLiteral("People"), fields.AsProject()));
        if (directory->Items().size() != std::size_t(kFields)) {
            state.SkipWithError("the directory does not offer every field");
            return;
        }
        const auto start = Clock::now();
        auto dialog = std::make_unique<CDirectoryDlg>(fields.AsProject(), directory.Get());
        dialog->show();
        QCoreApplication::processEvents();
        rounds.push_back(msSince(start));
        if (dialog->Grid()->GetRowCount() != kFields) {
            state.SkipWithError("the grid does not show every entry");
            return;
        }
    }
    bench::putRounds(state, rounds);
}
BENCHMARK(BM_OpenFiveHundred)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AddAllMoveDown(benchmark::State &state)
{
    CFieldsProject fields;
    if (!fields.project) {
        state.SkipWithError("no project");
        return;
    }
    std::vector<double> rounds;
    for (auto _ : state) {
        XPtr<XDirectory> directory(new XDirectory(QStringLiteral("People"), fields.AsProject()));
        CDirectoryDlg dialog(fields.AsProject(), directory.Get());
        dialog.show();
        QCoreApplication::processEvents();
        dialog.Button(CDirectoryDlg::kRemoveAllId)->click();
        QCoreApplication::processEvents();
        auto start = Clock::now();
        dialog.Button(CDirectoryDlg::kAddAllId)->click();
        double timed = msSince(start);
        CDirectoryGrid &grid = *dialog.Grid();
        grid.clearSelection();
        for (int row = 0; row < kFields; row += 2)
            grid.selectionModel()->setCurrentIndex(grid.Model().index(row, 0),
                                                   QItemSelectionModel::Select);
        QCoreApplication::processEvents();
        const QString firstMoved = directory->Items()[0]->Label();
        const QString lastBefore = directory->Items()[kFields - 1]->Label();
        start = Clock::now();
        dialog.Button(CDirectoryDlg::kMoveDownId)->click();
        timed += msSince(start);
        rounds.push_back(timed);
        // The 250 moved rows end as the last block; the rows between them move up.
        if (directory->Items().size() != std::size_t(kFields) ||
            directory->Items()[kFields / 2]->Label() != firstMoved ||
            directory->Items()[kFields / 2 - 1]->Label() != lastBefore) {
            state.SkipWithError("the rows did not move as one block");
            return;
        }
    }
    bench::putRounds(state, rounds);
}
BENCHMARK(BM_AddAllMoveDown)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace kvx::directory_dialog_bench

// The grid measures text and the dialog is a window: a widget application, on the offscreen
// platform unless another is named.
int main(int argc, char **argv)
{
    return kvx::bench::RunOffscreenGuiBenchmarks<QApplication>(argc, argv);
}
