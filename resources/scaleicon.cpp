// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// Build-time helper: the window icon scaled up by whole pixels, so the stripes stay sharp.
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: scaleicon INPUT OUTPUT.png SIZE\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    const int size = std::atoi(argv[3]);
    if (icon.isNull() || size <= 0 || size % icon.width() != 0) {
        std::fprintf(stderr, "scaleicon: cannot scale %s to %s pixels by whole pixels\n", argv[1],
                     argv[3]);
        return 1;
    }
    const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return scaled.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
