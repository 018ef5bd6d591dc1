// Creating, copying and releasing 1,000,000 counted objects and tagged values, so that changes
// to the model root show their cost. Each benchmark iteration handles one million items.

#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int million = 1'000'000;

class XBenchPerson : public virtual kvx::XObj
{
public:
    virtual int number() const = 0;
};

class XBenchPosition : public virtual kvx::XObj
{};

class CBenchPerson : public kvx::CObj, public XBenchPerson
{
public:
    explicit CBenchPerson(int number)
        : m_number(number)
    {}
    int number() const override { return m_number; }

private:
    int m_number;
};

void finish(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * million);
}

void CreateAndReleaseObjects(benchmark::State &state)
{
    for (auto _ : state) {
        for (int i = 0; i < million; ++i) {
            kvx::XPtr<CBenchPerson> person(new CBenchPerson(i));
            benchmark::DoNotOptimize(person.Get());
        }
    }
    finish(state);
}
BENCHMARK(CreateAndReleaseObjects)->Unit(benchmark::kMillisecond);

void HoldMillionObjectsThenRelease(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<kvx::XPtr<CBenchPerson>> people;
        people.reserve(million);
        for (int i = 0; i < million; ++i)
            people.emplace_back(new CBenchPerson(i));
        std::vector<kvx::XPtr<kvx::XObj>> copies(people.begin(), people.end());
        benchmark::DoNotOptimize(copies.data());
    }
    finish(state);
}
BENCHMARK(HoldMillionObjectsThenRelease)->Unit(benchmark::kMillisecond);

void CopyHolders(benchmark::State &state)
{
    kvx::XPtr<CBenchPerson> person(new CBenchPerson(1));
    for (auto _ : state) {
        for (int i = 0; i < million; ++i) {
            kvx::XPtr<CBenchPerson> copy(person);
            benchmark::DoNotOptimize(copy.Get());
        }
    }
    finish(state);
}
BENCHMARK(CopyHolders)->Unit(benchmark::kMillisecond);

void CheckedCasts(benchmark::State &state)
{
    kvx::XPtr<CBenchPerson> person(new CBenchPerson(1));
    kvx::XObj *object = person.Get();
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < million; ++i) {
            kvx::XPtr<XBenchPerson> asPerson;
            found += kvx::QueryFrom(object, &asPerson);
            found += kvx::QueryFrom<XBenchPosition>(object, nullptr);
        }
        benchmark::DoNotOptimize(found);
    }
    finish(state);
}
BENCHMARK(CheckedCasts)->Unit(benchmark::kMillisecond);

void WalkMillionElements(benchmark::State &state)
{
    std::vector<kvx::XPtr<CBenchPerson>> people;
    for (int i = 0; i < million; ++i)
        people.emplace_back(new CBenchPerson(i));
    kvx::XPtr<kvx::CStdListIterator> list(new kvx::CStdListIterator);
    for (auto &person : people)
        list->append(person.Get());
    for (auto _ : state) {
        kvx::XIter<XBenchPerson> walker(list.Get());
        walker.Restart();
        long sum = 0;
        XBenchPerson *person = nullptr;
        while (walker.Next(&person))
            sum += person->number();
        benchmark::DoNotOptimize(sum);
    }
    finish(state);
}
BENCHMARK(WalkMillionElements)->Unit(benchmark::kMillisecond);

template <class Set> void copyVariants(benchmark::State &state, Set set)
{
    kvx::XVariant source;
    set(source);
    for (auto _ : state) {
        for (int i = 0; i < million; ++i) {
            kvx::XVariant copy(source);
            benchmark::DoNotOptimize(copy.GetKind());
        }
    }
    finish(state);
}

void CopyIntegerVariants(benchmark::State &state)
{
    copyVariants(state, [](kvx::XVariant &v) { v.SetInt(42); });
}
BENCHMARK(CopyIntegerVariants)->Unit(benchmark::kMillisecond);

void CopyShortTextVariants(benchmark::State &state)
{
    copyVariants(state, [](kvx::XVariant &v) { v.SetText(u"Manager"); });
}
BENCHMARK(CopyShortTextVariants)->Unit(benchmark::kMillisecond);

void CopyLongTextVariants(benchmark::State &state)
{
    copyVariants(state, [](kvx::XVariant &v) { v.SetText(u"Head of Human Resources"); });
}
BENCHMARK(CopyLongTextVariants)->Unit(benchmark::kMillisecond);

void CopyObjectVariants(benchmark::State &state)
{
    kvx::XPtr<CBenchPerson> person(new CBenchPerson(1));
    copyVariants(state, [&](kvx::XVariant &v) { v.SetObject(person.Get()); });
}
BENCHMARK(CopyObjectVariants)->Unit(benchmark::kMillisecond);

void CopyNumberArrayVariants(benchmark::State &state)
{
    const double values[4] = {1, 2, 3, 4};
    copyVariants(state, [&](kvx::XVariant &v) { v.SetNumbers(4, values); });
}
BENCHMARK(CopyNumberArrayVariants)->Unit(benchmark::kMillisecond);

void CompareComputedVariants(benchmark::State &state)
{
    kvx::XVariant a;
    a.SetComputed(kvx::csValid, 1.0, 0.0);
    kvx::XVariant b;
    b.SetComputed(kvx::csValid, 1.0 + 1e-12, 0.0);
    for (auto _ : state) {
        int equal = 0;
        for (int i = 0; i < million; ++i) {
            benchmark::DoNotOptimize(a);
            equal += (a == b);
        }
        benchmark::DoNotOptimize(equal);
    }
    finish(state);
}
BENCHMARK(CompareComputedVariants)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
