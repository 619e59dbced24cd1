#pragma once

#include "ToggleButton.h"
#include "editor/raster/Bitmap.h"

#include <QPoint>

namespace widgets {

// A toggle button showing a picture centred on its face, cut to leave a 5-pixel margin, with
// the caption painted over it when frontText() is on. The window's ten slots are made of these.
class SlotButton : public ToggleButton {
    Q_OBJECT

public:
    explicit SlotButton(QWidget* parent = nullptr);

    // Callers may fill the picture in place and then call update().
    editor::Bitmap& picture() { return picture_; }
    const editor::Bitmap& picture() const { return picture_; }
    // Copies the picture (none empties it) and paints at once.
    void setPicture(const editor::Bitmap* picture);

    bool frontText() const { return frontText_; }
    void setFrontText(bool frontText);

    // Where the caption of the given size is drawn over the picture: x rounds down even when
    // the caption is wider than the button.
    static QPoint frontTextOrigin(Qt::Alignment alignment, QSize button, QSize text);

protected:
    void paint(QPainter& painter) override;

private:
    bool hasPictureArea() const;
    void cutPicture();
    void paintPicture(QPainter& painter) const;
    void paintFrontText(QPainter& painter) const;
    bool hasTransparency() const;
    void paintCheckerboard(QPainter& painter, const QRect& area) const;

    editor::Bitmap picture_;
    bool frontText_ = false;
};

} // namespace widgets
