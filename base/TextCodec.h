#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

// One decoder for every text file the program reads (data, settings, project, limits, tables):
// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1250, the code page of Czech Windows.
namespace plotwise {

// True when [data, data+size) is well-formed UTF-8. With allowCutTail, a multi-byte sequence
// cut off by the end of the buffer is accepted (the buffer is a prefix of a longer file).
bool IsValidUtf8(const char* data, std::size_t size, bool allowCutTail = false);

QString DecodeCp1250(const char* data, std::size_t size);
QByteArray EncodeCp1250(const QString& text);  // characters outside the code page become '?'

enum class TextEncoding { Utf8, Cp1250 };

// Decides the encoding of a file from a sample of its bytes (a leading BOM means UTF-8).
TextEncoding DetectEncoding(const char* data, std::size_t size, bool sampleIsPrefix);

// Decodes whole file contents: drops a UTF-8 BOM, decides the encoding by DetectEncoding.
QString DecodeText(const QByteArray& bytes);

// Line decoder that remembers the file's encoding. In UTF-8 mode a line that is not valid
// UTF-8 is still decoded as Windows-1250, so a stray byte never turns into garbage.
class TextDecoder {
public:
    explicit TextDecoder(TextEncoding encoding = TextEncoding::Utf8) : encoding_(encoding) {}
    TextEncoding encoding() const { return encoding_; }
    void setEncoding(TextEncoding e) { encoding_ = e; }
    QString decode(const char* data, std::size_t size) const;

private:
    TextEncoding encoding_;
};

}  // namespace plotwise
