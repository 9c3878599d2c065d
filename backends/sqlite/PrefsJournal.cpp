/*
 * Turns pending changes into checked text and back, and gets that text onto disk whole.
 * encodeJournal and parseJournal mirror each other, down to the bytes they hash, so a change of
 * format must be made in both. writeJournal first tries writeFileAtomically and then the file that
 * reserveJournalSpace made earlier; both routes end in replaceThrough, which fills a temporary
 * file, syncs it and renames it. The writing helpers return 0 or an errno, and the public
 * functions turn that into text.
 */
#include "backends/sqlite/PrefsJournal.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

// The parser demands these exact bytes and the checksum covers them, so changing the text makes
// journals already on disk unreadable.
constexpr std::string_view header = "bazarcheh prefs journal 1\n";

uint64_t fnv1a(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

// Fills from the last digit back, which pads with zeros: hex(0x2a, 4) gives "002a". Digits beyond
// the width are dropped.
std::string hex(uint64_t v, int digits) {
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = "0123456789abcdef"[v & 0xf];
    return out;
}

// The length comes first and counts bytes, so the content needs no escaping: "a b" becomes "3:a
// b".
void putBytes(std::string& out, std::string_view s) {
    out += std::to_string(s.size());
    out += ':';
    out += s;
}

// Reads the journal front to back; the first problem stops it, with the byte offset.
class Reader final {
public:
    // Only a view is kept, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    [[nodiscard]] bool literal(std::string_view s) {
        // m_pos never passes the end, so substr can't throw; near the end it gives a shorter
        // piece, which fails the comparison.
        if (m_bytes.substr(m_pos, s.size()) != s) return fail("expected \"" + printable(s) + "\"");
        m_pos += s.size();
        return true;
    }
    template <class T>
    [[nodiscard]] bool number(T& out, int base = 10) {
        const char* begin = m_bytes.data() + m_pos;
        const char* end = m_bytes.data() + m_bytes.size();
        // from_chars takes a leading minus for signed types only; a plus sign never.
        const auto r = std::from_chars(begin, end, out, base);
        // A value that does not fit T is an error too: 2147483648 read as int32_t fails instead of
        // wrapping.
        if (r.ec != std::errc() || r.ptr == begin) return fail("expected a number");
        m_pos += static_cast<std::size_t>(r.ptr - begin);
        return true;
    }
    [[nodiscard]] bool counted(std::string& out) {
        std::size_t n = 0;
        if (!number(n) || !literal(":")) return false;
        // Compared with the bytes left, not as m_pos + n, which a huge length could wrap round to
        // a small number.
        if (n > m_bytes.size() - m_pos) return fail("a length of " + std::to_string(n) + " runs past the end");
        out.assign(m_bytes.substr(m_pos, n));
        m_pos += n;
        return true;
    }
    // A zero byte in the data looks the same as the end, so parseJournal's loop asks atEnd as
    // well.
    [[nodiscard]] char peek() const { return m_pos < m_bytes.size() ? m_bytes[m_pos] : '\0'; }
    [[nodiscard]] bool fail(const std::string& what) {
        // The first message wins, so a later failure can't hide where the trouble began.
        if (m_error.empty()) m_error = "at byte " + std::to_string(m_pos) + ": " + what;
        return false;
    }
    [[nodiscard]] std::size_t pos() const { return m_pos; }
    [[nodiscard]] bool atEnd() const { return m_pos == m_bytes.size(); }
    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    static std::string printable(std::string_view s) {
        std::string out;
        for (const char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
        return out;
    }
    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::string m_error;
};

// Reads one change line, the reverse of the loop body in encodeJournal: "i 3:vol 7" sets "vol" to
// the int 7, and "d 3:vol" records its deletion. The change goes into `out` before the closing
// newline is checked, so after a false return `out` must be thrown away.
bool readOp(Reader& r, PendingWrites& out) {
    const char kind = r.peek();
    if (kind != 'i' && kind != 'f' && kind != 's' && kind != 'd') return r.fail("expected a change (i, f, s or d)");
    std::string key;
    if (!r.literal(std::string(1, kind)) || !r.literal(" ") || !r.counted(key)) return false;
    // The encoder walks a map and can't write a key twice, so a repeat means the file is not its
    // work.
    if (out.ops().contains(key)) return r.fail("the key \"" + key + "\" comes twice");
    switch (kind) {
    case 'i': {
        int32_t v = 0;
        if (!r.literal(" ") || !r.number(v)) return false;
        out.set(key, v);
        break;
    }
    case 'f': {
        uint32_t bits = 0;
        if (!r.literal(" ") || !r.number(bits, 16)) return false;
        // The hex digits are the float's bit pattern, not its value: 3fc00000 is 1.5.
        out.set(key, std::bit_cast<float>(bits));
        break;
    }
    case 's': {
        std::string v;
        if (!r.literal(" ") || !r.counted(v)) return false;
        out.set(key, std::move(v));
        break;
    }
    default: out.erase(key); break;
    }
    return r.literal("\n");
}

std::string sysError(const char* what, const fs::path& p, int err) {
    return std::string(what) + " \"" + p.string() + "\": " + std::generic_category().message(err);
}

} // namespace

fs::path journalPathFor(const fs::path& storeFile) {
    fs::path p = storeFile;
    p += ".pending";
    return p;
}

// Keys come out in map order, so equal changes always give equal bytes.
std::string encodeJournal(const PendingWrites& writes) {
    std::string out(header);
    out += writes.clearsFirst() ? "clear 1\n" : "clear 0\n";
    for (const auto& [key, op] : writes.ops()) {
        const char kind = !op ? 'd' : std::holds_alternative<int32_t>(*op) ? 'i' : std::holds_alternative<float>(*op) ? 'f' : 's';
        out += kind;
        out += ' ';
        putBytes(out, key);
        if (op) {
            out += ' ';
            if (const auto* i = std::get_if<int32_t>(&*op)) out += std::to_string(*i);
            else if (const auto* f = std::get_if<float>(&*op)) out += hex(std::bit_cast<uint32_t>(*f), 8);
            else putBytes(out, std::get<std::string>(*op));
        }
        out += '\n';
    }
    // Summed before the last line is added, since that line carries the sum.
    const uint64_t sum = fnv1a(out);
    out += "end " + std::to_string(writes.ops().size()) + " " + hex(sum, 16) + "\n";
    return out;
}

std::optional<PendingWrites> parseJournal(std::string_view bytes, std::string& error) {
    Reader r(bytes);
    PendingWrites out;
    int clear = 0;
    bool ok = r.literal(header) && r.literal("clear ") && r.number(clear) && r.literal("\n");
    if (ok && clear != 0 && clear != 1) ok = r.fail("\"clear\" must be 0 or 1");
    if (ok && clear == 1) out.clearAll();
    while (ok && r.peek() != 'e' && !r.atEnd()) ok = readOp(r, out);
    // No change starts with 'e', so the loop stops at the "end" line. This position closes the
    // span that encodeJournal hashed.
    const std::size_t bodyEnd = r.pos();
    std::size_t count = 0;
    uint64_t sum = 0;
    ok = ok && r.literal("end ") && r.number(count) && r.literal(" ") && r.number(sum, 16) && r.literal("\n");
    if (ok && !r.atEnd()) ok = r.fail("bytes after the last line");
    if (ok && count != out.ops().size())
        ok = r.fail("the last line counts " + std::to_string(count) + " changes, the file holds " +
                    std::to_string(out.ops().size()));
    if (ok && sum != fnv1a(bytes.substr(0, bodyEnd))) ok = r.fail("the checksum does not match the contents");
    if (!ok) {
        error = r.error();
        return std::nullopt;
    }
    return out;
}

namespace {

// Writes `bytes` over the start of `fd`, cuts it there and syncs it; 0 or an errno.
int writeAllAndSync(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may be partial or interrupted, so it goes on from `done`. A result of 0 becomes
        // EIO, as retrying it could loop for ever.
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n == 0) return EIO;
        else if (errno != EINTR) return errno;
    }
    // Needed for the set-aside file, which is opened without O_TRUNC: a 200-byte journal written
    // over its 65536 bytes would otherwise keep the old tail.
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
    // Must come before the caller's rename, or a power cut could leave the final name on unwritten
    // data.
    if (::fsync(fd) != 0) return errno;
    return 0;
}

void syncFolderOf(const fs::path& file) {
    // The rename itself must survive a power cut too.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Fills `tmp` (opened with `flags`) and renames it over `file`; 0 or an errno.
int replaceThrough(const fs::path& tmp, int flags, const fs::path& file, std::string_view bytes) {
    // The mode counts only when `flags` has O_CREAT; with flags of 0 the file must exist already
    // and keeps its blocks.
    const int fd = ::open(tmp.c_str(), flags | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int err = writeAllAndSync(fd, bytes);
    // A failed close counts as a failed write, but does not replace an earlier error.
    if (::close(fd) != 0 && err == 0) err = errno;
    // Reached with an error, this leaves `file` with its old contents.
    if (err == 0 && ::rename(tmp.c_str(), file.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmp.c_str());
        return err;
    }
    syncFolderOf(file);
    return 0;
}

fs::path withSuffix(const fs::path& p, const char* suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

} // namespace

fs::path journalReservePathFor(const fs::path& storeFile) { return withSuffix(journalPathFor(storeFile), ".reserve"); }

bool writeFileAtomically(const fs::path& file, std::string_view bytes, std::string& error) {
    const fs::path tmp = withSuffix(file, ".tmp");
    if (const int err = replaceThrough(tmp, O_CREAT | O_TRUNC, file, bytes); err != 0) {
        error = sysError("can't write", tmp, err);
        return false;
    }
    return true;
}

bool reserveJournalSpace(const fs::path& storeFile, std::string& error) {
    const fs::path reserve = journalReservePathFor(storeFile);
    std::error_code ec;
    // On failure file_size returns the largest value, which would pass the comparison, so `ec` has
    // to be tested too.
    if (fs::file_size(reserve, ec) >= journalReserveBytes && !ec) return true;
    const int fd = ::open(reserve.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    // posix_fallocate allocates real blocks, where merely setting the size could leave a hole. It
    // returns its error instead of setting errno.
    int err = fd < 0 ? errno : ::posix_fallocate(fd, 0, static_cast<off_t>(journalReserveBytes));
    if (fd >= 0 && err == 0 && ::fsync(fd) != 0) err = errno;
    if (fd >= 0) ::close(fd);
    if (err != 0) {
        ::unlink(reserve.c_str());
        error = sysError("can't set room aside in", reserve, err);
        return false;
    }
    return true;
}

bool writeJournal(const fs::path& storeFile, const PendingWrites& writes, std::string& error, bool* usedReserve) {
    const fs::path journal = journalPathFor(storeFile);
    const std::string bytes = encodeJournal(writes);
    if (usedReserve != nullptr) *usedReserve = false;
    // Any failure leads on to the set-aside file, not just a full disk. `error` keeps this first
    // reason for the early returns below.
    if (writeFileAtomically(journal, bytes, error)) return true;
    // The room set aside holds blocks already: overwriting them needs no more.
    const fs::path reserve = journalReservePathFor(storeFile);
    std::error_code ec;
    const auto room = fs::file_size(reserve, ec);
    // A longer journal would need new blocks: 70000 bytes do not fit in 65536.
    if (ec || room < bytes.size()) return false;
    const fs::path tmp = withSuffix(journal, ".tmp");
    if (::rename(reserve.c_str(), tmp.c_str()) != 0) return false;
    // No O_TRUNC here: truncating would give back the very blocks this relies on.
    if (const int err = replaceThrough(tmp, 0, journal, bytes); err != 0) {
        error += "; nor in the room set aside: " + std::generic_category().message(err);
        return false;
    }
    // The set-aside file has become the journal, so there is no fallback until reserveJournalSpace
    // runs again.
    if (usedReserve != nullptr) *usedReserve = true;
    error.clear();
    return true;
}

} // namespace eng
