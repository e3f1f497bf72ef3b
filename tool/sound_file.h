// Audio files through libsndfile: the container follows the extension, the subtype the pin's
// element type (PCM_24 for an i32 pin in FLAC), and the file appears under its name only once it is
// complete. A WAV that passes 4 GiB is written as RF64 (a plain WAV while it fits); an AIFF that
// would is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <sndfile.h>

#include "tool/output_file.h"
#include "tool/pin_format.h"

struct Container {
  const char* extension;
  const char* name;
  int format;  // SF_FORMAT_*
  // The most data bytes its header can describe; 0 for no limit (a length it marks as unknown).
  std::uint64_t dataLimit;
  int largeFormat;    // SF_FORMAT_* for more data than that (RF64 for WAV), or 0: refused
  bool streams;       // can be written to a FIFO: the header does not wait for the length
  bool atMost24Bits;  // holds integer samples of 24 bits at most (FLAC)
  // The highest sample rate its header holds, in Hz; 0 for any rate the host can report.
  std::uint32_t highestRate;
  // Its header also holds the bytes per second in 32 bits (WAV's format chunk), which bounds the
  // rate by the element's size.
  bool byteRate;
};

// FLAC holds at most 24 bits: an i32 pin's elements (24-in-32) go there without their lowest 8
// bits, in the element's 24-bit subtype.
bool writesIn24Bits(const Container& container, const ElementFormat& element);

// Throws UsageError for an extension the tool does not write, or for a container that does not
// take the element type, naming the formats it does take.
const Container& containerFor(const std::string& path, const PinFormat& format);
// Throws ToolError when `count` elements are more than the container (or its large form) holds.
void checkLength(const std::string& path, const Container& container, const PinFormat& format,
                 std::int64_t count);
// Throws UsageError when the container's header cannot hold the rate for the element type, which
// readers would then take for another rate.
void checkRate(const std::string& path, const Container& container, const PinFormat& format,
               std::int32_t rate);
// Throws ToolError when the path (its links followed) is a FIFO or a socket and the container,
// whose header is completed last, cannot be written there: before anything opens it, since
// opening a FIFO waits for a reader.
void checkStreamable(const std::string& path, const Container& container);

class SoundFileWriter {
 public:
  // For `count` elements, which choose between WAV and RF64.
  SoundFileWriter(const std::string& path, const PinFormat& format, int rate, std::int64_t count);
  ~SoundFileWriter();
  SoundFileWriter(const SoundFileWriter&) = delete;
  SoundFileWriter& operator=(const SoundFileWriter&) = delete;

  void write(const void* elements, std::size_t count);
  // Closes the file and gives it its name.
  void commit();

 private:
  OutputFile file_;
  const ElementFormat& element_;
  SNDFILE* sound_ = nullptr;
};
