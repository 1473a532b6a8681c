// Entries like those a day's work leaves, and a tape file of them.
#include "TapeBenchSupport.h"

#include "BenchSupport.h"
#include "Calculator.h"
#include "TapeText.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

std::vector<TapeEntry> TypicalEntries(int count) {
    // The formats in turn: floating decimal and hexadecimal, a 32-bit and a 64-bit word.
    const Settings formats[] = {
        {6, 0, 0, 0, 10}, {6, 0, 0, 0, 16}, {2, 1, 0, 0, 10}, {3, 0, 0, 0, 16}};
    HeadlessView view;
    Calculator calculator(view);
    std::vector<TapeEntry> entries;
    for (int i = 0; i < count; ++i) {
        calculator.Start(formats[i % 4]);
        TypeKeys(calculator, std::to_string(1000 + i) + "/7+" + std::to_string(i % 97) + "=");
        const Tape& tape = calculator.RecordedTape();
        entries.push_back(tape.Newest(1));
    }
    return entries;
}

ScratchTape::ScratchTape(int entries) {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern =
        std::string(temporary != nullptr ? temporary : "/tmp") + "/tavolin-tape-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    m_folder = pattern;
    m_path = m_folder + "/tape";
    std::string bytes(kTapeFileHeader);
    bytes += '\n';
    for (const TapeEntry& entry : TypicalEntries(entries)) {
        bytes += TapeFileLine(entry) + '\n';
    }
    FILE* file = std::fopen(m_path.c_str(), "w");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0) {
        std::abort();
    }
    chmod(m_path.c_str(), 0600);
}

ScratchTape::~ScratchTape() {
    // Depth first: the file and the folder.
    nftw(
        m_folder.c_str(),
        [](const char* path, const struct stat*, int, FTW*) { return std::remove(path); }, 8,
        FTW_DEPTH | FTW_PHYS);
}
