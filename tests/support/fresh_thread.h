// Runs a function on a thread created for it, whose noise generator has never been drawn from:
// what it renders starts the noise sequence from its beginning.
#pragma once

#include <thread>
#include <utility>

template <typename Function>
void onFreshThread(Function&& function) {
  std::thread thread(std::forward<Function>(function));
  thread.join();
}
