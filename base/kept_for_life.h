#pragma once
// What a library allocates on purpose for the life of the process, named as such to the leak
// checker of a sanitizer build; nothing at all in other builds.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VQ_LEAK_CHECKER 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define VQ_LEAK_CHECKER 1
#endif

#ifdef VQ_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace vq {

/// While one lives, the blocks allocated on this thread are not reported as leaks.
class KeptForLife {
 public:
  KeptForLife() { PauseLeakChecks(); }
  ~KeptForLife() { ResumeLeakChecks(); }
  KeptForLife(const KeptForLife&) = delete;
  KeptForLife& operator=(const KeptForLife&) = delete;

 private:
#ifdef VQ_LEAK_CHECKER
  static void PauseLeakChecks() { __lsan_disable(); }
  static void ResumeLeakChecks() { __lsan_enable(); }
#else
  static void PauseLeakChecks() {}
  static void ResumeLeakChecks() {}
#endif
};

}  // namespace vq
