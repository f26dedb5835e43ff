#pragma once

#include <QString>

class QFile;

namespace plotwise {

// Spreadsheets save "Unicode text" as UTF-16 with a byte-order mark (FF FE little-endian,
// FE FF big-endian). The readers work on bytes in UTF-8 or Windows-1250, so such a file is read
// through a UTF-8 copy of it: made once per version of the file (its size and time of change),
// in a private temporary file that lives until the program ends.
struct ReadablePath {
    QString path;   // what to open: the file itself, or its UTF-8 copy
    QString error;  // the copy could not be made (the reason, for the message)
    bool converted = false;
};

// True when the bytes start with a UTF-16 byte-order mark.
bool StartsWithUtf16Bom(const char* data, qsizetype size);

// The path to read fileName through. A file that cannot be opened here is handed back as it
// is: the reader's own open then says why.
ReadablePath ReadablePathFor(const QString& fileName);

// Opens a data file as the readers read it: what is not a regular file is refused before it is
// opened, a UTF-16 file is opened through its UTF-8 copy. Returns the reason on failure (empty:
// open); dataFileSize is the size of the data file itself, not of its copy.
QString OpenDataFile(const QString& fileName, QFile& file, qint64& dataFileSize);

}  // namespace plotwise
