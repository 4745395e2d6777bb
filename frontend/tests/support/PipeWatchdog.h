// A guard for a test that hands a named pipe to code that must not open it:
// should the code wait on the pipe after all, a writer opens it and goes two
// seconds after the guard was made, so that the waiting reading ends and the
// test fails on its time instead of hanging.
#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <future>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

class PipeWatchdog {
public:
    explicit PipeWatchdog(const QString& pipe)
        : watch_([path = QFile::encodeName(pipe), done = ended_.get_future()] {
              if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready)
                  return;
              const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;
    ~PipeWatchdog()
    {
        ended_.set_value();
        watch_.join();
    }

private:
    std::promise<void> ended_; // made before the watch that waits on it
    std::thread watch_;
};
