#include "art/LzwCompressor.h"

#include <unordered_map>

namespace art {

namespace {

constexpr int MaxCodeBits = 12;
constexpr int TableSize = 1 << MaxCodeBits;

class CodeWriter {
public:
    explicit CodeWriter(QByteArray& out) : m_out(out) {}

    void put(int code, int width)
    {
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_out.append(char(m_bits & 0xff));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    void flush()
    {
        if (m_count > 0)
            m_out.append(char(m_bits & 0xff));
        m_bits = 0;
        m_count = 0;
    }

private:
    QByteArray& m_out;
    quint32 m_bits = 0;
    int m_count = 0;
};

class Compressor {
public:
    Compressor(QByteArray& out, int minCodeSize)
        : m_writer(out), m_clear(1 << minCodeSize), m_end(m_clear + 1), m_minCodeSize(minCodeSize)
    {
        reset();
    }

    void run(const std::vector<quint8>& indexes)
    {
        write(m_clear);
        if (!indexes.empty()) {
            int prefix = indexes.front();
            for (std::size_t i = 1; i < indexes.size(); ++i)
                prefix = extend(prefix, indexes[i]);
            write(prefix);
        }
        write(m_end);
        m_writer.flush();
    }

private:
    // Follows the table while the run is known; on a new run writes the prefix and learns it.
    int extend(int prefix, quint8 index)
    {
        const quint32 key = (quint32(prefix) << 8) | index;
        const auto found = m_table.find(key);
        if (found != m_table.end())
            return found->second;
        write(prefix);
        if (m_next == TableSize) {
            write(m_clear);
            reset();
        } else {
            m_table.emplace(key, m_next++);
        }
        return index;
    }

    // The reader learns one code behind the writer: it widens its codes once the table it holds
    // after reading this code reaches the current width's limit, so the writer does the same.
    void write(int code)
    {
        m_writer.put(code, m_width);
        if (code != m_clear && m_next >= (1 << m_width) && m_width < MaxCodeBits)
            ++m_width;
    }

    void reset()
    {
        m_table.clear();
        m_next = m_end + 1;
        m_width = m_minCodeSize + 1;
    }

    CodeWriter m_writer;
    const int m_clear;
    const int m_end;
    const int m_minCodeSize;
    std::unordered_map<quint32, int> m_table;
    int m_next = 0;
    int m_width = 0;
};

} // namespace

QByteArray LzwCompressor::compress(const std::vector<quint8>& indexes, int minCodeSize)
{
    QByteArray out;
    Compressor(out, minCodeSize).run(indexes);
    return out;
}

} // namespace art
