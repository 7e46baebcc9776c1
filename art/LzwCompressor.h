#pragma once

#include <QByteArray>

#include <vector>

namespace art {

// The variable-length-code LZW of GIF image data: codes start one bit wider than the minimum
// code size, grow up to 12 bits, and a clear code restarts the table when it is full. Codes are
// packed least significant bit first; the caller splits the bytes into sub-blocks.
class LzwCompressor {
public:
    // minCodeSize: 2 to 8, and every index must be below 2^minCodeSize.
    static QByteArray compress(const std::vector<quint8>& indexes, int minCodeSize);
};

} // namespace art
