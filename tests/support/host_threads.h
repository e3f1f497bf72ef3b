// Threads as a host makes them: with CreateThread, so that neither the C runtime nor a thread
// library has touched a thread before the job given to it starts.
#pragma once

#include <windows.h>

#include <functional>

// Runs a job on a thread created for it, and waits for the job to end.
void runOnNewThread(const std::function<void()>& job);

// A thread started now that waits, doing nothing, until it is handed a job; so a job can run on a
// thread that existed before something else (a DLL) was loaded.
class WaitingThread {
 public:
  WaitingThread();
  ~WaitingThread();
  WaitingThread(const WaitingThread&) = delete;
  WaitingThread& operator=(const WaitingThread&) = delete;

  // Runs the job on the waiting thread and waits for it to end; the thread then ends.
  void run(const std::function<void()>& job);

 private:
  static DWORD WINAPI entry(void* self);

  HANDLE go_;
  HANDLE thread_;
  const std::function<void()>* job_ = nullptr;
};
