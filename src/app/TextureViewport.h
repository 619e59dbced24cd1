#pragma once

#include "MainWindowControls.h"

#include "editor/raster/Bitmap.h"
#include "editor/session/TextureSession.h"
#include "frontend/ViewMapping.h"

#include <QPoint>
#include <QPointF>
#include <QSize>

#include <optional>

class FillRunner;

// How the texture area shows the texture: zoom, pan and wrap-around, the piece floating under
// the pointer while it is dragged, the parquet preview, and the status line's zoom and pointer.
class TextureViewport {
public:
    TextureViewport(editor::TextureSession& session, const MainWindowControls& controls,
                    FillRunner& fills);

    const editor::View& view() const { return view_; }
    QPoint viewCentre() const;
    editor::Point texturePointAt(QPoint at) const;
    bool onTexture(editor::Point p) const;
    bool pannable() const;

    // Follows the area's size and the texture's; showFormatCaption() names the size shown.
    void applyView();
    void showTexture();
    void showFormatCaption();
    void showPictures();

    void zoomTo(int zoom, QPoint anchor);
    void zoomBy(int steps);
    void zoomToFit();
    void panBy(int dx, int dy);
    void panByKey(int key);
    void toggleWrapView();
    void turnWheel(QPoint at, QPoint delta, Qt::KeyboardModifiers modifiers);

    // The piece under the pointer, from the press that lifts it to the release that drops it.
    void liftPiece(QPoint at);
    void movePiece(QPoint at);
    void dropPiece();
    bool pieceLifted() const { return pieceAt_.has_value(); }
    void pieceReplaced();

    // Follows parquetButton; shown, it ends a running fill.
    void updateParquetPreview();
    void hideParquetPreview();

    void showZoom();
    void showPointer(QPoint at);

private:
    QSize shownTextureSize() const;
    int placedPan(int pan, int shown, int view) const;
    QPointF zoomAnchorPoint(QPoint anchor) const;
    void showFloatingPiece(QPoint at);

    editor::TextureSession& session_;
    const MainWindowControls& c_;
    FillRunner& fills_;
    editor::Bitmap parquet_; // the texture tiled over the view, while the preview shows
    editor::View view_;
    struct ZoomAnchor {
        QPoint at;     // in the view
        QPointF point; // the texture point under it, in fractions of texture pixels
        editor::View view;
    };
    std::optional<ZoomAnchor> zoomAnchor_; // the last zoom's, while nothing else moved the view
    std::optional<QPoint> pieceAt_; // the pointer's last place in the view while a piece is lifted
};
