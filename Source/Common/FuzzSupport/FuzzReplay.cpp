#include "FuzzReplay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zt::fuzz {

namespace {

bool replayOneSeedFile(const FuzzHarness &harness, const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", harness.name, file.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    // An exact-size copy, so that a read past the input is caught by the sanitizers.
    std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    exact.shrink_to_fit();
    harness.entry(exact.data(), exact.size());
    return true;
}

std::vector<std::filesystem::path> seedFilesOf(const FuzzHarness &harness)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(harness.seedFolder, error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file())
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int replayFuzzSeeds(int argc, char **argv, std::span<const FuzzHarness> harnesses)
{
    if (argc >= 2) {
        const auto found =
            std::find_if(harnesses.begin(), harnesses.end(),
                         [&](const FuzzHarness &h) { return std::strcmp(h.name, argv[1]) == 0; });
        if (found == harnesses.end() || argc < 3) {
            std::fprintf(stderr, "usage: %s [<harness> <input files>...]\n", argv[0]);
            return 2;
        }
        for (int i = 2; i < argc; ++i) {
            if (!replayOneSeedFile(*found, argv[i]))
                return 1;
        }
        std::printf("replayed %d inputs\n", argc - 2);
        return 0;
    }

    int replayed = 0;
    for (const FuzzHarness &harness : harnesses) {
        const std::vector<std::filesystem::path> files = seedFilesOf(harness);
        if (files.empty()) {
            std::fprintf(stderr, "%s: no seeds in %s\n", harness.name, harness.seedFolder);
            return 1;
        }
        for (const std::filesystem::path &file : files) {
            if (!replayOneSeedFile(harness, file))
                return 1;
        }
        std::printf("%s: %zu inputs replayed\n", harness.name, files.size());
        replayed += int(files.size());
    }
    std::printf("replayed %d inputs of %zu harnesses\n", replayed, harnesses.size());
    return 0;
}

} // namespace zt::fuzz
