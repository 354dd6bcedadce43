// What the fuzz targets of the readers need before their first input: the scratch directory, the
// memory register, and messages that go nowhere, since a reader's message is one of its results.
#pragma once

namespace nimbo::fuzz {

void StartReaderTarget();

}  // namespace nimbo::fuzz
