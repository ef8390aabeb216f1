#include "platform/qt/PictureFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace velmora {

namespace {

// What Windows shows an icon at when nothing else is asked for.
constexpr int LargeIconSize = 32;

// All images of an icon file; only the first of anything else (an animation's first frame).
std::vector<QImage> ReadImages(QIODevice& device)
{
    QImageReader reader(&device);
    bool iconFile = reader.format() == "ico" || reader.format() == "cur";
    int count = iconFile ? std::max(1, reader.imageCount()) : 1;
    std::vector<QImage> images;
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !reader.jumpToImage(index))
            break;
        QImage image = reader.read();
        if (image.isNull())
            break;
        images.push_back(std::move(image));
    }
    return images;
}

QImage NearestLargeIcon(std::vector<QImage> const& images)
{
    QImage const* nearest = nullptr;
    for (QImage const& image : images) {
        if (!nearest || std::abs(image.width() - LargeIconSize) < std::abs(nearest->width() - LargeIconSize))
            nearest = &image;
    }
    return nearest ? *nearest : QImage();
}

QIcon IconOf(std::vector<QImage> const& images)
{
    QIcon icon;
    for (QImage const& image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

std::vector<QImage> ReadFileImages(QString const& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ReadImages(file);
}

std::vector<QImage> ReadDataImages(QByteArray const& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadImages(buffer);
}

}

QImage ReadPictureFile(QString const& path)
{
    return NearestLargeIcon(ReadFileImages(path));
}

QImage ReadPictureData(QByteArray const& bytes)
{
    return NearestLargeIcon(ReadDataImages(bytes));
}

QIcon ReadIconFile(QString const& path)
{
    return IconOf(ReadFileImages(path));
}

QIcon ReadIconData(QByteArray const& bytes)
{
    return IconOf(ReadDataImages(bytes));
}

}
