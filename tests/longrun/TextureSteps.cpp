#include "UserSteps.h"

#include "Gestures.h"

#include "MainWindowAccess.h"
#include "widgets/PictureView.h"
#include "widgets/ToggleButton.h"

namespace {

std::string at(QPoint p) {
    return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
}

// How many parts a placement paints: in seamless mode, one more for each edge the piece
// crosses and the corner when it crosses two.
int partsOf(QPoint centre, QSize piece, QSize texture, bool seamless) {
    if (!seamless) {
        return 1;
    }
    const int left = centre.x() - piece.width() / 2;
    const int top = centre.y() - piece.height() / 2;
    const bool acrossX = left < 0 || left > texture.width() - piece.width();
    const bool acrossY = top < 0 || top > texture.height() - piece.height();
    return (acrossX ? 2 : 1) * (acrossY ? 2 : 1);
}

} // namespace

QPoint UserSteps::pointInTexture() {
    const editor::Bitmap& t = ui_.texture();
    return {between(0, t.width() - 1), between(0, t.height() - 1)};
}

// Mostly inside the texture; else just past one of its edges.
QPoint UserSteps::dropPoint() {
    QPoint p = pointInTexture();
    const editor::Bitmap& t = ui_.texture();
    switch (between(0, 9)) {
    case 0:
        p.setX(-1 - between(0, 3));
        break;
    case 1:
        p.setX(t.width() + between(0, 3));
        break;
    case 2:
        p.setY(-1 - between(0, 3));
        break;
    case 3:
        p.setY(t.height() + between(0, 3));
        break;
    default:
        break;
    }
    return p;
}

// Each drop inside the texture paints its parts, under the paint counter, and then pushes.
Expectation UserSteps::dropsAt(QPoint centre, int drops, int paintCounter) const {
    const editor::Bitmap& t = ui_.texture();
    if (centre.x() < 0 || centre.y() < 0 || centre.x() >= t.width() || centre.y() >= t.height()) {
        return Expectation::none();
    }
    const editor::Bitmap& piece = ui_.piece();
    const int parts =
        partsOf(centre, QSize(piece.width(), piece.height()), QSize(t.width(), t.height()),
                ui_.toggle("seamlessToggle")->isChecked());
    Expectation e = Expectation::pushes(drops);
    for (int d = 0; d < drops; ++d) {
        if (paintCounter < kCountingSuspended) {
            e.minPushes += (paintCounter + parts) / 10;
            paintCounter = (paintCounter + parts) % 10;
        }
    }
    e.maxPushes = e.minPushes;
    e.paintCounter = paintCounter;
    return e;
}

void UserSteps::dragStep(const std::string& what, QPoint from, QPoint to, Qt::MouseButton button) {
    const int moves = between(0, 3);
    std::vector<QPoint> path;
    for (int k = 0; k < moves; ++k) {
        path.push_back(dropPoint());
    }
    path.push_back(to);
    step(what + " from " + at(from) + " to " + at(to), [=, this] {
        const int paintCounter = modelledCounter(ui_.paintCounter());
        gestures::Drag drag(&window_, ui_.image("textureImage"));
        drag.press(button, from);
        for (QPoint p : path) {
            drag.move(p);
        }
        drag.release(button, to);
        // Over the parquet preview the press never reaches the texture.
        return drag.target() == ui_.image("textureImage") ? dropsAt(to, 1, paintCounter)
                                                          : Expectation::none();
    });
}

void UserSteps::drop() {
    const QPoint from = pointInTexture();
    const QPoint to = dropPoint();
    const bool middle = between(0, 6) == 0;
    dragStep(middle ? "middle button drag" : "drag", from, to,
             middle ? Qt::MiddleButton : Qt::LeftButton);
}

// The second press of a double click starts a drag of its own: two drops at one point.
void UserSteps::doubleClickDrop() {
    const QPoint p = pointInTexture();
    step("double click on the texture at " + at(p), [=, this] {
        const int paintCounter = modelledCounter(ui_.paintCounter());
        gestures::Drag drag(&window_, ui_.image("textureImage"));
        drag.press(Qt::LeftButton, p);
        drag.release(Qt::LeftButton, p);
        drag.doubleClickPress(p);
        drag.release(Qt::LeftButton, p);
        return drag.target() == ui_.image("textureImage") ? dropsAt(p, 2, paintCounter)
                                                          : Expectation::none();
    });
}

// A right press during a drag picks a colour; its release ends the drag and drops.
void UserSteps::dragWithPick() {
    const QPoint from = pointInTexture();
    const QPoint to = pointInTexture();
    step("drag from " + at(from) + ", pick and drop at " + at(to), [=, this] {
        const int paintCounter = modelledCounter(ui_.paintCounter());
        gestures::Drag drag(&window_, ui_.image("textureImage"));
        drag.press(Qt::LeftButton, from);
        drag.move(to);
        drag.press(Qt::RightButton, to);
        drag.release(Qt::RightButton, to);
        drag.release(Qt::LeftButton, to);
        return drag.target() == ui_.image("textureImage") ? dropsAt(to, 1, paintCounter)
                                                          : Expectation::none();
    });
}

void UserSteps::pick() {
    const QPoint p = pointInTexture();
    step("right click on the texture at " + at(p), [=, this] {
        gestures::Drag drag(&window_, ui_.image("textureImage"));
        drag.press(Qt::RightButton, p);
        drag.release(Qt::RightButton, p);
        return Expectation::none();
    });
}
