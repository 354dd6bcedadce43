/*
 * Opens a pseudo-terminal pair of a given size and works it from the master side, where a test
 * reads the program's output, types, resizes and hangs up. A descriptor of -1 marks a side that is
 * not open.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace nimbo::testing {

PseudoTerminal::PseudoTerminal(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    master_ = slave_ = -1;
    return;
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal() {
  CloseMaster();
  if (slave_ >= 0) close(slave_);
}

std::string PseudoTerminal::ReadOutput() {
  std::string out;
  if (master_ < 0) return out;
  for (;;) {
    pollfd fd{master_, POLLIN, 0};
    // With a timeout of 0 poll answers at once, so the loop ends as soon as nothing more is there
    // to read.
    if (poll(&fd, 1, 0) <= 0 || (fd.revents & POLLIN) == 0) break;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

void PseudoTerminal::Type(std::string_view bytes) {
  if (master_ >= 0 && !bytes.empty() && write(master_, bytes.data(), bytes.size()) < 0) {
    // The test sees the missing keys.
  }
}

bool PseudoTerminal::TypedArrived(int timeout_ms) {
  pollfd fd{slave_, POLLIN, 0};
  // This looks without reading, so the bytes stay for the program. In canonical mode the slave
  // becomes readable only once a line is complete.
  return slave_ >= 0 && poll(&fd, 1, timeout_ms) > 0 && (fd.revents & POLLIN) != 0;
}

void PseudoTerminal::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PseudoTerminal::CloseMaster() {
  if (master_ >= 0) close(master_);
  // The -1 lets the destructor call this again after a test has closed the master itself.
  master_ = -1;
}

}  // namespace nimbo::testing
