// The library's three exports.
#include <cstdlib>
#include <new>

#include "dsp/frame.h"
#include "host/exports.h"
#include "module/display_name.h"
#include "module/floating_point_scope.h"
#include "module/plugin.h"

namespace {

// The instance's block while its construction runs: freed if the construction is left by an
// exception, kept once released.
class ConstructionBlock {
 public:
  ConstructionBlock() : block_(std::malloc(sizeof(PlugIn))) {}
  ~ConstructionBlock() { std::free(block_); }
  ConstructionBlock(const ConstructionBlock&) = delete;
  ConstructionBlock& operator=(const ConstructionBlock&) = delete;

  void* get() const { return block_; }
  void release() { block_ = nullptr; }

 private:
  void* block_;
};

}  // namespace

// [host thread] Creates one instance; null when no memory can be had, or in a test copy of the
// library with a frame variant forced that this processor lacks, and then the host is not called.
// Should the callback throw during construction, the memory is released on the way out (where
// exceptions are compiled in; the Win32 DLL has none, since none can cross into it). The block
// comes from malloc, not operator new, whose failure path would link in the C++ runtime's exception
// pool: memory that it allocates when the DLL attaches and never frees.
ZK_EXPORT ZKEffect* ZK_STDCALL LoadEffect(HostCallback callback, std::int32_t hostContext,
                                          std::int32_t hostParam) {
  const FloatingPointScope floatingPoint;
  if (chosenFrameWriter() == nullptr) {
    return nullptr;
  }
  ConstructionBlock block;
  if (block.get() == nullptr) {
    return nullptr;
  }
  PlugIn* const effect = ::new (block.get()) PlugIn(callback, hostContext, hostParam);
  block.release();
  return effect;
}

// [host thread] Ends the instance through its own slot 0, asking for the memory to be freed.
ZK_EXPORT std::int32_t ZK_STDCALL UnLoadEffect(ZKEffect* effect) {
  if (effect != nullptr) {
    effect->destroy(DESTROY_FREE_MEMORY);
  }
  return 1;
}

// [any thread] With or without instances. A null pointer skips its write.
ZK_EXPORT void ZK_STDCALL ZKQAVSDefProps(char* name, std::int32_t* code, DefaultProps* props) {
  if (name != nullptr) {
    copyDisplayName(name);
  }
  if (code != nullptr) {
    *code = DEFAULT_PROPS_CODE;
  }
  if (props != nullptr) {
    props->inputPinCount = 0;
    props->outputPinCount = 1;
    props->word3 = DEFAULT_PROPS_WORD3;
    props->word4 = DEFAULT_PROPS_WORD4;
  }
}
