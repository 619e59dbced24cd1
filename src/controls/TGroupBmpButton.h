#pragma once

#include "TGroupColorButton.h"
#include "editor/Bitmap.h"

#include <QPoint>

namespace controls {

// A toggle button showing a picture centred on its face, cut to leave a 5-pixel margin, with
// the caption painted over it when FrontText is on.
class TGroupBmpButton : public TGroupColorButton {
    Q_OBJECT

public:
    explicit TGroupBmpButton(QWidget* parent = nullptr);

    // Callers may fill the picture in place and then call update().
    editor::Bitmap& Bitmap() { return FBitmap; }
    const editor::Bitmap& Bitmap() const { return FBitmap; }
    // Copies the picture (none empties it) and paints at once.
    void setBitmap(const editor::Bitmap* bitmap);

    bool FrontText() const { return FFrontText; }
    void setFrontText(bool frontText);

    // Where the caption of the given size is drawn over the picture: X rounds down even when
    // the caption is wider than the button.
    static QPoint frontTextOrigin(platform::Alignment alignment, QSize button, QSize text);

protected:
    void Paint(QPainter& painter) override;

private:
    bool hasPictureArea() const;
    void cutBitmap();
    void paintBitmap(QPainter& painter) const;
    void paintFrontText(QPainter& painter) const;

    editor::Bitmap FBitmap;
    bool FFrontText = false;
};

} // namespace controls
