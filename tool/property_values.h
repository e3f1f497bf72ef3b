// The current value of a declared property, read through getProperty, in the forms the property
// sheet shows: text for a person, JSON for scripts.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "hostsim/substitute_host.h"

std::string typeName(std::int32_t valueType);
std::string pinFlagsText(std::int32_t flags);
std::string numberText(double value);

std::string valueText(SubstituteHost& host, const DeclaredProperty& property);
// What the editor offers: the range, the two switch labels or the choices.
std::string offerText(const DeclaredProperty& property);

nlohmann::json propertyJson(SubstituteHost& host, const DeclaredProperty& property);
