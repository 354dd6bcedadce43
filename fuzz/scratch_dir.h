// The files a fuzz target reads and writes: a directory of its own, in memory where the machine
// has one, which goes at exit. The working directory stays, for the paths of the command line
// and for the files of a crash.
#pragma once

#include <string>
#include <string_view>

namespace nimbo::fuzz {

// Makes the directory; aborts when it cannot.
void MakeScratchDirectory();

// The directory with its final "/".
const std::string& ScratchDirectory();

// The path of a file in the directory.
std::string ScratchPath(const std::string& name);

// A file of the directory written with the bytes, and read back whole ("" when it is missing).
void WriteScratchFile(const std::string& name, std::string_view bytes);
std::string ReadScratchFile(const std::string& name);

}  // namespace nimbo::fuzz
