// A folder made and removed by the raw bytes of its path, for names that are not UTF-8:
// QTemporaryDir cannot remove those, since it reads the names back through QString.
#pragma once

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

class RawNamedFolder {
public:
    explicit RawNamedFolder(QByteArray path)
        : path_(std::move(path))
        , made_(::mkdir(path_.constData(), 0700) == 0)
    {}
    ~RawNamedFolder() { remove(); }
    RawNamedFolder(const RawNamedFolder&) = delete;
    RawNamedFolder& operator=(const RawNamedFolder&) = delete;

    bool made() const { return made_; }
    // Removes the folder now; true when it is gone.
    bool remove()
    {
        if (made_ && ::rmdir(path_.constData()) == 0)
            made_ = false;
        return !made_;
    }
    const QByteArray& path() const { return path_; }

private:
    QByteArray path_;
    bool made_;
};
