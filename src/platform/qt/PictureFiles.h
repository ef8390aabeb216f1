#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

class QByteArray;

namespace velmora {

// Any image Qt reads (BMP, PNG, ICO, GIF, JPEG, ...), told apart by its content. Of an
// icon file with several images, the one nearest the desktop's large icon size. A null
// image when nothing can be read.
QImage ReadPictureFile(QString const& path);
QImage ReadPictureData(QByteArray const& bytes);

// Every image of an icon file as one icon, or the single image of any other file. A null
// icon when nothing can be read.
QIcon ReadIconFile(QString const& path);
QIcon ReadIconData(QByteArray const& bytes);

}
