// The host interface as the tests know it, written independently of the module's headers.
#pragma once

#include "tests/interface/callback.h"
#include "tests/interface/conventions.h"
#include "tests/interface/pin.h"
#include "tests/interface/properties.h"
#include "tests/interface/slots.h"
#include "tests/interface/values.h"
