// The entry: a batch command when the first parameter names one, else the interactive program.
#pragma once

namespace nimbo::shell {

[[noreturn]] void Main(int argc, char** argv);

}  // namespace nimbo::shell
