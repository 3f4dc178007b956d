// A library whose thread-local pointer, once the library is loaded with dlopen, lives in a block
// that glibc allocates for each thread when the thread first touches it.

#include <cstdlib>

extern "C" {

thread_local void* heldBlock = nullptr;

void HoldBlock() { heldBlock = std::malloc(24); }

void DropBlock() { heldBlock = nullptr; }
}
