// The memory line of the switch MEM: heap and register use at the right of row 2, renewed on the
// timer tick whenever a value changed.
#pragma once

#include <string>

namespace nimbo::shell {

// "Heap <free>/<largest> Reg <count>/30 Ebene <level>", right-aligned in 40 columns.
std::string MemoryLine();

// Shows the line from now on, chained before whatever the tick ran so far.
void StartMemoryDisplay();

}  // namespace nimbo::shell
