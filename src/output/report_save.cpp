// Saving a report so that its file holds it whole or not at all, however many
// programs save to that file at once and whatever ends a save part-way: a
// full disk, a file size limit, a kill, a power cut.
//
// The method is a rollback journal. Everything happens under an exclusive
// flock() on the report file, so one save at a time reads its size:
//   1. A journal beside the file (".PRUEBA1.elv.journal") means that a save
//      was ended before it finished: the file is cut back to the size the
//      journal holds and the journal is removed.
//   2. The file's size goes into a new journal, which reaches the disk, with
//      its name in the folder, before a byte of the report is written.
//   3. The report is appended and the file synced to the disk.
//   4. The journal is removed and the folder synced. Only now does the report
//      count as saved.
// A save ended anywhere between 2 and 4 leaves its journal, and whoever next
// takes the lock undoes that save's bytes in step 1; a save that fails by
// itself undoes them at once. Nothing else in the file is ever rewritten.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

#include "output/report.h"

namespace fs = std::filesystem;

namespace {

// How long a save waits while another program saves to the same file.
constexpr auto lockPatience = std::chrono::seconds(10);
// A journal holds a file size in decimal digits and a line end.
constexpr std::size_t journalMaxBytes = 24;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// The signals that ask a program to end (kill's default, Ctrl+C, a closed
// terminal) wait while a save runs, so that it finishes or rolls back first.
// They are blocked in this thread; where they would end the program from
// another thread, they are caught and kept. Afterwards each takes effect as
// it would have.
constexpr int heldSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int heldCount = std::size(heldSignals);
volatile std::sig_atomic_t heldArrived[heldCount] = {};

extern "C" void keepHeldSignal(int signal) {
    for (int i = 0; i < heldCount; ++i)
        if (heldSignals[i] == signal) heldArrived[i] = 1;
}

class SignalsHeldBack {
public:
    SignalsHeldBack() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : heldSignals) sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &savedMask_);
        struct sigaction keep {};
        keep.sa_handler = keepHeldSignal;
        sigemptyset(&keep.sa_mask);
        keep.sa_flags = SA_RESTART;
        for (int i = 0; i < heldCount; ++i) {
            sigaction(heldSignals[i], nullptr, &saved_[i]);
            replaced_[i] = !(saved_[i].sa_flags & SA_SIGINFO) && saved_[i].sa_handler == SIG_DFL &&
                           sigaction(heldSignals[i], &keep, nullptr) == 0;
        }
    }
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;
    ~SignalsHeldBack() {
        for (int i = 0; i < heldCount; ++i) {
            if (!replaced_[i]) continue;
            sigaction(heldSignals[i], &saved_[i], nullptr);
            // Raised while still blocked here: it is delivered, with its
            // default action, as soon as the mask goes back.
            if (heldArrived[i]) {
                heldArrived[i] = 0;
                raise(heldSignals[i]);
            }
        }
        pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
    }

private:
    sigset_t savedMask_{};
    struct sigaction saved_[heldCount] {};
    bool replaced_[heldCount] = {};
};

// One save at a time within this program: the signal dispositions above are
// the whole program's.
std::mutex savingHere;

class ReportSave {
public:
    ReportSave(const fs::path& dir, const fs::path& name)
        : dir_(dir),
          path_(dir / name),
          journal_(dir / ("." + name.string() + ".journal")),
          fileName_(name.string()) {}

    void run(const Bytes& report) {
        openLocked();
        try {
            rollBackUnfinishedSave();
            ensureCutBackPossible();
            const off_t before = size();
            writeJournal(before);
            append(report, before);
            commit(before);
        } catch (const ReportFault&) {
            removeIfCreatedAndEmpty();
            throw;
        }
    }

private:
    [[noreturn]] void fault(const std::string& what, int error) const {
        throw ReportFault("report file: " + what + ": " + std::strerror(error), fileName_, error);
    }

    // Opens the file, creating it if need be, and locks it. A file that a
    // failed first save removed while this one waited for the lock is left
    // for the one now under its name.
    void openLocked() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            created_ = false;
            // Non-blocking only so that a FIFO without a reader fails
            // instead of hanging; anything but a regular file is refused.
            constexpr int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
            int fd = ::open(path_.c_str(), flags);
            if (fd < 0 && errno == ENOENT) {
                fd = ::open(path_.c_str(), flags | O_CREAT | O_EXCL, 0666);
                if (fd < 0 && errno == EEXIST) continue;
                created_ = fd >= 0;
            }
            if (fd < 0) fault("cannot open " + fileName_, errno);
            fd_.reset(fd);
            struct stat opened {};
            if (::fstat(fd, &opened) != 0) fault("cannot inspect " + fileName_, errno);
            if (!S_ISREG(opened.st_mode)) fault(fileName_ + " is not a regular file", EINVAL);
            lock();
            struct stat named {};
            if (::stat(path_.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
                named.st_ino == opened.st_ino) {
                return;
            }
            fd_.reset();
        }
        fault("cannot keep hold of " + fileName_, EAGAIN);
    }

    void lock() {
        const auto deadline = std::chrono::steady_clock::now() + lockPatience;
        auto pause = std::chrono::microseconds(200);
        while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EINTR) continue;
            if (error != EWOULDBLOCK || std::chrono::steady_clock::now() > deadline) {
                fault("cannot lock " + fileName_, error);
            }
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::microseconds(20000));
        }
    }

    off_t size() const {
        struct stat info {};
        if (::fstat(fd_.get(), &info) != 0) fault("cannot inspect " + fileName_, errno);
        return info.st_size;
    }

    // Step 1. A journal whose text is not a whole size was cut short before
    // it reached the disk, so no report bytes followed it.
    void rollBackUnfinishedSave() {
        FileDescriptor journal(::open(journal_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (journal.get() < 0) {
            if (errno == ENOENT) return;
            fault("cannot open the journal of " + fileName_, errno);
        }
        char text[journalMaxBytes + 1];
        std::size_t length = 0;
        while (length < sizeof text) {
            ssize_t n = ::read(journal.get(), text + length, sizeof text - length);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fault("cannot read the journal of " + fileName_, errno);
            if (n == 0) break;
            length += static_cast<std::size_t>(n);
        }
        std::uint64_t recorded = 0;
        const auto [end, error] = std::from_chars(text, text + length, recorded);
        const bool whole = error == std::errc() && end != text && end + 1 == text + length &&
                           *end == '\n' &&
                           recorded <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
        // A file already shorter than the journal says was cut by hand:
        // never lengthen it.
        if (whole && static_cast<off_t>(recorded) < size()) {
            cutBack(static_cast<off_t>(recorded));
        }
        if (::unlink(journal_.c_str()) != 0) fault("cannot remove the journal of " + fileName_, errno);
    }

    // A file that cannot be cut back (an append-only file, for one) could
    // not undo a report that fails part-way, so it takes none.
    void ensureCutBackPossible() const {
        if (::ftruncate(fd_.get(), size()) != 0) fault("cannot cut back " + fileName_, errno);
    }

    void cutBack(off_t size) const {
        if (::ftruncate(fd_.get(), size) != 0) fault("cannot cut back " + fileName_, errno);
        if (::fsync(fd_.get()) != 0) fault("cannot sync " + fileName_, errno);
    }

    // Step 2.
    void writeJournal(off_t size) {
        FileDescriptor journal(
            ::open(journal_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (journal.get() < 0) fault("cannot create the journal of " + fileName_, errno);
        const std::string text = std::to_string(size) + "\n";
        int error = writeAll(journal.get(), text);
        if (error == 0 && ::fsync(journal.get()) != 0) error = errno;
        if (error != 0) {
            ::unlink(journal_.c_str());
            fault("cannot write the journal of " + fileName_, error);
        }
        try {
            syncFolder();
        } catch (const ReportFault&) {
            ::unlink(journal_.c_str());
            throw;
        }
    }

    // Step 3. On any failure the file goes back to `before` at once.
    void append(const Bytes& report, off_t before) const {
        int error = writeAll(fd_.get(), report);
        if (error == 0 && ::fsync(fd_.get()) != 0) error = errno;
        if (error != 0) {
            undo(before);
            fault("cannot write " + fileName_, error);
        }
    }

    // Step 4.
    void commit(off_t before) const {
        if (::unlink(journal_.c_str()) != 0) {
            const int error = errno;
            undo(before);
            fault("cannot remove the journal of " + fileName_, error);
        }
        try {
            syncFolder();
        } catch (const ReportFault&) {
            // The journal may come back after a power cut and undo the
            // report then; better it is not saved now.
            undo(before);
            throw;
        }
    }

    // The failed save's own bytes go; the journal stays when they cannot, so
    // that the next save takes them away first.
    void undo(off_t before) const {
        if (::ftruncate(fd_.get(), before) != 0 || ::fsync(fd_.get()) != 0) return;
        ::unlink(journal_.c_str());
    }

    // Some file systems (network shares among them) cannot sync a folder and
    // say so with EINVAL: their names are as safe as they can make them.
    void syncFolder() const {
        FileDescriptor folder(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0) fault("cannot open the folder of " + fileName_, errno);
        if (::fsync(folder.get()) != 0 && errno != EINVAL) fault("cannot sync the folder of " + fileName_, errno);
    }

    // A first save that failed leaves no file behind. Those waiting for the
    // lock find the name gone and make the file again.
    void removeIfCreatedAndEmpty() const {
        struct stat info {};
        if (created_ && ::fstat(fd_.get(), &info) == 0 && info.st_size == 0) ::unlink(path_.c_str());
    }

    // Returns the errno of the write that failed, 0 when all went out.
    static int writeAll(int fd, const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            if (n == 0) return EIO;
            done += static_cast<std::size_t>(n);
        }
        return 0;
    }

    fs::path dir_, path_, journal_;
    std::string fileName_;
    FileDescriptor fd_;
    bool created_ = false;
};

}  // namespace

void appendReport(const ProjectRecord& record, const std::string& folder) {
    const fs::path name = reportFileName(record.fileKey);
    const Bytes report = composeReport(record);
    std::lock_guard<std::mutex> oneSave(savingHere);
    SignalsHeldBack signals;
    ReportSave(folder.empty() ? fs::path(".") : fs::path(folder), name).run(report);
}
