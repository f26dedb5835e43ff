/*
 * Parses EMF and WMF byte arrays into a MetaWalk for tests. WalkEmf and WalkWmf first check the
 * file header. They then frame each length-prefixed record until the end or the first malformed
 * one. Object create, select and delete records are passed through an ObjectTable. Finally the
 * header's counts are compared with what the walk saw. Problems are collected as strings in
 * MetaWalk::errors rather than thrown, so a test can assert the list is empty and then inspect
 * records, count() or lines().
 */
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// A reader of EMF and WMF files for the tests, written from the format descriptions: it walks
// the records, checks the framing and the header against them, replays the object table (a
// select or delete of an object that does not exist is an error; WMF objects take the lowest
// free slot) and hands out the records.
namespace plotwise::test {

struct MetaRecord {
    int type = 0;       // EMF record type, or WMF function
    QByteArray params;  // what follows the record's type and size
    // Reads four little-endian bytes at offset at of params as a signed value; the bytes 01 00 00
    // 80 give INT32_MIN.
    std::int32_t i32(int at) const {
        std::int32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(params.at(at + i));
        return v;
    }
    // Two little-endian bytes are sign-extended through int16_t: FE FF gives -2, while U16 on the
    // same bytes gives 65534.
    int i16(int at) const {
        return static_cast<std::int16_t>(static_cast<unsigned char>(params.at(at)) |
                                         (static_cast<unsigned char>(params.at(at + 1)) << 8));
    }
};

struct MetaWalk {
    QStringList errors;
    std::vector<MetaRecord> records;
    int maxObjects = 0;  // the most objects alive at once, as the table needs them

    // Counts the stored records whose type equals type; the EMF header record is never stored, so
    // it is never counted.
    int count(int type) const {
        int n = 0;
        for (const MetaRecord& r : records)
            n += r.type == type;
        return n;
    }
    // The points of every polyline and polygon (EMF 16-bit records, WMF records).
    std::vector<std::vector<QPoint>> lines(bool emf) const {
        std::vector<std::vector<QPoint>> out;
        for (const MetaRecord& r : records) {
            // For these EMF records the point count sits at params offset 16, and each point takes
            // four bytes, x then y as signed 16-bit values, from offset 20.
            if (emf && (r.type == 86 || r.type == 87)) {
                std::vector<QPoint> p;
                const int n = r.i32(16);
                for (int i = 0; i < n; ++i)
                    p.emplace_back(r.i16(20 + 4 * i), r.i16(22 + 4 * i));
                out.push_back(std::move(p));
            } else if (!emf && (r.type == 0x0324 || r.type == 0x0325)) {
                std::vector<QPoint> p;
                // WMF records hold the point count in their first word and the points from offset
                // 2, four bytes each.
                const int n = r.i16(0);
                for (int i = 0; i < n; ++i)
                    p.emplace_back(r.i16(2 + 4 * i), r.i16(4 + 4 * i));
                out.push_back(std::move(p));
            }
        }
        return out;
    }
};

// Unsigned little-endian 32-bit read from any byte array, used for header fields and record
// framing.
inline std::uint32_t U32(const QByteArray& b, qsizetype at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
    return v;
}
// Unsigned little-endian 16-bit read; unlike MetaRecord::i16 it does not sign-extend.
inline int U16(const QByteArray& b, qsizetype at) {
    return static_cast<unsigned char>(b.at(at)) | (static_cast<unsigned char>(b.at(at + 1)) << 8);
}

// Tracks which object slots are alive while a walk replays the records; it only appends errors to
// the MetaWalk passed in and never stops the walk.
class ObjectTable {
public:
    void create(MetaWalk& w, int slot) {
        // With slots 0 and 1 alive and slot 0 then deleted, the next call with -1 takes slot 0;
        // with no free slot it takes live_.size().
        if (slot < 0) {  // WMF: the lowest free slot
            slot = 0;
            while (slot < static_cast<int>(live_.size()) && live_[static_cast<std::size_t>(slot)])
                ++slot;
        }
        if (slot >= static_cast<int>(live_.size()))
            live_.resize(static_cast<std::size_t>(slot) + 1);
        // Creating an already live slot is reported, but the slot simply stays alive, so a single
        // later delete frees it.
        if (live_[static_cast<std::size_t>(slot)])
            w.errors << QStringLiteral("object %1 made twice").arg(slot);
        live_[static_cast<std::size_t>(slot)] = true;
        // All live slots are recounted after every create, so maxObjects is the peak number alive
        // at once, not the number of creates.
        int alive = 0;
        for (bool b : live_)
            alive += b;
        w.maxObjects = std::max(w.maxObjects, alive);
    }
    bool live(int slot) const {
        return slot >= 0 && slot < static_cast<int>(live_.size()) &&
               live_[static_cast<std::size_t>(slot)];
    }
    // A delete of a dead or out-of-range slot, including a negative one, is only reported; the
    // table is left unchanged.
    void remove(MetaWalk& w, int slot) {
        if (!live(slot)) {
            w.errors << QStringLiteral("delete of object %1 that is not there").arg(slot);
        } else {
            live_[static_cast<std::size_t>(slot)] = false;
        }
    }

private:
    std::vector<bool> live_;
};

inline MetaWalk WalkEmf(const QByteArray& f) {
    MetaWalk w;
    // At least 108 bytes, a first record of type 1 and the expected value at offset 40 are
    // required before any other field is read; otherwise the walk returns with only this error and
    // no records.
    if (f.size() < 108 || U32(f, 0) != 1 || U32(f, 40) != 0x464D4520) {
        w.errors << QStringLiteral("no EMF header");
        return w;
    }
    // The header fields at offsets 48, 52 and 56 are checked against the walk: the total size
    // here, the record count and handle count after the loop.
    if (U32(f, 48) != static_cast<std::uint32_t>(f.size())) w.errors << QStringLiteral("nBytes");
    const std::uint32_t declared = U32(f, 52);
    const int handles = U16(f, 56);
    ObjectTable table;
    // Slot 0 is taken before any record, so it counts toward maxObjects and the handle check at
    // the end.
    table.create(w, 0);  // the file itself
    qsizetype at = 0;
    std::uint32_t n = 0;
    int last = 0;
    // The walk starts at offset 0, so the header record itself is the first record framed and
    // counted.
    while (at < f.size()) {
        if (at + 8 > f.size()) {
            w.errors << QStringLiteral("truncated record");
            break;
        }
        const std::uint32_t type = U32(f, at), size = U32(f, at + 4);
        // A size below 8, not a multiple of 4, or running past the end stops the walk, because the
        // next record's offset cannot be found; the count checks below then report as well.
        if (size < 8 || size % 4 != 0 || at + size > static_cast<std::uint32_t>(f.size())) {
            w.errors << QStringLiteral("record %1 of size %2").arg(type).arg(size);
            break;
        }
        ++n;
        last = static_cast<int>(type);
        // Type 1 records are counted in n and set last, but are not stored in records.
        if (type != 1) {
            MetaRecord r{static_cast<int>(type), f.mid(at + 8, size - 8)};
            // The first parameter of these records is the slot they create; EMF names the slot
            // explicitly, unlike WMF.
            if (type == 95 || type == 39 || type == 82) table.create(w, r.i32(0));
            // Selects whose index has the high bit set are not looked up in the table; any other
            // index must be alive.
            if (type == 37 && !(r.i32(0) & 0x80000000) && !table.live(r.i32(0)))
                w.errors << QStringLiteral("select of object %1 that is not there").arg(r.i32(0));
            if (type == 40) table.remove(w, r.i32(0));
            w.records.push_back(std::move(r));
        }
        at += size;
    }
    // n includes the header record, matching the record count read from offset 52.
    if (n != declared) w.errors << QStringLiteral("nRecords %1, walked %2").arg(declared).arg(n);
    if (last != 14) w.errors << QStringLiteral("the last record is not EOF");
    // maxObjects includes slot 0, so a file with one object alive at a time needs a handle count
    // of at least 2.
    if (w.maxObjects > handles) w.errors << QStringLiteral("nHandles %1 too small").arg(handles);
    return w;
}

inline MetaWalk WalkWmf(const QByteArray& f) {
    MetaWalk w;
    // A placeable header is required: at least 40 bytes and the expected value at offset 0.
    if (f.size() < 40 || U32(f, 0) != 0x9AC6CDD7) {
        w.errors << QStringLiteral("no placeable header");
        return w;
    }
    // The checksum is the XOR of the first ten 16-bit words, compared with the word at offset 20.
    int checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= U16(f, 2 * i);
    if (checksum != U16(f, 20)) w.errors << QStringLiteral("placeable checksum");
    // From here on, offsets are relative to the WMF header that follows the 22-byte placeable
    // header.
    const QByteArray m = f.mid(22);
    // The header size must be 9 words, and the file-size field, counted in 16-bit words, must
    // equal the remaining length; a mismatch is reported and the walk goes on.
    if (U16(m, 2) != 9 || U32(m, 6) * 2 != static_cast<std::uint32_t>(m.size()))
        w.errors << QStringLiteral("header size");
    const int objects = U16(m, 10);
    const std::uint32_t maxRecord = U32(m, 12);
    ObjectTable table;
    // Records begin right after the 18-byte header; each is a 32-bit size in words and a 16-bit
    // function, with params from its byte 6.
    qsizetype at = 18;
    std::uint32_t biggest = 0;
    int last = -1;
    while (at < m.size()) {
        if (at + 6 > m.size()) {
            w.errors << QStringLiteral("truncated record");
            break;
        }
        const std::uint32_t words = U32(m, at);
        const int function = U16(m, at + 4);
        // A size under 3 words cannot hold the size and function, and a size of zero would never
        // advance at; the walk stops here.
        if (words < 3 || at + words * 2 > static_cast<std::uint32_t>(m.size())) {
            w.errors << QStringLiteral("record %1 of %2 words").arg(function).arg(words);
            break;
        }
        biggest = std::max(biggest, words);
        last = function;
        // Unlike in the EMF walk, every record is stored, including the final one.
        MetaRecord r{function, m.mid(at + 6, words * 2 - 6)};
        // These functions create an object in the lowest free slot, so the slot number comes from
        // the table, not from the record.
        if (function == 0x02FA || function == 0x02FB || function == 0x02FC) table.create(w, -1);
        if (function == 0x012D && !table.live(r.i16(0)))
            w.errors << QStringLiteral("select of object %1 that is not there").arg(r.i16(0));
        if (function == 0x01F0) table.remove(w, r.i16(0));
        w.records.push_back(std::move(r));
        at += words * 2;
    }
    // The last function walked must be 0; last stays -1 when there are no records, which also
    // fails this check.
    if (last != 0) w.errors << QStringLiteral("the last record is not EOF");
    if (biggest != maxRecord)
        w.errors << QStringLiteral("maxRecord %1, biggest %2").arg(maxRecord).arg(biggest);
    if (w.maxObjects > objects)
        w.errors << QStringLiteral("numberOfObjects %1 too small").arg(objects);
    return w;
}

}  // namespace plotwise::test
