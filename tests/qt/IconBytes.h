#pragma once

#include <QByteArray>
#include <QColor>
#include <utility>
#include <vector>

namespace velmora {

// An icon file with one plain square image per entry, stored the classic way: a
// 32-bit bitmap and an empty mask, as Windows programs carry them.
inline QByteArray IconFileBytes(std::vector<std::pair<int, QColor>> const& images)
{
    auto put16 = [](QByteArray& out, int value) {
        out.append(static_cast<char>(value & 0xFF));
        out.append(static_cast<char>((value >> 8) & 0xFF));
    };
    auto put32 = [&put16](QByteArray& out, int value) {
        put16(out, value & 0xFFFF);
        put16(out, (value >> 16) & 0xFFFF);
    };
    std::vector<QByteArray> bodies;
    for (auto const& [size, colour] : images) {
        int maskRow = (size + 31) / 32 * 4;
        QByteArray body;
        put32(body, 40);
        put32(body, size);
        put32(body, size * 2);  // colour rows and mask rows
        put16(body, 1);
        put16(body, 32);
        put32(body, 0);
        put32(body, size * size * 4 + maskRow * size);
        for (int unused = 0; unused < 4; ++unused)
            put32(body, 0);
        for (int pixel = 0; pixel < size * size; ++pixel) {
            body.append(static_cast<char>(colour.blue()));
            body.append(static_cast<char>(colour.green()));
            body.append(static_cast<char>(colour.red()));
            body.append(static_cast<char>(0xFF));
        }
        body.append(QByteArray(maskRow * size, '\0'));
        bodies.push_back(body);
    }
    QByteArray file;
    put16(file, 0);
    put16(file, 1);
    put16(file, static_cast<int>(images.size()));
    int offset = 6 + 16 * static_cast<int>(images.size());
    for (std::size_t index = 0; index < images.size(); ++index) {
        int size = images[index].first;
        file.append(static_cast<char>(size >= 256 ? 0 : size));
        file.append(static_cast<char>(size >= 256 ? 0 : size));
        file.append('\0');
        file.append('\0');
        put16(file, 1);
        put16(file, 32);
        put32(file, static_cast<int>(bodies[index].size()));
        put32(file, offset);
        offset += static_cast<int>(bodies[index].size());
    }
    for (QByteArray const& body : bodies)
        file.append(body);
    return file;
}

}
