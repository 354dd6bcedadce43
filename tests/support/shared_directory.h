// A directory that everyone may write to, with the sticky bit, as /tmp is, and links in it that
// belong to another user: what a stranger can plant where a save or a printout goes.
#pragma once

#include <sys/types.h>

#include <string>

namespace nimbo::testing {

// The user nobody, who owns what the stranger plants.
inline constexpr uid_t kStranger = 65534;

// Creates the folder if it is missing and gives it the mode (01777 for a directory like /tmp).
void MakeDirectory(const std::string& folder, mode_t mode);

// A symbolic link at path to target, made to belong to the owner; false when the owner cannot be
// given (only root may give away what he made).
bool PlantLink(const std::string& target, const std::string& path, uid_t owner);

}  // namespace nimbo::testing
