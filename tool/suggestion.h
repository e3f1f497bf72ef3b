// The nearest of a list of valid words to a misspelt one, for "did you mean" hints.
#pragma once

#include <string>
#include <vector>

// Case-insensitive; empty when none is close enough to be what was meant.
std::string nearestWord(const std::string& word, const std::vector<std::string>& candidates);
// "; did you mean X?" or nothing.
std::string didYouMean(const std::string& word, const std::vector<std::string>& candidates);
