/*
 * Keeps one directory path for the whole process and puts it before bare file names, so
 * MakeScratchDirectory must run first, or the files land in the working directory.
 */
#include "fuzz/scratch_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace nimbo::fuzz {
namespace {

std::string scratch;

void RemoveScratch() {
  std::error_code ignored;
  // The error code keeps a failed removal from throwing, which would terminate the process during
  // exit.
  std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

void MakeScratchDirectory() {
  // Saves sync the file to its disk, which costs little in memory.
  char in_memory[] = "/dev/shm/nimbo-fuzz-XXXXXX";
  char on_disk[] = "/tmp/nimbo-fuzz-XXXXXX";
  const char* dir = mkdtemp(in_memory);
  if (dir == nullptr) dir = mkdtemp(on_disk);
  if (dir == nullptr) std::abort();
  scratch = std::string(dir) + "/";
  // scratch was constructed before this registration, so it is destroyed only after RemoveScratch
  // has used it.
  std::atexit(RemoveScratch);
}

const std::string& ScratchDirectory() { return scratch; }

std::string ScratchPath(const std::string& name) { return scratch + name; }

void WriteScratchFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(ScratchPath(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write shows here too, since the stream keeps its error state.
  if (!out.flush()) std::abort();
}

std::string ReadScratchFile(const std::string& name) {
  std::ifstream in(ScratchPath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace nimbo::fuzz
