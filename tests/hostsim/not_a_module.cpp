// A loadable library without the module's exports, for the substitute host's error paths.
#if defined(_WIN32)
extern "C" __declspec(dllexport) int notAModule() {
#else
extern "C" __attribute__((visibility("default"))) int notAModule() {
#endif
  return 0;
}
