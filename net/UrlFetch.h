#pragma once

#include <QString>
#include <atomic>

// Downloads a web or FTP address into a local file that keeps growing with it (the live graph's
// URL source). The only place that talks to libcurl for it.
namespace plotwise {

enum class FetchResult {
    Appended,   // the file got the bytes the address has beyond it
    Replaced,   // the file now holds the address's content anew (first download, or it changed)
    Unchanged,  // nothing new
    Failed,     // nothing of the file changed; error says why
};

struct FetchRequest {
    QString url;
    QString target;                             // the local file
    int connectSeconds = 10;                    // to reach the server
    int stallSeconds = 20;                      // no byte for this long ends the download
    long long maxBytes = 1LL << 30;             // a larger download is refused
    const std::atomic<bool>* cancel = nullptr;  // set: the download stops and fails
};

struct FetchOutcome {
    FetchResult result = FetchResult::Failed;
    QString error;
    long long bytes = 0;  // bytes received
    long status = 0;      // the server's response code
};

// Asks for the bytes beyond what the target holds (a range from its size). A server that sends
// them (206) has them appended; one that sends everything (200) has them compared: content
// that merely grew is appended too, other content replaces the file. Whatever arrives goes to
// a sibling file first, so a failed, cut or refused download never touches the target, and a
// replacement is one rename. Only http, https, ftp and ftps, also for redirects; certificates
// are checked. Blocking: call it off the window's thread.
FetchOutcome FetchToFile(const FetchRequest& request);

// "http", "https", "ftp" or "ftps" with a host: what FetchToFile takes.
bool IsFetchableUrl(const QString& text);

}  // namespace plotwise
