#include "output/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string fileKindName(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFREG: return "a regular file";
        case S_IFDIR: return "a folder";
        case S_IFIFO: return "a FIFO";
        case S_IFCHR: return "a character device";
        case S_IFBLK: return "a block device";
        case S_IFSOCK: return "a socket";
        case S_IFLNK: return "a symbolic link";
        default: return "of an unknown kind";
    }
}

std::string sizeLimitText(std::uintmax_t bytes) {
    constexpr std::uintmax_t kib = 1024, mib = kib * 1024;
    if (bytes >= mib && bytes % mib == 0) return std::to_string(bytes / mib) + " MiB";
    if (bytes >= kib && bytes % kib == 0) return std::to_string(bytes / kib) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

Bytes readRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes, LinkRule links,
                      const std::string& label) {
    const std::string named = label + file.string();
    auto fail = [&named](const std::string& why, int error) -> FileReadFault {
        return FileReadFault(named + " " + why, error);
    };
    auto systemFail = [&named](int error) -> FileReadFault {
        return FileReadFault("cannot read " + named + ": " + std::strerror(error), error);
    };

    // Non-blocking so that opening a FIFO without a writer, or a device
    // that waits for a carrier, returns at once; O_NOCTTY so that a
    // terminal never becomes the program's.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (links == LinkRule::refuse) flags |= O_NOFOLLOW;
    OpenFile fd(::open(file.c_str(), flags));
    if (fd.get() < 0) {
        const int error = errno;
        struct stat entry {};
        if (error == ELOOP && links == LinkRule::refuse && ::lstat(file.c_str(), &entry) == 0 &&
            S_ISLNK(entry.st_mode)) {
            throw fail("is a symbolic link", error);
        }
        throw systemFail(error);
    }

    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) throw systemFail(errno);
    if (!S_ISREG(opened.st_mode)) {
        throw fail("is not a regular file (" + fileKindName(opened.st_mode) + ")", EINVAL);
    }
    const std::string tooLarge = "is larger than " + sizeLimitText(maxBytes);
    if (static_cast<std::uintmax_t>(opened.st_size) > maxBytes) throw fail(tooLarge, EFBIG);

    // Read up to one byte past the limit rather than trust the size: the
    // file may grow while it is read.
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(opened.st_size));
    char piece[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw systemFail(errno);
        if (n == 0) break;
        bytes.append(piece, static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) throw fail(tooLarge, EFBIG);
    }
    return bytes;
}
