// A library with an ordinary thread_local, as a control: loaded with dlopen, its first use on a
// new thread makes the dynamic loader allocate that thread's block.
namespace {
thread_local int uses = 0;
}

extern "C" __attribute__((visibility("default"))) int touchThreadLocal() {
  return ++uses;
}
