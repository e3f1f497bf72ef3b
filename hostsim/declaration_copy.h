// The host's deep copy of one property declaration, made while CB_ADD_PROPERTY runs: the record,
// its descriptor, and for a choice list every label with the int32 behind its value pointer.
#pragma once

#include "host/property_record.h"
#include "hostsim/property_sheet.h"

// Throws HostError on a descriptor that cannot be read (a choice list with a negative or absurd
// count).
DeclaredProperty copyDeclaration(const PropertyRecord& record);
