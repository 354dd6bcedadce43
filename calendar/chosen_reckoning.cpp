/*
 * Asks a replaceable function for the chosen reckoning; without one the answer is nullptr.
 */
#include "calendar/chosen_reckoning.h"

namespace nimbo::calendar {

const TJahresrechnung* (*ReckoningChoice)() = nullptr;

const TJahresrechnung* GewaehlteJahresrechnung() {
  return ReckoningChoice != nullptr ? ReckoningChoice() : nullptr;
}

}  // namespace nimbo::calendar
