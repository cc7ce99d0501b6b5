// Loses blocks on purpose. Built only with the sanitizers, where LeakSanitizer must find them;
// if it did not, the sanitizer suite would pass over every real leak too.
#include <cstdio>

namespace {

// Allocates in a frame of its own that is gone before the check at exit, so that no stale
// pointer on the stack keeps the blocks reachable.
[[gnu::noinline]] void lose_blocks() {
  for (int i = 0; i < 8; ++i) {
    int* volatile block = new int[16]{};
    std::printf("lost %p\n", static_cast<void*>(block));
  }
}

}  // namespace

int main() {
  lose_blocks();
  return 0;
}
