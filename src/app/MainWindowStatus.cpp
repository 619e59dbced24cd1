#include "MainWindow.h"

#include "editor/fill/Coverage.h"
#include "widgets/StatusLine.h"

#include <algorithm>
#include <cmath>

using Field = widgets::StatusLine::Field;

void MainWindow::showZoom() {
    const double percent = std::ldexp(100.0, view_.zoom);
    statusLine->setText(Field::Zoom, QString::number(percent, 'g', 4).replace(u'.', u',') +
                                         QStringLiteral(" %"));
}

// The texture point under the pointer, in view coordinates; nothing beside the texture.
void MainWindow::showPointer(QPoint at) {
    const editor::Point p = texturePointAt(at);
    statusLine->setText(Field::Point,
                        onTexture(p) ? QStringLiteral("x %1, y %2").arg(p.x).arg(p.y) : QString());
}

// While a fill runs: its stamps so far and the free area left, counted anew now and then (or
// `now`), as a full count costs about as much as a few stamps.
void MainWindow::showFillProgress(std::int64_t placed, bool now) {
    if (!now && fillProgressClock_.isValid() && fillProgressClock_.elapsed() < 200) {
        return;
    }
    fillProgressClock_.start();
    const editor::Bitmap& t = session_.texture();
    editor::Coverage coverage;
    coverage.follow(t, session_.settings().base, session_.stampSettings().tolerance);
    const double area = double(t.width()) * t.height();
    const double free = area > 0 ? 100.0 * double(coverage.freeLeft()) / area : 0.0;
    statusLine->setText(Field::Fill, QStringLiteral("Stempel: %1 · frei: %2 %")
                                         .arg(std::max<std::int64_t>(placed, 0))
                                         .arg(QString::number(free, 'f', 1).replace(u'.', u',')));
}

void MainWindow::showMessage(const QString& text) {
    statusLine->setText(Field::Message, text);
}
