/*
 * Runs jobs on plain Win32 threads and blocks the caller until each has ended, so a job passed by
 * reference is still alive while it runs. A waiting thread sleeps on an event; the job's address
 * is stored before the event is set and read only after it wakes.
 */
#include "tests/support/host_threads.h"

#include <stdexcept>

namespace {

DWORD WINAPI runJob(void* job) {
  (*static_cast<const std::function<void()>*>(job))();
  return 0;
}

HANDLE startThread(LPTHREAD_START_ROUTINE entry, void* argument) {
  const HANDLE thread = CreateThread(nullptr, 0, entry, argument, 0, nullptr);
  if (thread == nullptr) {
    throw std::runtime_error("CreateThread failed");
  }
  return thread;
}

}  // namespace

void runOnNewThread(const std::function<void()>& job) {
  const HANDLE thread = startThread(runJob, const_cast<std::function<void()>*>(&job));
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

// go_ is declared before thread_ and so is initialized first, because the new thread may wait on
// it at once.
WaitingThread::WaitingThread()
    : go_(CreateEventA(nullptr, TRUE, FALSE, nullptr)), thread_(startThread(entry, this)) {}

WaitingThread::~WaitingThread() {
  if (job_ == nullptr) {
    SetEvent(go_);  // a thread never handed a job ends with nothing to do
  }
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  CloseHandle(go_);
}

void WaitingThread::run(const std::function<void()>& job) {
  job_ = &job;
  SetEvent(go_);
  WaitForSingleObject(thread_, INFINITE);
}

DWORD WINAPI WaitingThread::entry(void* self) {
  auto* waiting = static_cast<WaitingThread*>(self);
  WaitForSingleObject(waiting->go_, INFINITE);
  if (waiting->job_ != nullptr) {
    (*waiting->job_)();
  }
  return 0;
}
