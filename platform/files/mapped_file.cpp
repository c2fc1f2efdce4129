#include "platform/files/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

#include "platform/files/paths.h"
#include "platform/files/regular_file.h"

namespace plat {

namespace {

// The files mapped at one time: a reader maps one or two. The bus-error handler
// reads these entries, so they are plain atomics, never locked.
struct MappedRange {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> changed{false};
};
constexpr int kRanges = 16;
MappedRange gRanges[kRanges];
struct sigaction gPreviousBusAction;

// A page of a mapped file past the file's end (the file was cut meanwhile)
// becomes a page of zeros and its file is marked changed; a bus error anywhere
// else goes to the handler that was there before.
void OnBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (MappedRange& r : gRanges) {
        if (address < r.begin.load() || address >= r.end.load()) continue;
        const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
        void* start = reinterpret_cast<void*>(address & ~(page - 1));
        if (::mmap(start, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
            break;
        r.changed.store(true);
        return;
    }
    if (gPreviousBusAction.sa_flags & SA_SIGINFO) {
        gPreviousBusAction.sa_sigaction(signal, info, context);
    } else if (gPreviousBusAction.sa_handler != SIG_DFL && gPreviousBusAction.sa_handler != SIG_IGN) {
        gPreviousBusAction.sa_handler(signal);
    } else {
        ::signal(SIGBUS, SIG_DFL);  // the fault comes again and ends the process as it would have
    }
}

void InstallBusHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &gPreviousBusAction);
    });
}

int TakeRange(const void* data, size_t size)
{
    const auto begin = reinterpret_cast<uintptr_t>(data);
    for (int k = 0; k < kRanges; ++k) {
        uintptr_t free = 0;
        if (!gRanges[k].begin.compare_exchange_strong(free, begin)) continue;
        gRanges[k].changed.store(false);
        gRanges[k].end.store(begin + size);
        return k;
    }
    return -1;
}

}  // namespace

MappedFile::~MappedFile()
{
    Close();
}

void MappedFile::Close()
{
    if (slot_ >= 0) {
        gRanges[slot_].end.store(0);
        gRanges[slot_].begin.store(0);
        slot_ = -1;
    }
    if (data_ != nullptr) ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

bool MappedFile::Open(std::string_view path, uint64_t maxBytes)
{
    Close();
    struct stat st {};
    const int fd = OpenRegularForReading(NativePath(path), st);
    if (fd < 0) return false;
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        errno = EFBIG;
        return false;
    }
    if (st.st_size == 0) {
        ::close(fd);
        return true;
    }
    InstallBusHandler();
    const auto size = static_cast<size_t>(st.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    const int error = errno;
    ::close(fd);
    if (data == MAP_FAILED) {
        errno = error;
        return false;
    }
    // Readers walk a file from its start: the system reads ahead of them.
    ::madvise(data, size, MADV_SEQUENTIAL);
    const int slot = TakeRange(data, size);
    if (slot < 0) {  // too many files mapped at once: none is left unguarded
        ::munmap(data, size);
        errno = EMFILE;
        return false;
    }
    data_ = data;
    size_ = size;
    slot_ = slot;
    return true;
}

void MappedFile::WillReadWhole() const
{
    if (data_ != nullptr) ::madvise(data_, size_, MADV_POPULATE_READ);
}

void MappedFile::LetGoBefore(size_t offset) const
{
    const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t whole = std::min(offset, size_) / page * page;
    if (data_ != nullptr && whole > 0) ::madvise(data_, whole, MADV_DONTNEED);
}

bool MappedFile::Changed() const
{
    return slot_ >= 0 && gRanges[slot_].changed.load();
}

}  // namespace plat
