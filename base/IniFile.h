#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace plotwise {

// The program's INI store: "[section]" lines and "key=value" lines.
// - Section and key names compare without regard to case.
// - The first "=" splits key and value; nothing is escaped or quoted.
// - File order is kept, unknown sections, keys and comment lines survive a save; new keys go to
//   the end of their section, new sections to the end of the file.
// - Reads UTF-8, or Windows-1250 when the bytes are not valid UTF-8; writes UTF-8.
// - Every write lands at once and atomically (QSaveFile). Writers are serialised by a lock file
//   beside the file, held only for the short read-merge-rename step, and each write is applied
//   to what is on disk at that moment, so several program instances sharing one file never lose
//   each other's keys.
// - While another instance holds the lock, a save waits a moment only: the writes stay visible
//   and unsaved, go with the next save (or saveUnsaved()), and the destructor waits for the lock
//   as long as it takes, so no write is lost.
// - A Batch groups many writes of one command into one save.
class IniFile {
public:
    explicit IniFile(QString path);
    // A file read once, as it is now: later reads do not look at the disk again (a project or
    // companion file read key by key). Writes are not meant for it.
    enum ReadOnceTag { ReadOnce };
    IniFile(QString path, ReadOnceTag);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& path() const { return path_; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    // A number written with the program's decimal comma ("0,5"); anything else gives def.
    double readFloat(const QString& section, const QString& key, double def) const;
    std::optional<QString> value(const QString& section, const QString& key) const;
    bool valueExists(const QString& section, const QString& key) const;
    bool sectionExists(const QString& section) const;
    QStringList readSection(const QString& section) const;  // key names in file order
    // The section's values by key in lower case, in one pass (the first of a key repeated).
    QHash<QString, QString> sectionValues(const QString& section) const;
    QStringList sections() const;

    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool writeFloat(const QString& section, const QString& key, double value);
    bool deleteKey(const QString& section, const QString& key);
    bool eraseSection(const QString& section);

    // Names a user types become keys only when they cannot break the file.
    static bool IsSafeKey(const QString& key);

    // Groups the writes made while it lives into one locked save.
    class Batch {
    public:
        explicit Batch(IniFile& ini);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        IniFile& ini_;
    };

    // Writes that another instance's lock kept from the file so far.
    bool hasUnsaved() const { return !unsaved_.empty() || !pending_.empty(); }
    enum class SaveOutcome { Saved, Busy, Failed };
    // Saves them, waiting for the lock at most lockWaitMs (Busy: still locked; Failed: see
    // lastError()).
    SaveOutcome saveUnsaved(int lockWaitMs);

    // The text of the last failed save, empty when the last save worked.
    const QString& lastError() const { return lastError_; }
    // For a file written whole by one command (a project, a companion file): saves what is still
    // unsaved, waiting up to lockWaitMs for another instance's lock. When the writes cannot all
    // be saved they are dropped, so the file stays as it was, and false comes back with the
    // reason.
    bool commitOrDiscard(int lockWaitMs, QString* error);
    // The program's own settings file: each save also removes the "<name>.XXXXXX" helpers a
    // killed save left behind. Off for every other file, whose neighbours are the user's.
    void setRemovesLeftoverSaves(bool on) { removesLeftovers_ = on; }
    // Called once, on the first save that fails (a settings file that cannot be written).
    void setWriteErrorHandler(std::function<void(const QString&)> handler) {
        writeErrorHandler_ = std::move(handler);
    }

private:
    struct Line {
        QString key;    // empty for a line that is not key=value (comment, blank)
        QString value;  // the value, or the whole raw text of a non key=value line
        QString raw;    // an entry's line as read, written back while the entry is unchanged
        bool isEntry = false;
    };
    struct Section {
        QString name;  // empty for the lines before the first section
        bool hasHeader = false;
        std::vector<Line> lines;
    };
    struct Change {
        enum Kind { Set, DeleteKey, EraseSection } kind;
        QString section, key, value;
    };

    void refresh() const;
    void applyOwnChanges() const;  // this run's changes not yet on disk, onto what was read
    void parse(const QString& text) const;
    QByteArray serialise() const;
    const Section* findSection(const QString& name) const;
    Section* findMutableSection(const QString& name) const;
    void apply(const Change& c) const;
    bool change(Change c);
    void removeLeftoverSaves() const;
    bool flush();
    SaveOutcome writeUnsaved(int lockWaitMs);

    QString path_;
    mutable std::vector<Section> sections_;
    mutable bool crlf_ = false;
    // What was on disk when last read, to notice writes of other processes.
    mutable QDateTime loadedMTime_;
    mutable qint64 loadedSize_ = -1;
    mutable bool loaded_ = false;
    bool readOnce_ = false;
    bool removesLeftovers_ = false;
    int batchDepth_ = 0;
    std::vector<Change> pending_;
    std::vector<Change> unsaved_;  // written by this run but not yet on disk
    QString lastError_;
    bool errorReported_ = false;
    std::function<void(const QString&)> writeErrorHandler_;
};

}  // namespace plotwise
