/*
 * Lets byte readers open UTF-16 data files by decoding each one into a UTF-8 temporary copy and
 * handing back that copy's path. OpenDataFile refuses what is not a regular file, then asks
 * ReadablePathFor for the path and opens it. ReadablePathFor checks the first two bytes for a
 * UTF-16 mark and consults a cache keyed by absolute path and guarded by a mutex, which reuses a
 * copy while the file's size and change time still match. WriteUtf8Copy does the decoding block by
 * block.
 */
#include "data/Utf16Copy.h"

#include "data/LineReader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <map>
#include <memory>
#include <mutex>

namespace plotwise {

namespace {

// One cache entry: size stays -1 and file stays empty until a copy succeeds.
struct Copy {
    qint64 size = -1;
    QDateTime changed;
    std::unique_ptr<QTemporaryFile> file;
};

// Decodes the UTF-16 file block by block (the decoder keeps a pair of surrogates or a byte cut
// by a block's end for the next block) and writes the UTF-8 text; the byte-order mark is dropped.
QString WriteUtf8Copy(QFile& in, QStringConverter::Encoding encoding, QTemporaryFile& out) {
    // 4 MiB blocks bound the memory used per step, whatever the file's size.
    constexpr qint64 kBlock = 4 << 20;
    QStringDecoder decode(encoding);
    QByteArray block;
    while (!in.atEnd()) {
        block = in.read(kBlock);
        if (block.isEmpty() && in.error() != QFileDevice::NoError) return in.errorString();
        const QByteArray utf8 = QString(decode(block)).toUtf8();
        if (out.write(utf8) != utf8.size()) return out.errorString();
    }
    if (!out.flush()) return out.errorString();
    return {};
}

}  // namespace

bool StartsWithUtf16Bom(const char* data, qsizetype size) {
    if (size < 2) return false;
    const auto a = static_cast<unsigned char>(data[0]);
    const auto b = static_cast<unsigned char>(data[1]);
    return (a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF);
}

QString OpenDataFile(const QString& fileName, QFile& file, qint64& dataFileSize) {
    if (QString notRegular = NotARegularFileReason(fileName); !notRegular.isEmpty()) {
        return notRegular;
    }
    const ReadablePath readable = ReadablePathFor(fileName);
    if (!readable.error.isEmpty()) return readable.error;
    file.setFileName(readable.path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    // A UTF-16 file of plain ASCII text has a UTF-8 copy about half as large, so the original's
    // size is taken when a copy is used.
    dataFileSize = readable.converted ? QFileInfo(fileName).size() : file.size();
    return {};
}

ReadablePath ReadablePathFor(const QString& fileName) {
    ReadablePath result{fileName, {}, false};
    QFile in(fileName);
    if (!QFileInfo(fileName).isFile() || !in.open(QIODevice::ReadOnly)) return result;
    char bom[2];
    if (in.read(bom, 2) != 2 || !StartsWithUtf16Bom(bom, 2)) return result;
    const auto encoding = bom[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;

    // The lock is held through the whole conversion, so a second caller waits, and for the same
    // unchanged file it then reuses the copy.
    static std::mutex mutex;
    static std::map<QString, Copy> copies;
    const std::lock_guard lock(mutex);
    const QFileInfo info(fileName);
    const QString key = info.absoluteFilePath();
    // operator[] adds an empty entry for a path seen for the first time.
    Copy& copy = copies[key];
    if (copy.file && copy.size == info.size() && copy.changed == info.lastModified()) {
        result.path = copy.file->fileName();
        result.converted = true;
        return result;
    }
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                 QStringLiteral("/plotwise-utf8-XXXXXX.txt"));
    if (!file->open()) {
        result.error = file->errorString();
        return result;
    }
    // Back to the start, so the two mark bytes already read also reach the decoder.
    in.seek(0);
    const QString error = WriteUtf8Copy(in, encoding, *file);
    // On failure the new temporary file goes with its unique_ptr and the entry keeps its old
    // state, so the next call tries again.
    if (!error.isEmpty()) {
        result.error = error;
        return result;
    }
    copy.size = info.size();
    copy.changed = info.lastModified();
    // Replacing the pointer deletes the copy made for the previous version of the file.
    copy.file = std::move(file);
    result.path = copy.file->fileName();
    result.converted = true;
    return result;
}

}  // namespace plotwise
