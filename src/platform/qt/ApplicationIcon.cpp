#include "platform/qt/ApplicationIcon.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velmora {

QIcon LoadApplicationIcon(std::string const& path)
{
    if (!path.empty()) {
        QIcon icon(QFile::decodeName(QByteArray::fromStdString(path)));
        // QIcon reads lazily: only a rendered pixmap shows whether the file was an image.
        if (!icon.pixmap(QSize(32, 32)).isNull())
            return icon;
    }
    return BuiltinApplicationIcon();
}

QIcon BuiltinApplicationIcon()
{
    QIcon icon;
    for (int size : { 16, 24, 32, 48, 64, 128, 256 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 64.0, size / 64.0);
        // A rounded tile in deep teal with a white V.
        QLinearGradient background(0, 0, 0, 64);
        background.setColorAt(0, QColor(0x1f, 0x8a, 0x8a));
        background.setColorAt(1, QColor(0x0d, 0x4f, 0x5c));
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        QPainterPath letter;
        letter.moveTo(14, 14);
        letter.lineTo(32, 52);
        letter.lineTo(50, 14);
        painter.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(letter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}
