#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// Windows metafiles, enhanced (EMF) and old (WMF, with the placeable header): the records of a
// picture written as bytes. Coordinates are device units, unitsPerPixel of them to a picture
// pixel (the picture is 96 pixels an inch), 16-bit throughout, so a picture may be up to
// 32767 / unitsPerPixel pixels wide. Colours are 0x00BBGGRR.
//
// Pens, brushes and fonts are objects of the file: one is made only when the look changes, and
// the one it replaces is deleted once nothing can select it again. A clip is a saved state with
// a clip rectangle, restored when the clip changes.
namespace plotwise {

enum class MetafileKind { Emf, Wmf };

struct MetaPen {
    enum Style { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, None = 5 };
    int style = Solid;
    int width = 1;  // device units
    std::uint32_t colour = 0;
    bool operator==(const MetaPen&) const = default;
};

struct MetaBrush {
    bool hollow = false;
    std::uint32_t colour = 0xFFFFFF;
    bool operator==(const MetaBrush&) const = default;
};

struct MetaFont {
    QString family;
    int height = 0;  // character height in device units
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int escapement = 0;  // tenths of a degree, counter-clockwise
    int charset = 238;   // Central European: the WMF text is Windows-1250
    bool operator==(const MetaFont&) const = default;
};

class MetafileWriter {
public:
    MetafileWriter(MetafileKind kind, int widthPx, int heightPx, int unitsPerPixel = 4);

    MetafileKind kind() const { return kind_; }
    int unitsPerPixel() const { return k_; }
    int width() const { return width_; }    // device units
    int height() const { return height_; }  // device units

    void setPen(const MetaPen& pen);
    void setBrush(const MetaBrush& brush);
    void setFont(const MetaFont& font);
    void setTextColour(std::uint32_t colour);
    void setWindingFill(bool winding);
    // Nothing, or a clip rectangle (device units) for what is drawn from now on.
    void setClip(const std::optional<QRect>& clip);

    // Lines through the points with the pen; a polygon also filled with the brush. Long point
    // lists are split into records sharing their end points.
    void polyline(const QPoint* points, int count);
    void polygon(const QPoint* points, int count);
    void rectangle(const QRect& r);
    void ellipse(const QRect& r);
    // A text whose top left corner (turned with the font) is at origin, in the font and text
    // colour; advances are the device units from each character to the next.
    void text(QPoint origin, const QString& text, const std::vector<int>& advances);

    // The finished file; the writer is spent.
    QByteArray finish();

    // How many records and objects the file holds so far (for tests and the header).
    int recordCount() const { return records_; }
    int objectSlots() const { return static_cast<int>(slots_.size()); }

private:
    enum class Object { Pen, Brush, Font };
    struct Current {
        int handle = -1;
        int atSave = -1;           // selected when the clip's state was saved
        std::vector<int> retired;  // that one, replaced meanwhile: deleted after the restore
    };
    int allocate();
    void release(int handle);
    void select(int handle);
    void replace(Current& current, int handle);
    void restoreClip();
    void valueRecord(int emfType, int wmfFunction, int value);
    void textColourRecord();
    void begin(int emfType, int wmfFunction);
    void end();
    void put16(int v);
    void put32(std::uint32_t v);
    void putRect(const QRect& r);
    void putPoints16(const QPoint* points, int count);
    void pointsRecord(bool closed, const QPoint* points, int count);
    void boxRecord(int emfType, int wmfFunction, const QRect& r);

    MetafileKind kind_;
    int k_;
    int width_;
    int height_;
    QByteArray body_;
    qsizetype recordStart_ = 0;
    int records_ = 0;
    std::uint32_t largestRecordWords_ = 0;
    std::vector<bool> slots_;  // object table: taken slots
    Current pen_, brush_, font_;
    std::optional<MetaPen> penLook_;
    std::optional<MetaBrush> brushLook_;
    std::optional<MetaFont> fontLook_;
    std::uint32_t textColour_ = 0;
    bool winding_ = false;
    std::optional<QRect> clip_;
};

}  // namespace plotwise
