#pragma once

#include <QPixmap>

// The picture shown while the program starts: the name KELMIR beside a
// storeyed building frame, on a deep blue ground.
QPixmap SplashPicture();
