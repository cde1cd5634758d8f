/*
 * Tries the lowest real-time FIFO priority for the calling thread, then a nice value of -10, whose
 * failure is ignored.
 */
#include "platform/system/Scheduling.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

bool SchedulePromptly() {
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_FIFO);
  if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0) return true;
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -10);
  return false;
}
