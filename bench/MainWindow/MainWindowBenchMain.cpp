// The main of MainWindowBench: a widgets application for the whole run.

#include "../Support/GuiBenchmarkMain.h"

#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks<QApplication>(argc, argv);
}
