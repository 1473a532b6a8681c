// Inputs of the tape's benchmarks: entries like those a day's work leaves, and a tape file of
// them in a scratch folder of its own.
#pragma once

#include "Tape.h"

#include <string>
#include <vector>

// count entries as the calculator records them: divisions whose results have every digit of a
// full row and a value of 50 digits, in both radices and several formats, so that each line of
// the file is as long as a typical one gets.
std::vector<TapeEntry> TypicalEntries(int count);

// A tape file of `entries` typical entries in a new folder under $TMPDIR (or /tmp), removed
// with the folder when destroyed.
class ScratchTape {
public:
    explicit ScratchTape(int entries);
    ~ScratchTape();
    ScratchTape(const ScratchTape&) = delete;
    ScratchTape& operator=(const ScratchTape&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
};
