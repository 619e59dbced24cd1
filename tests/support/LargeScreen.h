#pragma once

#include <QByteArray>

// The offscreen platform's own screen is 800 x 800, smaller than the window's start size, which
// would then shrink to it; the window's tests run on a screen where it fits.
inline void useLargeOffscreenScreen() {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=" TESSARIUM_LARGE_SCREEN));
}
