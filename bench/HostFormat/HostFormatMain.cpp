// The host-format benchmarks: the cases of every source of this folder.

#include "../Support/GuiBenchmarkMain.h"

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
