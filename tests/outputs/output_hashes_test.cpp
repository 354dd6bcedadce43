// The program's outputs kept by their SHA-256 digests: a change of code that must not change
// what the program prints, saves, sends to the printer or shows fails here, naming each output
// that changed. The table is output_hashes.txt beside this file, one line an output,
// "name  digest", sorted.
//
// A change that is meant to change outputs rewrites the table:
//   NIMBO_UPDATE_HASHES=1 build/release/tests/outputs/output_tests
// and the difference of the table then shows which outputs it changed. The outputs themselves
// are written into a directory for a look with
//   NIMBO_KEEP_OUTPUTS=DIR build/release/tests/outputs/output_tests
// (one file an output, named as in the table; a file's digest is that of the table).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/outputs/batch_outputs.h"
#include "tests/outputs/output_record.h"
#include "tests/outputs/screen_outputs.h"
#include "tests/support/temp_dir.h"

namespace nimbo::testing {
namespace {

bool Asked(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

TEST(Outputs, KeepTheirRecordedDigests) {
  // The interactive program reads these once, at its first start in this process; what the
  // caller set would change the outputs, and the commands inherit it.
  setenv("NIMBO_SEED", "4711", 1);
  setenv("NIMBO_LPT1", "LPT1.OUT", 1);
  for (const char* name : {"NIMBO_HEAP", "NIMBO_SAVE_FAULT", "NIMBO_PRINTER_STALL_MS"}) {
    unsetenv(name);
  }
  TempDir dir;
  Outputs outputs = BatchOutputs(NIMBO_BINARY, (dir.path() / "batch").string());
  outputs.merge(ScreenOutputs(NIMBO_BINARY, NIMBO_HELP_FILE));
  for (const auto& [name, bytes] : outputs) {
    EXPECT_EQ(name.find('/'), std::string::npos) << name << " cannot name a file";
  }
  if (Asked("NIMBO_KEEP_OUTPUTS")) KeepOutputs(outputs, std::getenv("NIMBO_KEEP_OUTPUTS"));
  const Digests made = DigestsOf(outputs);
  if (Asked("NIMBO_UPDATE_HASHES")) {
    std::ofstream(NIMBO_HASH_TABLE, std::ios::binary) << TableText(made);
    return;
  }
  const std::string differences = Differences(ReadTable(NIMBO_HASH_TABLE), made);
  EXPECT_TRUE(differences.empty())
      << "The outputs differ from " << NIMBO_HASH_TABLE << ":\n"
      << differences
      << "Where that is meant, NIMBO_UPDATE_HASHES=1 rewrites the table; NIMBO_KEEP_OUTPUTS=DIR "
         "writes the outputs to look at.";
}

}  // namespace
}  // namespace nimbo::testing
