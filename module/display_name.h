// The effect's display name, as the host shows it.
#pragma once

#include <cstring>

#include "host/default_props.h"

inline constexpr char DISPLAY_NAME[] = "Quorvanel";
static_assert(sizeof(DISPLAY_NAME) <= DISPLAY_NAME_FIELD_SIZE, "the field must keep its NUL");

// Writes the name and NUL fill: exactly the twelve bytes of the field, none beyond.
inline void copyDisplayName(char* field) {
  std::strncpy(field, DISPLAY_NAME, DISPLAY_NAME_FIELD_SIZE);
}
