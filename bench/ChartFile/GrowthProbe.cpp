#include "GrowthProbe.h"

#include "../Support/Resident.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/StreamReadBytes.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Project/Project.h"
#include "OrgDesign.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

extern char **environ;

namespace kvx::bench {

namespace {

/// Builds the organisation of `boxes` in a new project; the growth or -1.
double growthProbeBuild(int boxes)
{
    XPtr<CProject> project = CProject::MakeProject(&test::COrgDesign::Host());
    project->Attach();
    const double before = ResidentMegabytes();
    test::COrgGenerator generator(*project, boxes);
    generator.SetDesign(test::COrgGenerator::EDesign::Default);
    if (generator.Build() != test::COrgGenerator::EBuild::Built)
        return -1;
    project->ClearHistory(true, true);
    return ResidentMegabytes() - before;
}

/// Opens the chart file at `path` into a new project; the growth or -1.
double growthProbeOpen(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    file.close();
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    const double before = ResidentMegabytes();
    int result = -1;
    {
        auto stream = std::make_shared<sm::CMemoryStream>(bytes);
        CStreamReadBytes source(stream);
        XPtr<CReadFilter> filter;
        filter.Assign(new CReadFilter(&source, 16));
        XPtr<ZTX::CReader> reader;
        reader.Assign(new ZTX::CReader(filter.Get(), 0));
        result = reader->Read(project.Get());
    }
    if (result != 0)
        return -1;
    project->ClearHistory(true, true);
    return ResidentMegabytes() - before;
}

} // namespace

int CGrowthProbe::Run(const std::string &what)
{
    double growth = -1;
    if (what.rfind("build:", 0) == 0)
        growth = growthProbeBuild(std::atoi(what.c_str() + 6));
    else if (what.rfind("open:", 0) == 0)
        growth = growthProbeOpen(what.substr(5));
    std::printf("growth %.3f\n", growth);
    std::fflush(stdout);
    // The project is not taken apart: the measurement is done, and the teardown of a large
    // organisation would only cost time.
    std::_Exit(growth < 0 ? 1 : 0);
}

double CGrowthProbe::Measure(const std::string &what)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    const std::string program = "/proc/self/exe";
    const std::string probe = std::string(argument) + what;
    char *arguments[] = {const_cast<char *>(program.c_str()), const_cast<char *>(probe.c_str()),
                         nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return -1;
    }
    std::string output;
    char piece[256];
    for (;;) {
        const ssize_t got = read(pipeEnds[0], piece, sizeof piece);
        if (got <= 0)
            break;
        output.append(piece, std::size_t(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const std::size_t at = output.rfind("growth ");
    return at == std::string::npos ? -1 : std::atof(output.c_str() + at + 7);
}

} // namespace kvx::bench
