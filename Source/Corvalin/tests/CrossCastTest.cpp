// The cross-cast of a walk's action that remembers the last type found not to serve: whatever
// order actions of serving and other types come in, each is answered as the run-time cast
// answers it.

#include "Corvalin/Model/ExactCast.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::CrossCastTest {

struct Action
{
    virtual ~Action() = default;
};

struct Served
{
    virtual ~Served() = default;
    virtual int Which() const = 0;
};

struct PlainAction final : Action
{};

struct OtherPlainAction final : Action
{};

struct ServingAction final : Action, Served
{
    int Which() const override { return 1; }
};

struct OtherServingAction final : Action, Served
{
    int Which() const override { return 2; }
};

TEST(CrossCastTest, EveryOrderOfActionsIsAnsweredAsTheRunTimeCastAnswersIt)
{
    PlainAction plain;
    OtherPlainAction otherPlain;
    ServingAction serving;
    OtherServingAction otherServing;
    // Runs of one type, then changes between serving and other types both ways.
    const std::vector<Action *> order = {&plain,        &plain,        &serving,    &serving,
                                         &plain,        &otherPlain,   &otherPlain, &serving,
                                         &plain,        &otherServing, &plain,      &plain,
                                         &otherServing, &serving,      &otherPlain};
    for (std::size_t at = 0; at < order.size(); ++at) {
        Action *action = order[at];
        const Served *expected = dynamic_cast<const Served *>(action);
        const Served *cast = CrossCastOf<const Served>(*action);
        EXPECT_EQ(cast, expected) << "action " << at;
        if (cast && expected) {
            EXPECT_EQ(cast->Which(), expected->Which()) << "action " << at;
        }
    }
}

} // namespace kvx::test::CrossCastTest
