// A fuzz target without the fuzzer: runs every input file named on the
// command line (or every file of a folder named there, if it exists) once, so that what
// the fuzzer found stays fixed. An input named "refuse-..." must be refused,
// one named "accept-..." read; every input must be done within the time a
// user would wait, and within the processor time and memory a desktop tool
// may take for it.
#include "fuzz/fuzzsupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <malloc.h>

namespace {

constexpr auto kTimeBudget = std::chrono::seconds(3);
constexpr double kProcessorSeconds = 2.0;
constexpr long kPeakKilobytes = 256 * 1024;

double ProcessorSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The peak memory of the process since the last reset, in KB; -1 where the
// system does not tell.
long PeakKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void ResetPeakMemory()
{
    ::malloc_trim(0); // what an input before freed is not this one's
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::vector<std::filesystem::path> Inputs(int argc, char** argv)
{
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        if (!std::filesystem::exists(arg))
            continue; // a target without reproducers has no folder of them
        if (!std::filesystem::is_directory(arg)) {
            files.push_back(arg);
            continue;
        }
        std::vector<std::filesystem::path> inFolder;
        for (const auto& entry : std::filesystem::directory_iterator(arg))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                inFolder.push_back(entry.path());
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    int failures = 0;
    const auto files = Inputs(argc, argv);
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
            ++failures;
            continue;
        }
        const std::string name = file.filename().string();
        fuzz::Expect(name.rfind("refuse-", 0) == 0   ? fuzz::Expected::Refusal
                     : name.rfind("accept-", 0) == 0 ? fuzz::Expected::Acceptance
                                                     : fuzz::Expected::Either);
        ResetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = ProcessorSeconds();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        const auto took = std::chrono::steady_clock::now() - start;
        const double processor = ProcessorSeconds() - processorStart;
        const long peak = PeakKilobytes();
        if (!fuzz::OutcomeAsExpected()) {
            std::fprintf(stderr, "%s: not %s\n", file.c_str(), name.rfind("refuse-", 0) == 0 ? "refused" : "read");
            ++failures;
        }
        if (took > kTimeBudget || processor > kProcessorSeconds) {
            std::fprintf(stderr, "%s: took %lld ms, %.2f s of processor time\n", file.c_str(),
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()),
                         processor);
            ++failures;
        }
        if (peak > kPeakKilobytes) {
            std::fprintf(stderr, "%s: took %ld MB\n", file.c_str(), peak / 1024);
            ++failures;
        }
    }
    std::printf("%zu inputs replayed, %d failed\n", files.size(), failures);
    return failures == 0 && !files.empty() ? 0 : 1;
}
