// Event objects: a flag, a condition variable, and a table of handles.
#include "host/sync_event.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace host {
namespace {

struct Event {
  std::mutex mutex;
  std::condition_variable changed;
  bool set = false;
  bool manualReset = true;
};

// Guards the table and the counter, not the events' flags. Find lets go of it before an event's
// own mutex is taken, so a long wait does not block other handles.
std::mutex gTableMutex;
std::map<EventHandle, std::shared_ptr<Event>> gEvents;
EventHandle gNextEvent = 0x4000;

// The shared_ptr keeps an event alive for a waiter even if CloseHandle removes it from the table
// meanwhile.
std::shared_ptr<Event> Find(EventHandle h) {
  std::lock_guard<std::mutex> lock(gTableMutex);
  auto it = gEvents.find(h);
  return it == gEvents.end() ? nullptr : it->second;
}

}  // namespace

EventHandle CreateEvent(bool manualReset, bool initiallySet) {
  auto e = std::make_shared<Event>();
  e->manualReset = manualReset;
  e->set = initiallySet;
  std::lock_guard<std::mutex> lock(gTableMutex);
  const EventHandle h = gNextEvent++;
  gEvents[h] = std::move(e);
  return h;
}

bool SetEvent(EventHandle event) {
  auto e = Find(event);
  if (!e) return false;
  {
    std::lock_guard<std::mutex> lock(e->mutex);
    e->set = true;
  }
  // Wakes all waiters even for an auto-reset event: the first to get the mutex clears the flag,
  // and the rest find it false and wait on.
  e->changed.notify_all();
  return true;
}

bool ResetEvent(EventHandle event) {
  auto e = Find(event);
  if (!e) return false;
  std::lock_guard<std::mutex> lock(e->mutex);
  e->set = false;
  return true;
}

// Wakes nobody: a thread already waiting stays until its timeout.
void CloseHandle(EventHandle event) {
  std::lock_guard<std::mutex> lock(gTableMutex);
  gEvents.erase(event);
}

std::uint32_t WaitForSingleObject(EventHandle event, std::uint32_t milliseconds) {
  auto e = Find(event);
  if (!e) return WAIT_FAILED;
  std::unique_lock<std::mutex> lock(e->mutex);
  // The flag is tested before sleeping, so a set event returns at once and 0 milliseconds merely
  // polls.
  if (!e->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return e->set; }))
    return WAIT_TIMEOUT;
  if (!e->manualReset) e->set = false;
  return WAIT_OBJECT_0;
}

}  // namespace host
