/*
 * Builds a vector picture as an enhanced metafile (EMF) or as an old placeable metafile (WMF) in
 * memory, one record at a time. The constructor writes the starting mode records. Each setPen,
 * setBrush, setFont, setTextColour, setWindingFill or setClip call writes records only when its
 * value changes. The drawing calls add their own records. Pens, brushes and fonts get numbered
 * object slots, and a slot is reused once its object is deleted. A clip is a saved state that the
 * next change of clip restores. finish must come after all drawing: it closes any clip, adds the
 * end record, and places the file header before the body.
 */
#include "io/Metafile.h"

#include "base/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace plotwise {
namespace {

// Enhanced metafile record types.
enum : int {
    // The record type numbers of the enhanced format. begin writes the type as the first 32-bit
    // word of a record.
    kEmrHeader = 1,
    kEmrEof = 14,
    kEmrSetMapMode = 17,
    kEmrSetBkMode = 18,
    kEmrSetPolyFillMode = 19,
    kEmrSetTextAlign = 22,
    kEmrSetTextColor = 24,
    kEmrIntersectClipRect = 30,
    kEmrSaveDc = 33,
    kEmrRestoreDc = 34,
    kEmrSelectObject = 37,
    kEmrCreateBrushIndirect = 39,
    kEmrDeleteObject = 40,
    kEmrEllipse = 42,
    kEmrRectangle = 43,
    kEmrExtCreateFontIndirectW = 82,
    kEmrExtTextOutW = 84,
    kEmrExtCreatePen = 95,
    kEmrPolygon16 = 86,
    kEmrPolyline16 = 87,
};

// Old metafile record functions.
enum : int {
    // The function codes of the old format. Each code is written as the 16-bit word after a
    // record's 32-bit size in words.
    kMetaEof = 0x0000,
    kMetaSaveDc = 0x001E,
    kMetaSetBkMode = 0x0102,
    kMetaSetMapMode = 0x0103,
    kMetaSetPolyFillMode = 0x0106,
    kMetaRestoreDc = 0x0127,
    kMetaSelectObject = 0x012D,
    kMetaSetTextAlign = 0x012E,
    kMetaDeleteObject = 0x01F0,
    kMetaSetTextColor = 0x0209,
    kMetaSetWindowOrg = 0x020B,
    kMetaSetWindowExt = 0x020C,
    kMetaCreatePenIndirect = 0x02FA,
    kMetaCreateFontIndirect = 0x02FB,
    kMetaCreateBrushIndirect = 0x02FC,
    kMetaPolygon = 0x0324,
    kMetaPolyline = 0x0325,
    kMetaIntersectClipRect = 0x0416,
    kMetaEllipse = 0x0418,
    kMetaRectangle = 0x041B,
    kMetaExtTextOut = 0x0A32,
};

constexpr int kTransparent = 1;
constexpr int kTaTop = 0;  // every reader places text by its top edge alike
constexpr int kAlternate = 1;
constexpr int kWinding = 2;
// EMF draws in MM_TEXT, where one logical unit is one device unit. WMF uses an anisotropic mapping
// over the window set in the constructor, which lets the placeable header scale it.
constexpr int kMmText = 1;
constexpr int kMmAnisotropic = 8;
// Points of one record; a longer line goes on in the next record from the same point. The old
// format counts points in 16 bits.
constexpr int kPointsPerRecord = 16000;

// Saturates instead of wrapping: 40000 becomes 32767 and -40000 becomes -32768.
int Clamp16(int v) {
    return std::clamp(v, -32768, 32767);
}

}  // namespace

// Widths and heights are kept in units, k_ units per pixel. The pixel size is capped so that the
// size in units fits in 16 bits. For example, with 20 units per pixel the cap is 1638 px, so a
// width of 2000 px gives width_ = 32760.
MetafileWriter::MetafileWriter(MetafileKind kind, int widthPx, int heightPx, int unitsPerPixel)
    : kind_(kind),
      k_(std::max(1, unitsPerPixel)),
      width_(std::clamp(widthPx, 1, 32767 / std::max(1, unitsPerPixel)) * k_),
      height_(std::clamp(heightPx, 1, 32767 / std::max(1, unitsPerPixel)) * k_) {
    // Slot 0 of an enhanced metafile's object table is the file itself.
    if (kind_ == MetafileKind::Emf) slots_.push_back(true);
    if (kind_ == MetafileKind::Emf) {
        valueRecord(kEmrSetMapMode, 0, kMmText);
    } else {
        valueRecord(0, kMetaSetMapMode, kMmAnisotropic);
        begin(0, kMetaSetWindowOrg);
        put16(0);
        put16(0);
        end();
        begin(0, kMetaSetWindowExt);
        // The old format stores a record's parameters last-first, so the height comes before the
        // width. boxRecord and text follow the same order.
        put16(height_);
        put16(width_);
        end();
    }
    // A transparent background keeps text from painting a box behind it. The colour record writes
    // textColour_'s starting value, so the file and the writer agree before the first
    // setTextColour.
    valueRecord(kEmrSetBkMode, kMetaSetBkMode, kTransparent);
    valueRecord(kEmrSetTextAlign, kMetaSetTextAlign, kTaTop);
    valueRecord(kEmrSetPolyFillMode, kMetaSetPolyFillMode, kAlternate);
    textColourRecord();
}

// Writes the clamped value as a little-endian 16-bit word.
void MetafileWriter::put16(int v) {
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(Clamp16(v)));
    body_.append(static_cast<char>(u & 0xFF));
    body_.append(static_cast<char>(u >> 8));
}

void MetafileWriter::put32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        body_.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// QRect's right() and bottom() are the last pixel inside the rectangle, not the edge beyond it.
void MetafileWriter::putRect(const QRect& r) {
    for (int v : {r.left(), r.top(), r.right(), r.bottom()})
        put32(static_cast<std::uint32_t>(v));
}

// Opens a record and leaves a zero size for end to patch. In EMF, the type comes first and the
// size in bytes second. In WMF, the size in 16-bit words comes first and the function second. Only
// one record can be open at a time, because recordStart_ holds a single start.
void MetafileWriter::begin(int emfType, int wmfFunction) {
    recordStart_ = body_.size();
    if (kind_ == MetafileKind::Emf) {
        put32(static_cast<std::uint32_t>(emfType));
        put32(0);  // size, set by end()
    } else {
        put32(0);  // size in words, set by end()
        put16(wmfFunction);
    }
}

// Pads the record to 4 bytes in EMF and to 2 in WMF, then writes its size. For example, a WMF
// SelectObject takes 4 + 2 + 2 = 8 bytes, which is 4 words. The largest WMF record and the record
// count go into finish's header.
void MetafileWriter::end() {
    const int align = kind_ == MetafileKind::Emf ? 4 : 2;
    while ((body_.size() - recordStart_) % align != 0)
        body_.append('\0');
    auto size = static_cast<std::uint32_t>(body_.size() - recordStart_);
    qsizetype at = recordStart_ + (kind_ == MetafileKind::Emf ? 4 : 0);
    if (kind_ == MetafileKind::Wmf) {
        size /= 2;
        largestRecordWords_ = std::max(largestRecordWords_, size);
    }
    for (int i = 0; i < 4; ++i)
        body_[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    ++records_;
}

// A record of one value: 32 bits in EMF, 16 in WMF (modes, object handles, -1 for the last
// saved state).
void MetafileWriter::valueRecord(int emfType, int wmfFunction, int value) {
    begin(emfType, wmfFunction);
    if (kind_ == MetafileKind::Emf) {
        put32(static_cast<std::uint32_t>(value));
    } else {
        put16(value);
    }
    end();
}

// Reuses the lowest free slot, otherwise appends one. In EMF, slot 0 is already taken, so handles
// start at 1; in WMF they start at 0. slots_.size() is the object count written in the header.
int MetafileWriter::allocate() {
    const auto free = std::find(slots_.begin(), slots_.end(), false);
    if (free != slots_.end()) {
        *free = true;
        return static_cast<int>(free - slots_.begin());
    }
    slots_.push_back(true);
    return static_cast<int>(slots_.size() - 1);
}

// The DeleteObject record is written before the slot is freed, so a handle number reappears in the
// file only after its old object is gone.
void MetafileWriter::release(int handle) {
    valueRecord(kEmrDeleteObject, kMetaDeleteObject, handle);
    slots_[static_cast<std::size_t>(handle)] = false;
}

void MetafileWriter::select(int handle) {
    valueRecord(kEmrSelectObject, kMetaSelectObject, handle);
}

void MetafileWriter::textColourRecord() {
    begin(kEmrSetTextColor, kMetaSetTextColor);
    put32(textColour_);  // a colour is 32 bits in both formats
    end();
}

// The new object is selected, then the one it replaces is deleted: at once, or, when it is the
// one a saved state selects again on restore, after that restore. Objects made and replaced
// within a clip go at once, so a clip with thousands of looks keeps a handful alive.
void MetafileWriter::replace(Current& current, int handle) {
    // The new object is selected before the old one is deleted, so a deleted object is never the
    // one selected.
    select(handle);
    const int old = std::exchange(current.handle, handle);
    // A negative handle means no object of this kind has been made yet.
    if (old < 0) return;
    // The restore will select this object again, so its deletion waits in retired until
    // restoreClip.
    if (clip_ && old == current.atSave) {
        current.retired.push_back(old);
    } else {
        release(old);
    }
}

void MetafileWriter::setPen(const MetaPen& pen) {
    // An unchanged look writes nothing. Every change makes a new object; no object is shared
    // between looks.
    if (penLook_ == pen) return;
    penLook_ = pen;
    const int h = allocate();
    begin(kEmrExtCreatePen, kMetaCreatePenIndirect);
    // A pen of style None gets width 0; any other pen gets at least 1.
    const int width = pen.style == MetaPen::None ? 0 : std::max(1, pen.width);
    if (kind_ == MetafileKind::Emf) {
        // A geometric pen: its width is kept at every width and style, with flat ends and
        // mitred corners as the chart draws them.
        constexpr std::uint32_t kGeometric = 0x00010000, kFlatEnds = 0x0200, kMitre = 0x2000;
        put32(static_cast<std::uint32_t>(h));
        for (int i = 0; i < 4; ++i)
            put32(0);  // no pattern bitmap
        put32(kGeometric | kFlatEnds | kMitre | static_cast<std::uint32_t>(pen.style));
        put32(static_cast<std::uint32_t>(width));
        put32(0);  // BS_SOLID
        put32(pen.colour);
        put32(0);  // no hatch
        put32(0);  // no own dash entries
    } else {
        // An old-format pen holds its style, its width as a point whose y is 0, and its colour.
        put16(pen.style);
        put16(width);
        put16(0);
        put32(pen.colour);
    }
    end();
    replace(pen_, h);
}

void MetafileWriter::setBrush(const MetaBrush& brush) {
    if (brushLook_ == brush) return;
    brushLook_ = brush;
    const int h = allocate();
    begin(kEmrCreateBrushIndirect, kMetaCreateBrushIndirect);
    // A hollow brush is BS_NULL, so shapes keep only their outline.
    const int style = brush.hollow ? 1 : 0;  // BS_NULL, BS_SOLID
    if (kind_ == MetafileKind::Emf) {
        put32(static_cast<std::uint32_t>(h));
        put32(static_cast<std::uint32_t>(style));
        put32(brush.colour);
        put32(0);
    } else {
        put16(style);
        put32(brush.colour);
        put16(0);
    }
    end();
    replace(brush_, h);
}

void MetafileWriter::setFont(const MetaFont& font) {
    if (fontLook_ == font) return;
    fontLook_ = font;
    const int h = allocate();
    begin(kEmrExtCreateFontIndirectW, kMetaCreateFontIndirect);
    const int height = -std::max(1, font.height);  // negative: the character height
    // These are the italic, underline and strike-out bytes and the charset. The precision, quality
    // and pitch bytes stay 0.
    const char flags[8] = {font.italic ? '\1' : '\0',
                           font.underline ? '\1' : '\0',
                           font.strikeOut ? '\1' : '\0',
                           static_cast<char>(font.charset & 0xFF),
                           '\0',
                           '\0',
                           '\0',
                           '\0'};
    if (kind_ == MetafileKind::Emf) {
        put32(static_cast<std::uint32_t>(h));
        // Width 0 keeps the face's own aspect ratio. Escapement and orientation take the same
        // angle.
        for (int v : {height, 0, font.escapement, font.escapement, font.weight})
            put32(static_cast<std::uint32_t>(v));
        body_.append(flags, 8);
        // The face name is 32 UTF-16 units. At most 31 of them are copied, so a NUL always ends
        // the name.
        char16_t face[32] = {};
        const QString name = font.family.left(31);
        std::copy(name.utf16(), name.utf16() + name.size(), face);
        for (char16_t c : face) {
            body_.append(static_cast<char>(c & 0xFF));
            body_.append(static_cast<char>(c >> 8));
        }
    } else {
        for (int v : {height, 0, font.escapement, font.escapement, font.weight})
            put16(v);
        body_.append(flags, 8);
        char face[32] = {};
        // The old format holds the face name as code-page 1250 bytes, cut to 31 so that it ends in
        // a NUL.
        const QByteArray name = EncodeCp1250(font.family).left(31);
        std::memcpy(face, name.constData(), static_cast<std::size_t>(name.size()));
        body_.append(face, 32);
    }
    end();
    replace(font_, h);
}

void MetafileWriter::setTextColour(std::uint32_t colour) {
    if (colour == textColour_) return;
    textColour_ = colour;
    textColourRecord();
}

void MetafileWriter::setWindingFill(bool winding) {
    if (winding == winding_) return;
    winding_ = winding;
    valueRecord(kEmrSetPolyFillMode, kMetaSetPolyFillMode, winding ? kWinding : kAlternate);
}

// RestoreDC with -1 pops the last saved state. Only one state is ever saved at a time, so this
// state is always the one pushed by setClip.
void MetafileWriter::restoreClip() {
    if (!clip_) return;
    clip_.reset();
    valueRecord(kEmrRestoreDc, kMetaRestoreDc, -1);
    // The restore brought back what was selected and set when the state was saved.
    for (Current* c : {&pen_, &brush_, &font_}) {
        // The current objects are selected again, and only after that are the retired ones
        // deleted.
        if (c->handle >= 0) select(c->handle);
        for (int old : c->retired)
            release(old);
        c->retired.clear();
        c->atSave = -1;
    }
    // The text colour and fill mode may have changed inside the clip, and the restore reverted
    // them, so both are written again.
    textColourRecord();
    valueRecord(kEmrSetPolyFillMode, kMetaSetPolyFillMode, winding_ ? kWinding : kAlternate);
}

void MetafileWriter::setClip(const std::optional<QRect>& clip) {
    // Any change of clip first ends the open clip. Clips never nest, and a nullopt clip ends
    // there.
    if (clip == clip_) return;
    restoreClip();
    if (!clip) return;
    begin(kEmrSaveDc, kMetaSaveDc);
    end();
    // These are the handles the restore will bring back. replace keeps them alive until then.
    for (Current* c : {&pen_, &brush_, &font_})
        c->atSave = c->handle;
    boxRecord(kEmrIntersectClipRect, kMetaIntersectClipRect, *clip);
    clip_ = clip;
}

void MetafileWriter::putPoints16(const QPoint* points, int count) {
    for (int i = 0; i < count; ++i) {
        put16(points[i].x());
        put16(points[i].y());
    }
}

// EMF writes a bounding box, a 32-bit count and then the points; WMF writes a 16-bit count and
// then the points. Both use 16-bit coordinates. Callers pass at least two points, since points[0]
// is read.
void MetafileWriter::pointsRecord(bool closed, const QPoint* points, int count) {
    if (kind_ == MetafileKind::Emf) {
        begin(closed ? kEmrPolygon16 : kEmrPolyline16, 0);
        int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
        for (int i = 1; i < count; ++i) {
            left = std::min(left, points[i].x());
            right = std::max(right, points[i].x());
            top = std::min(top, points[i].y());
            bottom = std::max(bottom, points[i].y());
        }
        putRect(QRect(QPoint(left, top), QPoint(right, bottom)));
        put32(static_cast<std::uint32_t>(count));
    } else {
        begin(0, closed ? kMetaPolygon : kMetaPolyline);
        put16(count);
    }
    putPoints16(points, count);
    end();
}

void MetafileWriter::polyline(const QPoint* points, int count) {
    if (count < 2) return;
    // Chunks overlap by one point, so the line has no gap. For example, 20000 points give one
    // record for points 0 … 15999 and another for 15999 … 19999. Stopping at count - 1 avoids a
    // record of a single point.
    for (int start = 0; start < count - 1; start += kPointsPerRecord - 1)
        pointsRecord(false, points + start, std::min(kPointsPerRecord, count - start));
}

void MetafileWriter::polygon(const QPoint* points, int count) {
    if (count < 3) return;
    if (count <= 32767) {
        pointsRecord(true, points, count);
        return;
    }
    // More corners than a record can count: every n-th, which only the old format needs.
    std::vector<QPoint> fewer;
    // For example, 70000 corners give step 3, and 23334 corners are kept.
    const int step = count / 32000 + 1;
    for (int i = 0; i < count; i += step)
        fewer.push_back(points[i]);
    pointsRecord(true, fewer.data(), static_cast<int>(fewer.size()));
}

void MetafileWriter::boxRecord(int emfType, int wmfFunction, const QRect& r) {
    begin(emfType, wmfFunction);
    // The right and bottom edges are outside the shape (or clip).
    const QRect n = r.normalized();
    if (kind_ == MetafileKind::Emf) {
        // Adding 1 to the width moves right() to the edge outside the shape. For example,
        // QRect(10, 20, 5, 5) is written as 10, 20, 15, 25.
        putRect(QRect(n.left(), n.top(), n.width() + 1, n.height() + 1));
    } else {
        // For the same rectangle, the old format receives 25, 15, 20, 10.
        put16(n.bottom() + 1);
        put16(n.right() + 1);
        put16(n.top());
        put16(n.left());
    }
    end();
}

void MetafileWriter::rectangle(const QRect& r) {
    boxRecord(kEmrRectangle, kMetaRectangle, r);
}

void MetafileWriter::ellipse(const QRect& r) {
    boxRecord(kEmrEllipse, kMetaEllipse, r);
}

// In an EMF text record, the characters start at byte 76 of the record. That is the 8-byte record
// head, plus 28 bytes of bounds, mode and scales, plus the 40 bytes that follow them. For example,
// three characters take 6 bytes, padded to 8, so the advances start at 84.
void MetafileWriter::text(QPoint origin, const QString& text, const std::vector<int>& advances) {
    if (text.isEmpty()) return;
    if (kind_ == MetafileKind::Emf) {
        const auto n = static_cast<std::uint32_t>(text.size());
        const std::uint32_t stringBytes = (n * 2 + 3) / 4 * 4;
        begin(kEmrExtTextOutW, 0);
        for (int i = 0; i < 4; ++i)
            put32(0);  // bounds: not given
        put32(1);      // GM_COMPATIBLE
        put32(0);      // scales, unused in that mode
        put32(0);
        put32(static_cast<std::uint32_t>(origin.x()));
        put32(static_cast<std::uint32_t>(origin.y()));
        put32(n);
        put32(76);  // the characters follow this record part
        put32(0);   // options
        for (int i = 0; i < 4; ++i)
            put32(0);  // no clipping or opaque rectangle
        put32(76 + stringBytes);
        const qsizetype at = body_.size();
        for (QChar c : text) {
            body_.append(static_cast<char>(c.unicode() & 0xFF));
            body_.append(static_cast<char>(c.unicode() >> 8));
        }
        while (static_cast<std::uint32_t>(body_.size() - at) < stringBytes)
            body_.append('\0');
        // Characters without a given advance get 0.
        for (qsizetype i = 0; i < text.size(); ++i)
            put32(static_cast<std::uint32_t>(static_cast<std::size_t>(i) < advances.size()
                                                 ? advances[static_cast<std::size_t>(i)]
                                                 : 0));
        end();
        return;
    }
    // The text is cut to 32767 bytes so that its length fits the 16-bit count.
    const QByteArray bytes = EncodeCp1250(text).left(32767);
    begin(0, kMetaExtTextOut);
    put16(origin.y());
    put16(origin.x());
    put16(static_cast<int>(bytes.size()));
    put16(0);  // options
    body_.append(bytes);
    // The string is padded to an even length so that the advances start on a 16-bit word.
    if (bytes.size() % 2 != 0) body_.append('\0');
    // One advance a byte; a character outside the code page became one '?'.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        put16(static_cast<std::size_t>(i) < advances.size() ? advances[static_cast<std::size_t>(i)]
                                                            : 0);
    end();
}

QByteArray MetafileWriter::finish() {
    // Closes any open clip, so that every saved state is restored before the end record. finish is
    // the last call on a writer.
    restoreClip();
    QByteArray out;
    auto add16 = [&out](int v) {
        const auto u = static_cast<std::uint16_t>(v);
        out.append(static_cast<char>(u & 0xFF));
        out.append(static_cast<char>(u >> 8));
    };
    auto add32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const int wPx = width_ / k_, hPx = height_ / k_;
    if (kind_ == MetafileKind::Emf) {
        // The 20-byte end record: no palette entries, where those entries would start, and its own
        // size.
        begin(kEmrEof, 0);
        put32(0);   // no palette
        put32(16);  // where it would start
        put32(20);  // this record's size again
        end();
        static const char16_t kDescription[] = u"Plotwise\0graf\0";
        const int descriptionChars = static_cast<int>(std::size(kDescription));  // with final NUL
        // The description's units include the array's own final NUL. For 15 units, this gives 30
        // bytes, padded to 32, and a header of 140 bytes.
        const int descriptionBytes = (descriptionChars * 2 + 3) / 4 * 4;
        const int headerSize = 108 + descriptionBytes;
        add32(kEmrHeader);
        add32(static_cast<std::uint32_t>(headerSize));
        for (int v : {0, 0, width_ - 1, height_ - 1})  // bounds, device units
            add32(static_cast<std::uint32_t>(v));
        // At 96 dpi a pixel is 2540/96 hundredths of a millimetre. For example, 960 px gives
        // 25400, and 25399 as the last value.
        for (int v : {0, 0, wPx * 2540 / 96 - 1, hPx * 2540 / 96 - 1})  // frame, 0.01 mm
            add32(static_cast<std::uint32_t>(v));
        add32(0x464D4520);  // " EMF"
        add32(0x10000);
        add32(static_cast<std::uint32_t>(headerSize + body_.size()));
        // The record count includes the header record itself.
        add32(static_cast<std::uint32_t>(records_ + 1));
        add16(static_cast<int>(slots_.size()));
        add16(0);
        add32(static_cast<std::uint32_t>(descriptionChars));
        // The description starts right after the 108 fixed header bytes.
        add32(108);
        add32(0);  // palette entries
        // The reference device: a screen of 1920 x 1080 pixels at 96 dpi, in device units.
        add32(static_cast<std::uint32_t>(1920 * k_));
        add32(static_cast<std::uint32_t>(1080 * k_));
        // 1920 px at 96 dpi is 20 inches, which is 508 mm. 1080 px is 11.25 inches, which is
        // 285.75 mm and 285750 µm.
        add32(508);
        add32(286);
        add32(0);  // no pixel format
        add32(0);
        add32(0);  // not OpenGL
        add32(508000);
        add32(285750);
        const qsizetype at = out.size();
        for (char16_t c : kDescription) {
            out.append(static_cast<char>(c & 0xFF));
            out.append(static_cast<char>(c >> 8));
        }
        while (out.size() - at < descriptionBytes)
            out.append('\0');
        out.append(body_);
        return out;
    }
    // The old format's end record is three words: the size and function 0.
    begin(0, kMetaEof);
    end();
    // The placeable header: where the picture lies and how many units make an inch.
    add32(0x9AC6CDD7);
    // The bounding box and the units per inch are set so that k_ units make one pixel at 96 dpi.
    for (int v : {0, 0, 0, width_, height_, 96 * k_})
        add16(v);
    add32(0);
    std::uint16_t checksum = 0;
    // The checksum is the XOR of the placeable header's first ten 16-bit words.
    for (int i = 0; i < 10; ++i)
        checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(out[2 * i]) |
                                               (static_cast<unsigned char>(out[2 * i + 1]) << 8));
    add16(checksum);
    add16(1);  // a metafile in memory
    add16(9);  // header words
    add16(0x0300);
    // The file size in words is the 9 header words plus the body.
    add32(static_cast<std::uint32_t>(9 + body_.size() / 2));
    add16(static_cast<int>(slots_.size()));
    add32(largestRecordWords_);
    add16(0);
    out.append(body_);
    return out;
}

}  // namespace plotwise
