// A pseudo-terminal for tests and benchmarks of the terminal backend: the program side is the
// slave, the test reads what was written to it and types on the master side.
#pragma once

#include <string>
#include <string_view>

namespace nimbo::testing {

class PseudoTerminal {
 public:
  PseudoTerminal(int columns, int rows);
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  ~PseudoTerminal();

  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  int master() const { return master_; }
  int slave() const { return slave_; }

  // Everything written to the terminal and not read yet (the writer has finished: nothing is
  // waited for).
  std::string ReadOutput();
  void Type(std::string_view bytes);
  // Waits until typed bytes have reached the program side (the terminal passes them on in its
  // own time); false when none came within timeout_ms.
  bool TypedArrived(int timeout_ms = 5000);
  void Resize(int columns, int rows);
  void CloseMaster();

 private:
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace nimbo::testing
