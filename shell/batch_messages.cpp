#include "shell/batch_messages.h"

#include "base/lists.h"
#include "base/messages.h"
#include "platform/console.h"
#include "platform/heap.h"

namespace nimbo::shell {
namespace {

// A refused allocation that the command has not yet said anything about.
bool shortage_untold = false;

void NoteShortage() { shortage_untold = true; }

// What the lists, the register and the text files report of a shortage would come once more for
// every step that it makes fail.
void BatchMessage(const std::string& message) {
  if (!shortage_untold) base::ConsoleMessage(message);
}

}  // namespace

void StartBatchMessages() {
  shortage_untold = false;
  base::MessageProc = BatchMessage;
  platform::SetHeapErrorHook(NoteShortage);
}

void BatchLine(const std::string& message) {
  platform::WriteErr(message + "\n");
  shortage_untold = false;
}

int ShortOfMemory() {
  shortage_untold = true;
  return 2;
}

int FinishBatch(int exit_code) {
  if (exit_code != 0 && shortage_untold) BatchLine(std::string(base::kHeapError));
  return exit_code;
}

}  // namespace nimbo::shell
