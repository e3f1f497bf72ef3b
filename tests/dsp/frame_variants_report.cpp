// Prints which variants of the frame this build and processor run, and which the tests therefore
// skip here: the test command shows it for each build.
#include <cstdio>

#include "dsp/frame_variants.h"
#include "tests/support/frame_variant_param.h"

int main() {
  std::printf("frame variants run here:");
  for (const InstructionSet set : FRAME_INSTRUCTION_SETS) {
    if (frameWriterFor(set) != nullptr) {
      std::printf(" %s", frameVariantName(set));
    }
  }
  std::printf("\nframe variants not run here (their tests skipped):");
  bool none = true;
  for (const InstructionSet set : FRAME_INSTRUCTION_SETS) {
    if (frameWriterFor(set) == nullptr) {
      std::printf(" %s", frameVariantName(set));
      none = false;
    }
  }
  std::printf("%s\n", none ? " none" : "");
  return 0;
}
