/*
 * Holds the program's parameters in one list, which either SetParams replaces whole.
 */
#include "platform/params.h"

#include "platform/cp437.h"

namespace nimbo::platform {
namespace {

std::vector<std::string>& Params() {
  static std::vector<std::string> params;
  return params;
}

}  // namespace

void SetParams(int argc, char** argv) {
  std::vector<std::string> params;
  // Starts at 1 to leave out the program name.
  for (int i = 1; i < argc; ++i) params.push_back(Utf8ToCp437Lossy(argv[i]));
  SetParams(std::move(params));
}

void SetParams(std::vector<std::string> params) { Params() = std::move(params); }

int ParamCount() { return static_cast<int>(Params().size()); }

std::string ParamStr(int i) {
  // 0 and negative numbers give the empty text too; parameter 1 is element 0.
  if (i < 1 || i > ParamCount()) return {};
  return Params()[i - 1];
}

}  // namespace nimbo::platform
