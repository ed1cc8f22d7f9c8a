// Frees an open that waits on a named pipe, so that a test of "never waits for a reader" fails
// instead of hanging: when the test has not ended after `patience`, the pipes are opened for
// reading (and kept open until the test ends), and hadToRead() says so.
#pragma once

#include <QFile>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

class PipeReaderIfStuck {
public:
    PipeReaderIfStuck(QStringList pipes, std::chrono::seconds patience)
        : thread_([this, pipes = std::move(pipes), patience] {
            std::unique_lock lock(mutex_);
            if (ended_.wait_for(lock, patience, [this] { return testEnded_; }))
                return;
            hadToRead_ = true;
            for (const QString& p : pipes)
                readers_.push_back(
                    ::open(QFile::encodeName(p).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        })
    {}
    ~PipeReaderIfStuck()
    {
        {
            std::lock_guard lock(mutex_);
            testEnded_ = true;
        }
        ended_.notify_one();
        thread_.join();
        for (int fd : readers_)
            if (fd >= 0)
                ::close(fd);
    }
    PipeReaderIfStuck(const PipeReaderIfStuck&) = delete;
    PipeReaderIfStuck& operator=(const PipeReaderIfStuck&) = delete;

    bool hadToRead() const { return hadToRead_; }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool testEnded_ = false;
    std::atomic<bool> hadToRead_ = false;
    std::vector<int> readers_;
    std::thread thread_;
};
