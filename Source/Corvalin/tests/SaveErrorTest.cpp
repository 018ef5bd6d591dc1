// The base of the writers' save errors: it keeps its kind and the checked project, refuses to
// solve itself, and lives as long as the error list that holds it.

#include "Corvalin/Boundary/ErrorList.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/SaveError.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <gtest/gtest.h>

#include <array>

namespace kvx::test::SaveErrorTest {

TEST(SaveError, KeepsKindAndProjectAndRefusesToSolve)
{
    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, nullptr, false, nullptr), 0);
    auto *project = dynamic_cast<CProject *>(made->AsDataUnknown());
    ASSERT_NE(project, nullptr);
    const long alone = project->refCount();

    const std::array<double, 4> sizes = {0.5, 0.25, 11.0, 8.5};
    XPtr<ZTX::CErrorList> list(new ZTX::CErrorList());
    for (int kind : {140, 141, 142, 143, 144}) {
        SCOPED_TRACE(kind);
        XPtr<ZTX::CSaveError> error(new ZTX::CSaveError(made, kind));
        EXPECT_EQ(error->GetKind(), kind);
        EXPECT_EQ(error->Target(), made);
        EXPECT_FALSE(error->Solve(-1, {}));
        EXPECT_FALSE(error->Solve(0, sizes));
        list->Add(error.Get());
    }
    // Each error holds the project.
    EXPECT_EQ(project->refCount(), alone + 5);

    // The list hands the errors out in the order they were added.
    EXPECT_EQ(list->xiGetSize(), 5);
    ASSERT_TRUE(list->xiRestart());
    XPtr<XObj> next;
    int expected = 140;
    while (list->Next(next)) {
        auto *error = dynamic_cast<XSaveError *>(next.Get());
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->GetKind(), expected++);
    }
    EXPECT_EQ(expected, 145);

    next = nullptr;
    list = nullptr;
    EXPECT_EQ(project->refCount(), alone);
    made->Release();
}

TEST(SaveError, WithoutAProjectItStillAnswersItsKind)
{
    XPtr<ZTX::CSaveError> error(new ZTX::CSaveError(nullptr, 140));
    EXPECT_EQ(error->GetKind(), 140);
    EXPECT_EQ(error->Target(), nullptr);
    EXPECT_FALSE(error->Solve(-1, {}));
}

} // namespace kvx::test::SaveErrorTest
