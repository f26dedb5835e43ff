#include "base/IniFile.h"

#include "base/NumberText.h"
#include "base/TextCodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <algorithm>

namespace plotwise {
namespace {

// File time stamps are coarse (a clock tick, up to seconds on some file systems), so a file
// read shortly after it changed may change again without a new time stamp or size. Such a read
// is not trusted: the file is read again until it has stayed unchanged for this long.
constexpr qint64 kUntrustedAgeMs = 3000;

}  // namespace

// How long a save waits for another instance's lock before it leaves its writes for later, and
// how long the last save at the end waits (a lock of a process that died or hangs is stale
// after 10 s and taken over).
constexpr int kLockMomentMs = 200;
constexpr int kLockAtEndMs = 60000;

IniFile::IniFile(QString path) : path_(std::move(path)) {}

IniFile::IniFile(QString path, ReadOnceTag) : path_(std::move(path)), readOnce_(true) {}

IniFile::~IniFile() {
    // Short waits one after another: the lock is taken soon after it is free.
    QElapsedTimer waited;
    waited.start();
    while (hasUnsaved() && saveUnsaved(kLockMomentMs) == SaveOutcome::Busy &&
           waited.elapsed() < kLockAtEndMs) {
    }
}

void IniFile::refresh() const {
    if (readOnce_ && loaded_) return;
    QFileInfo fi(path_);
    if (!fi.exists()) {
        if (loaded_ && loadedSize_ < 0) return;
        sections_.clear();
        applyOwnChanges();
        loadedSize_ = -1;
        loadedMTime_ = {};
        loaded_ = true;
        return;
    }
    QDateTime mtime = fi.lastModified();
    qint64 size = fi.size();
    if (loaded_ && mtime == loadedMTime_ && size == loadedSize_) return;
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) {
        // Unreadable: every key reads as its default.
        sections_.clear();
        applyOwnChanges();
        loaded_ = true;
        loadedSize_ = -1;
        return;
    }
    parse(DecodeText(f.readAll()));
    applyOwnChanges();
    const bool trusted = mtime.msecsTo(QDateTime::currentDateTime()) >= kUntrustedAgeMs;
    loadedMTime_ = trusted ? mtime : QDateTime();
    loadedSize_ = size;
    loaded_ = true;
}

void IniFile::applyOwnChanges() const {
    for (const Change& c : unsaved_)
        apply(c);
    for (const Change& c : pending_)
        apply(c);
}

void IniFile::parse(const QString& text) const {
    sections_.clear();
    sections_.push_back(Section{});
    // The file's line ends are those most of its lines have: a stray CR LF in a file of LF lines
    // (or the reverse) does not turn every line end round at the next save.
    const qsizetype crlfCount = text.count(u"\r\n");
    crlf_ = crlfCount * 2 > text.count(u'\n');
    const auto lines = QStringView(text).split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringView line = lines[n];
        if (line.endsWith(u'\r')) line.chop(1);
        if (n == lines.size() - 1 && line.isEmpty()) break;  // the final line break
        QStringView t = line.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            Section s;
            s.name = t.mid(1, t.size() - 2).trimmed().toString();
            s.hasHeader = true;
            sections_.push_back(std::move(s));
            continue;
        }
        Line l;
        qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !t.startsWith(u';')) {
            l.key = line.left(eq).trimmed().toString();
            // A stray CR before the line end ("a=1\r\r\n") is a line end too, never part of the
            // value; the line itself is kept as it was.
            QStringView value = line.mid(eq + 1);
            while (value.endsWith(u'\r'))
                value.chop(1);
            l.value = value.toString();
            l.isEntry = !l.key.isEmpty();
            if (l.isEntry) l.raw = line.toString();
        }
        if (!l.isEntry) l.value = line.toString();
        sections_.back().lines.push_back(std::move(l));
    }
}

QByteArray IniFile::serialise() const {
    const QString eol = crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString out;
    for (const Section& s : sections_) {
        if (s.hasHeader) out += u'[' + s.name + u']' + eol;
        for (const Line& l : s.lines) {
            if (!l.isEntry) {
                out += l.value;
            } else if (!l.raw.isNull()) {
                out += l.raw;
            } else {
                out += l.key + u'=' + l.value;
            }
            out += eol;
        }
    }
    return out.toUtf8();
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    for (const Section& s : sections_) {
        if (s.hasHeader && s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    }
    return nullptr;
}

IniFile::Section* IniFile::findMutableSection(const QString& name) const {
    return const_cast<Section*>(findSection(name));
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    refresh();
    if (const Section* s = findSection(section)) {
        for (const Line& l : s->lines) {
            if (l.isEntry && l.key.compare(key, Qt::CaseInsensitive) == 0) return l.value;
        }
    }
    return std::nullopt;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    return value(section, key).value_or(def);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    auto v = value(section, key);
    if (!v) return def;
    return TryStrToInt(*v).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    auto v = value(section, key);
    if (!v) return def;
    if (auto i = TryStrToInt(*v)) return *i != 0;
    return def;
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const {
    auto v = value(section, key);
    if (!v) return def;
    return TryStrToFloat(*v).value_or(def);
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return value(section, key).has_value();
}

bool IniFile::sectionExists(const QString& section) const {
    refresh();
    return findSection(section) != nullptr;
}

QStringList IniFile::readSection(const QString& section) const {
    refresh();
    QStringList keys;
    if (const Section* s = findSection(section)) {
        for (const Line& l : s->lines) {
            if (l.isEntry) keys << l.key;
        }
    }
    return keys;
}

QHash<QString, QString> IniFile::sectionValues(const QString& section) const {
    refresh();
    QHash<QString, QString> values;
    if (const Section* s = findSection(section)) {
        for (const Line& l : s->lines) {
            if (!l.isEntry) continue;
            const QString key = l.key.toLower();
            if (!values.contains(key)) values.insert(key, l.value);
        }
    }
    return values;
}

QStringList IniFile::sections() const {
    refresh();
    QStringList names;
    for (const Section& s : sections_) {
        if (s.hasHeader) names << s.name;
    }
    return names;
}

void IniFile::apply(const Change& c) const {
    Section* s = findMutableSection(c.section);
    switch (c.kind) {
        case Change::Set: {
            if (!s) {
                Section ns;
                ns.name = c.section;
                ns.hasHeader = true;
                sections_.push_back(std::move(ns));
                s = &sections_.back();
            }
            for (Line& l : s->lines) {
                if (l.isEntry && l.key.compare(c.key, Qt::CaseInsensitive) == 0) {
                    l.value = c.value;
                    l.raw = QString();
                    return;
                }
            }
            // New keys go after the last entry of the section, before trailing blank lines.
            auto pos = s->lines.end();
            while (pos != s->lines.begin() && !(pos - 1)->isEntry &&
                   (pos - 1)->value.trimmed().isEmpty()) {
                --pos;
            }
            s->lines.insert(pos, Line{c.key, c.value, QString(), true});
            return;
        }
        case Change::DeleteKey:
            if (s) {
                std::erase_if(s->lines, [&](const Line& l) {
                    return l.isEntry && l.key.compare(c.key, Qt::CaseInsensitive) == 0;
                });
            }
            return;
        case Change::EraseSection:
            std::erase_if(sections_, [&](const Section& sec) {
                return sec.hasHeader && sec.name.compare(c.section, Qt::CaseInsensitive) == 0;
            });
            return;
    }
}

bool IniFile::change(Change c) {
    auto isLineSafe = [](const QString& t) { return !t.contains(u'\n') && !t.contains(u'\r'); };
    // A name must read back as itself: no padding a reader would trim, no key that would read as
    // a comment, a section header or no key at all.
    const bool keyOk =
        c.kind == Change::EraseSection || (IsSafeKey(c.key) && c.key == c.key.trimmed());
    if (!isLineSafe(c.section) || c.section.contains(u']') || c.section != c.section.trimmed() ||
        !keyOk || !isLineSafe(c.value)) {
        lastError_ = QStringLiteral("invalid name or value for %1").arg(path_);
        return false;
    }
    // Visible at once, also inside a batch that saves later.
    refresh();
    apply(c);
    pending_.push_back(std::move(c));
    if (batchDepth_ > 0) return true;
    return flush();
}

// A save writes "<name>.XXXXXX" beside the file and renames it over the file. A save that was
// killed in between leaves that helper for good; with the lock held no save of ours is writing
// one, so any such file is a leftover.
void IniFile::removeLeftoverSaves() const {
    const QFileInfo fi(path_);
    const QString prefix = fi.fileName() + u'.';
    const QDir dir = fi.absoluteDir();
    for (const QString& name : dir.entryList({prefix + QStringLiteral("??????")}, QDir::Files)) {
        const QStringView tail = QStringView(name).mid(prefix.size());
        if (std::all_of(tail.begin(), tail.end(),
                        [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; })) {
            QFile::remove(dir.filePath(name));
        }
    }
}

bool IniFile::flush() {
    if (pending_.empty()) return true;
    // Busy: another instance is saving; the writes go with the next save.
    return saveUnsaved(kLockMomentMs) != SaveOutcome::Failed;
}

IniFile::SaveOutcome IniFile::saveUnsaved(int lockWaitMs) {
    unsaved_.insert(unsaved_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    if (unsaved_.empty()) return SaveOutcome::Saved;
    return writeUnsaved(lockWaitMs);
}

IniFile::SaveOutcome IniFile::writeUnsaved(int lockWaitMs) {
    QFileInfo fi(path_);
    QDir().mkpath(fi.absolutePath());
    QLockFile lock(path_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    SaveOutcome outcome = SaveOutcome::Failed;
    if (lock.tryLock(lockWaitMs)) {
        loaded_ = false;  // the changes go onto what is on disk now
        refresh();
        if (loadedSize_ < 0 && QFileInfo::exists(path_)) {
            // Present but unreadable: saving would replace its content with our keys alone.
            lastError_ = QStringLiteral("the file cannot be read");
        } else {
            if (removesLeftovers_) removeLeftoverSaves();
            QSaveFile out(path_);
            if (out.open(QIODevice::WriteOnly) && out.write(serialise()) >= 0 && out.commit()) {
                unsaved_.clear();
                outcome = SaveOutcome::Saved;
            } else {
                lastError_ = out.errorString();
            }
        }
    } else if (lock.error() == QLockFile::LockFailedError) {
        outcome = SaveOutcome::Busy;
    } else {
        lastError_ = QStringLiteral("the folder cannot be written");
    }
    loaded_ = false;
    refresh();  // what is not saved yet stays visible for this run
    if (outcome == SaveOutcome::Saved) {
        lastError_.clear();
    } else if (outcome == SaveOutcome::Failed && !errorReported_ && writeErrorHandler_) {
        errorReported_ = true;
        writeErrorHandler_(path_ + QStringLiteral(": ") + lastError_);
    }
    return outcome;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    return change({Change::Set, section, key, value});
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeFloat(const QString& section, const QString& key, double value) {
    return writeString(section, key, FloatToStr(value));
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    return change({Change::DeleteKey, section, key, {}});
}

bool IniFile::eraseSection(const QString& section) {
    return change({Change::EraseSection, section, {}, {}});
}

bool IniFile::IsSafeKey(const QString& key) {
    QString t = key.trimmed();
    return !t.isEmpty() && !key.contains(u'=') && !key.contains(u'\n') && !key.contains(u'\r') &&
           !t.startsWith(u'[') && !t.startsWith(u';');
}

bool IniFile::commitOrDiscard(int lockWaitMs, QString* error) {
    if (hasUnsaved() && saveUnsaved(lockWaitMs) != SaveOutcome::Saved) {
        if (error) *error = lastError_.isEmpty() ? path_ : lastError_;
        unsaved_.clear();
        pending_.clear();
        loaded_ = false;  // reads show the file again
        return false;
    }
    if (!lastError_.isEmpty()) {
        if (error) *error = lastError_;
        return false;
    }
    return true;
}

IniFile::Batch::Batch(IniFile& ini) : ini_(ini) {
    ++ini_.batchDepth_;
}

IniFile::Batch::~Batch() {
    if (--ini_.batchDepth_ == 0) ini_.flush();
}

}  // namespace plotwise
