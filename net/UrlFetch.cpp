/*
 * Downloads an http, https, ftp or ftps address into a local file and reports whether that file
 * was appended to, replaced or left alone. Fetch does the transfer with one libcurl handle whose
 * three callbacks share a Transfer record: the body goes to a sibling ".part" file, a header
 * callback notes a 416's total size, and the progress callback polls the cancel flag. After the
 * transfer Fetch decides the outcome from the curl code, the response status and the bytes
 * received. When the server shrank the content, Fetch calls itself once with wholeContent set,
 * which drops the range and ends in a replacement.
 */
#include "net/UrlFetch.h"

#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace plotwise {

namespace {

// Both the allowed-protocol lists given to libcurl and the scheme check in IsFetchableUrl split
// this one string, so adding a scheme here widens both.
constexpr const char* kProtocols = "http,https,ftp,ftps";
// With old = 10 MiB, only the 64 KiB just before offset old are compared; with old = 1000, all
// 1000 bytes are compared.
constexpr qint64 kCompareBytes = 64 * 1024;  // of the old end, to tell growth from change

// Shared by WriteBody, ReadHeader and Progress through the user pointer; it lives on Fetch's stack
// for the length of curl_easy_perform.
struct Transfer {
    QFile* out = nullptr;
    long long received = 0;
    long long maxBytes = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    const std::atomic<bool>* cancel = nullptr;
    std::optional<long long> totalFromRange;  // "Content-Range: bytes */N" of a 416
};

// Returning fewer bytes than offered makes libcurl abort the transfer with a write error; the
// flags record which of the two reasons it was.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The check comes before the write, so the part file never holds more than maxBytes; with
    // maxBytes 100, received 90 and a chunk of 20, the chunk is refused.
    if (t->received + static_cast<long long>(n) > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    if (t->out->write(data, static_cast<qint64>(n)) != static_cast<qint64>(n)) {
        t->writeFailed = true;
        return 0;
    }
    t->received += static_cast<long long>(n);
    return n;
}

// Header lines are matched case-insensitively by lowering a copy, but the number is parsed from
// the original line.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::string line(data, size * count);
    static const std::string kKey = "content-range: bytes */";
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.rfind(kKey, 0) == 0) {
        try {
            t->totalFromRange = std::stoll(line.substr(kKey.size()));
        } catch (...) {
            t->totalFromRange.reset();
        }
    }
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* t = static_cast<const Transfer*>(user);
    return t->cancel && t->cancel->load() ? 1 : 0;  // non-zero stops the transfer
}

// The handle is released on every return path of Fetch, including the early ones.
struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// The last `count` bytes before `end` of a file, or nothing when it cannot be read.
std::optional<QByteArray> BytesBefore(const QString& path, qint64 end, qint64 count) {
    // The seek to end − count must succeed and the read must return exactly count bytes; anything
    // short yields nullopt, which never equals a real read.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(end - count)) return std::nullopt;
    QByteArray bytes = f.read(count);
    if (bytes.size() != count) return std::nullopt;
    return bytes;
}

// Appends part[from, end) to target.
bool AppendFrom(const QString& part, qint64 from, const QString& target) {
    // Copies in 1 MiB blocks; a short write stops the copy and returns false.
    QFile in(part), out(target);
    if (!in.open(QIODevice::ReadOnly) || !in.seek(from) ||
        !out.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray block;
    while (!(block = in.read(1 << 20)).isEmpty())
        if (out.write(block) != block.size()) return false;
    return out.flush();
}

bool ReplaceWith(const QString& part, const QString& target) {
    return std::rename(QFile::encodeName(part).constData(),
                       QFile::encodeName(target).constData()) == 0;
}

FetchOutcome Fetch(const FetchRequest& r, bool wholeContent) {
    // curl_global_init runs once per process even when several threads call Fetch at the same
    // time.
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    FetchOutcome outcome;
    const QFileInfo info(r.target);
    // On the retry after a shrink, have is 0, so no range is sent and the whole content is
    // fetched.
    const qint64 have = !wholeContent && info.exists() ? info.size() : 0;
    const QString part = r.target + QStringLiteral(".part");
    QFile partFile(part);
    // Truncate discards whatever an earlier, interrupted download left in the part file.
    if (!partFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        outcome.error = partFile.errorString();
        return outcome;
    }
    struct PartGuard {
        QFile& f;
        ~PartGuard() { QFile::remove(f.fileName()); }  // gone unless renamed
    } guard{partFile};

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        outcome.error = QStringLiteral("libcurl cannot start");
        return outcome;
    }
    Transfer t;
    t.out = &partFile;
    t.maxBytes = r.maxBytes;
    t.cancel = r.cancel;
    // Zero-filled so that an empty first byte after the transfer means libcurl left no message of
    // its own.
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = r.url.trimmed().toUtf8();
    // With have = 1000 this is "1000-", meaning from byte 1000 to the end.
    const std::string range = std::to_string(have) + "-";
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals for its timeouts, which matters because Fetch runs off the
    // window's thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(r.connectSeconds));
    // Together with the next option, a transfer slower than 1 byte per second for stallSeconds is
    // aborted.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(r.stallSeconds));
    // Lets libcurl refuse up front a download whose announced size exceeds maxBytes; WriteBody
    // still enforces the limit when no size is announced.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    // Without this, libcurl never calls Progress, and the cancel flag would go unread.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    if (have > 0) curl_easy_setopt(c, CURLOPT_RANGE, range.c_str());

    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &outcome.status);
    outcome.bytes = t.received;
    // A failed flush counts as a write failure, so the target is not touched from a part file that
    // is incomplete on disk.
    if (!partFile.flush()) t.writeFailed = true;
    partFile.close();

    // The scheme is taken from the requested address, so a redirect does not change how the status
    // is read.
    const QString scheme = QUrl(r.url.trimmed()).scheme().toLower();
    const bool web = scheme == u"http" || scheme == u"https";
    if (web && outcome.status == 416 && code == CURLE_OK) {
        // Nothing beyond our size: unchanged, unless the content became shorter than ours.
        if (t.totalFromRange && *t.totalFromRange < have) return Fetch(r, true);
        outcome.result = FetchResult::Unchanged;
        return outcome;
    }
    // An FTP server reports a resume offset beyond the file's size this way, which means the
    // remote file became shorter.
    if (code == CURLE_BAD_DOWNLOAD_RESUME && have > 0) return Fetch(r, true);  // FTP, shorter
    // The message is chosen in order: the size limit first, then the local write error, then
    // libcurl's own text, then the generic text for the code.
    if (code != CURLE_OK || t.writeFailed || t.tooLarge) {
        outcome.error = t.tooLarge      ? QStringLiteral("larger than %1 bytes").arg(r.maxBytes)
                        : t.writeFailed ? partFile.errorString()
                        : errorText[0]  ? QString::fromUtf8(errorText)
                                        : QString::fromUtf8(curl_easy_strerror(code));
        return outcome;
    }
    if (web && (outcome.status < 200 || outcome.status >= 300)) {
        outcome.error = QStringLiteral("HTTP %1").arg(outcome.status);
        return outcome;
    }

    // An FTP resume always yields only the new bytes; over http(s) only a 206 does, since a 200
    // carries the whole content from byte 0.
    const bool onlyNewBytes = have > 0 && (web ? outcome.status == 206 : true);
    if (onlyNewBytes) {
        if (t.received == 0) {
            outcome.result = FetchResult::Unchanged;
        } else if (AppendFrom(part, 0, r.target)) {
            outcome.result = FetchResult::Appended;
        } else {
            outcome.error = QStringLiteral("%1 cannot be written").arg(r.target);
        }
        return outcome;
    }
    // The whole content: if it only grew, its new end is appended (the file stays the same
    // file, and its reader goes on where it was); otherwise it replaces the file.
    const qint64 old = info.exists() ? info.size() : 0;
    // On the retry wholeContent is set, which skips the comparison and forces a replacement;
    // content shorter than the old file cannot merely have grown.
    if (!wholeContent && old > 0 && t.received >= old) {
        const qint64 n = std::min(old, kCompareBytes);
        const auto before = BytesBefore(r.target, old, n);
        // Example: target of 1000 bytes, server sends 1500. The last 1000 bytes before offset 1000
        // match in both files, so part bytes 1000 to 1499 are appended.
        if (before && before == BytesBefore(part, old, n)) {
            if (t.received == old) {
                outcome.result = FetchResult::Unchanged;
            } else if (AppendFrom(part, old, r.target)) {
                outcome.result = FetchResult::Appended;
            } else {
                outcome.error = QStringLiteral("%1 cannot be written").arg(r.target);
            }
            return outcome;
        }
    }
    // The part file becomes the target by a rename, so readers see either the old or the new
    // content.
    if (!ReplaceWith(part, r.target)) {
        outcome.error = QStringLiteral("%1 cannot be replaced").arg(r.target);
        return outcome;
    }
    outcome.result = FetchResult::Replaced;
    return outcome;
}

}  // namespace

bool IsFetchableUrl(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && !scheme.isEmpty() &&
           QString::fromLatin1(kProtocols).split(u',').contains(scheme);
}

FetchOutcome FetchToFile(const FetchRequest& request) {
    return Fetch(request, false);
}

}  // namespace plotwise
