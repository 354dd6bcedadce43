// The outputs that the hash test keeps, by name, and the table of their SHA-256 digests: one
// line an output, "name  digest", sorted by name.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace nimbo::testing {

// Name → the output's bytes.
using Outputs = std::map<std::string, std::string>;
// Name → the digest in 64 hexadecimal digits.
using Digests = std::map<std::string, std::string>;

Digests DigestsOf(const Outputs& outputs);

// The table as its file holds it; a line that is no "name  digest" is kept under "" so that the
// comparison names it.
Digests ReadTable(const std::string& path);
std::string TableText(const Digests& digests);

// Every name whose digest differs, that the table lacks or that is no longer made, one line
// each; empty when the outputs are those of the table.
std::string Differences(const Digests& table, const Digests& made);

// A UTF-8 text with "\n" line ends as the program's own files hold it: code page 437, CR LF.
std::string ProgramText(std::string_view utf8);

// Writes each output into dir under its name, for looking at what changed.
void KeepOutputs(const Outputs& outputs, const std::string& dir);

}  // namespace nimbo::testing
