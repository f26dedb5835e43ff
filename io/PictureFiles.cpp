/*
 * Maps picture formats to extensions and settings indices, builds output names (the format's
 * extension added, an automatic stem taken from a data file, a numbered name claimed by exclusive
 * creation) and wraps raw RGB pixels in a one-page PDF. The functions share no state.
 * ClaimNumberedName leaves an empty file on disk under the name it returns, so a later save lands
 * on a name no other process can take meanwhile.
 */
#include "io/PictureFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace plotwise {

QString PictureExtension(PictureFormat format) {
    switch (format) {
        case PictureFormat::Jpeg:
            return QStringLiteral(".jpg");
        case PictureFormat::Bmp:
            return QStringLiteral(".bmp");
        case PictureFormat::Png:
            return QStringLiteral(".png");
        case PictureFormat::Emf:
            return QStringLiteral(".emf");
        case PictureFormat::Wmf:
            return QStringLiteral(".wmf");
        case PictureFormat::Pdf:
            return QStringLiteral(".pdf");
        case PictureFormat::Svg:
            return QStringLiteral(".svg");
    }
    // Reached only by a value outside the enum, such as one cast from an unchecked integer; it
    // falls back to JPEG as PictureFormatFromIndex does.
    return QStringLiteral(".jpg");
}

PictureFormat PictureFormatFromIndex(int index) {
    // Only 1 ... 7, the enum's own values, are cast; 0, 8 or a negative index give Jpeg.
    return index >= 1 && index <= 7 ? static_cast<PictureFormat>(index) : PictureFormat::Jpeg;
}

QString NameWithExtension(const QString& name, PictureFormat format) {
    const QString ext = PictureExtension(format);
    // A match anywhere counts, in any case: "graf.JPG" and "a.jpgx" with Jpeg are both returned
    // unchanged.
    return name.contains(ext, Qt::CaseInsensitive) ? name : name + ext;
}

QString ClaimNumberedName(const QString& stem, const QString& extension, QString* error) {
    // n == 0 tries the bare "<stem><ext>"; after it, the suffixes 1 ... 99999 are tried in order.
    for (int n = 0; n < 100000; ++n) {
        const QString path = stem + (n == 0 ? QString() : QString::number(n)) + extension;
        QFile f(path);
        // NewOnly fails when the path exists, so success means this call created the file; it is
        // closed when f leaves scope and stays on disk, empty.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
        // Open failed on a path that does not exist, so the cause is not a name clash (a missing
        // folder, say); higher numbers would fail the same way.
        if (!QFileInfo::exists(path)) {  // not taken, and still not creatable: give up
            if (error) *error = f.errorString();
            return {};
        }
    }
    if (error) *error = QStringLiteral("no free name");
    return {};
}

QString AutomaticNameStem(const QString& dataFile1, const QString& dataFile2) {
    const QString& file = !dataFile1.isEmpty() ? dataFile1 : dataFile2;
    if (file.isEmpty()) return {};
    const QFileInfo info(file);
    // completeBaseName drops only the last suffix: "/d/a.b.csv" gives "/d/a.b".
    return info.absolutePath() + u'/' + info.completeBaseName();
}

QByteArray PdfOfPicture(int width, int height, const QByteArray& rgb) {
    // qCompress gives a 4-byte length and then a zlib stream, which is what FlateDecode reads.
    const QByteArray image = qCompress(rgb, 6).mid(4);
    // The cm operator scales the unit-square image to width x height; q and Q keep that change
    // inside this stream.
    const QByteArray content = QByteArray("q ") + QByteArray::number(width) + " 0 0 " +
                               QByteArray::number(height) + " 0 0 cm /image1 Do Q\n";
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    // Objects are numbered 1, 2, ... in call order, and their offsets are recorded before writing,
    // so the fixed references below (2 0 R, 5 0 R ...) depend on this order of calls.
    auto object = [&](const QByteArray& body) {
        offsets << pdf.size();
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    // One pixel per PDF unit, so the page is width x height points.
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width) + " " +
           QByteArray::number(height) +
           "] /Resources << /XObject << /image1 5 0 R >> >> /Contents 4 0 R >>");
    object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
           "endstream");
    object("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(width) + " /Height " +
           QByteArray::number(height) +
           " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length " +
           QByteArray::number(image.size()) + " >>\nstream\n" + image + "\nendstream");
    const qsizetype xref = pdf.size();
    // Entry 0 heads the free list; each entry is 20 bytes: a 10-digit offset, a space, a 5-digit
    // generation, a space, a flag and a two-byte end of line. Five objects give a count of 6.
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // startxref holds the byte offset of the xref keyword taken before the table was appended.
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace plotwise
