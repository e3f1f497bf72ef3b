// Audio files through libsndfile: the container follows the extension, the subtype the pin's
// element type, and the file appears under its name only once it is complete.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <sndfile.h>

#include "tool/pin_format.h"
#include "tool/replacement_file.h"

struct Container {
  const char* extension;
  const char* name;
  int format;  // SF_FORMAT_*
};

// Throws UsageError for an extension the tool does not write, or for a container that does not
// take the element type, naming the formats it does take.
const Container& containerFor(const std::string& path, const PinFormat& format);

class SoundFileWriter {
 public:
  SoundFileWriter(const std::string& path, const PinFormat& format, int rate);
  ~SoundFileWriter();
  SoundFileWriter(const SoundFileWriter&) = delete;
  SoundFileWriter& operator=(const SoundFileWriter&) = delete;

  void write(const void* elements, std::size_t count);
  // Closes the file and gives it its name.
  void commit();

 private:
  ReplacementFile file_;
  ElementType element_;
  SNDFILE* sound_ = nullptr;
};
