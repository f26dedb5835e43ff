#pragma once

#include "base/AtomicFile.h"

#include <QByteArray>
#include <QString>

// The files the chart is written to: formats and their extensions, names, numbered names for
// unattended saves, the one-page PDF of a picture, and the atomic write that every save ends in.
namespace plotwise {

// The picture dialog's filter order (the index is stored in the settings file, 1 ... 7).
enum class PictureFormat { Jpeg = 1, Bmp = 2, Png = 3, Emf = 4, Wmf = 5, Pdf = 6, Svg = 7 };

QString PictureExtension(PictureFormat format);  // ".jpg", ".bmp" ...
// The filter index read from the settings; anything outside 1 ... 7 gives JPEG.
PictureFormat PictureFormatFromIndex(int index);
// The chosen name with the format's extension appended, unless the name holds it anywhere
// ("graf.jpg.old" is left as typed).
QString NameWithExtension(const QString& name, PictureFormat format);

// For unattended saves: "<stem><ext>", or "<stem>1<ext>", "<stem>2<ext>" ... when taken. The name
// is claimed by creating the file exclusively, so two programs saving at once never pick the
// same one; the caller then writes over it. Empty when no name could be claimed (error says why).
QString ClaimNumberedName(const QString& stem, const QString& extension, QString* error);

// The base of automatic picture names: data file 1 without its extension, else data file 2;
// empty when neither is named (nothing is then written into the current folder).
QString AutomaticNameStem(const QString& dataFile1, const QString& dataFile2);

// One page of width x height units holding the picture (rgb: width x height x 3 bytes, rows
// top to bottom) losslessly (Flate), as a PDF file.
QByteArray PdfOfPicture(int width, int height, const QByteArray& rgb);

}  // namespace plotwise
