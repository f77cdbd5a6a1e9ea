// A library with only some of the MBROLA entry points, which the binding
// must refuse.
extern "C" __attribute__((visibility("default"))) int init_MBR(const char*) { return 0; }
extern "C" __attribute__((visibility("default"))) int write_MBR(const char*) { return 0; }
